// --version and the help texts of both binaries, run as real processes.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::RunProcess;

// Prepends the reportctl binary path, so each test lists only the words after the program name;
// args is taken by value, so the caller's vector is not changed.
ProcessResult Reportctl(std::vector<std::string> args) {
  args.insert(args.begin(), REPORTCTL_PATH);
  return RunProcess(args);
}

TEST(Version, BothBinariesPrintTheProjectVersion) {
  const ProcessResult ctl = Reportctl({"--version"});
  EXPECT_EQ(ctl.exitCode, 0) << ctl.err;
  // The whole of stdout is compared, so the binary name, one space, the build-time version and
  // exactly one trailing newline are all required, with nothing on stderr.
  EXPECT_EQ(ctl.out, std::string("reportctl ") + REPORTS_PROJECT_VERSION + "\n");
  EXPECT_EQ(ctl.err, "");

  // No display and a platform that needs one: had the module started the
  // toolkit, it would have aborted instead of answering.
  ProcessOptions noDisplay;
  noDisplay.env["DISPLAY"] = std::nullopt;
  noDisplay.env["WAYLAND_DISPLAY"] = std::nullopt;
  noDisplay.env["QT_QPA_PLATFORM"] = "xcb";
  const ProcessResult module = RunProcess({REPORTS_PATH, "--version"}, noDisplay);
  EXPECT_EQ(module.exitCode, 0) << module.err;
  EXPECT_EQ(module.out, std::string("reports ") + REPORTS_PROJECT_VERSION + "\n");
  EXPECT_EQ(module.err, "");
}

// The verbs the usage text names, from its synopsis lines.
std::vector<std::string> VerbsOfUsage(const std::string& usage) {
  std::vector<std::string> verbs;
  std::istringstream lines(usage);
  std::string line;
  // Reading stops at the first empty line, so only the synopsis block at the top is scanned; a
  // usage text that opens with a blank line would yield no verbs at all.
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words(line);
    std::string word;
    // Skips words up to and including the first "reportctl"; on a line without it every word is
    // consumed, the extraction below fails and nothing is added.
    while (words >> word && word != "reportctl") {
    }
    // The word right after the program name is the verb; for example "usage: reportctl find
    // SELECTOR..." yields "find", while the synopses for help and --version are left out.
    if (words >> word && word != "help" && word != "--version") verbs.push_back(word);
  }
  return verbs;
}

// The first --help output is the reference that -h, help, and --help followed by a verb must each
// reproduce byte for byte; --help config still gives the general usage, not the config help.
TEST(Help, EveryWayOfAskingPrintsTheSameUsageOnStdout) {
  const ProcessResult first = Reportctl({"--help"});
  ASSERT_EQ(first.exitCode, 0);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-h"}, {"help"}, {"--help", "config"}}) {
    const ProcessResult r = Reportctl(args);
    EXPECT_EQ(r.exitCode, 0) << args[0];
    EXPECT_EQ(r.out, first.out) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
  // Without any verb the same text is a usage error on stderr.
  const ProcessResult none = Reportctl({});
  // The same status that the bad-request cases below expect for usage errors.
  EXPECT_EQ(none.exitCode, 64);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, first.out);
}

TEST(Help, UsageNamesEveryVerbAndEachHasItsOwnHelp) {
  const std::string usage = Reportctl({"--help"}).out;
  const std::vector<std::string> verbs = VerbsOfUsage(usage);
  // Compared as sets, so the order of the synopsis lines does not matter, but a missing or an
  // extra verb does.
  EXPECT_EQ(std::set<std::string>(verbs.begin(), verbs.end()),
            (std::set<std::string>{"config", "params", "lookup", "profile", "export", "find"}));
  for (const std::string& verb : verbs) {
    const ProcessResult help = Reportctl({"help", verb});
    EXPECT_EQ(help.exitCode, 0) << verb;
    // rfind from position 0 only tests for a prefix: each verb's help must begin with its own
    // synopsis, followed by a space.
    EXPECT_EQ(help.out.rfind("usage: reportctl " + verb + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Exit status:"), std::string::npos) << verb;
    EXPECT_EQ(help.err, "") << verb;
    // A verb the help names is one the program knows.
    EXPECT_EQ(Reportctl({verb}).err.find("unknown verb"), std::string::npos) << verb;
  }
}

TEST(Help, BadRequestsAreUsageErrors) {
  // Each case pairs the arguments with a fragment that stderr must contain; stdout must stay
  // empty.
  const struct {
    std::vector<std::string> args;
    std::string inError;
  } cases[] = {
      {{"help", "frobnicate"}, "unknown verb 'frobnicate'"},
      {{"help", "config", "params"}, "usage: reportctl help [VERB]"},
      {{"--version", "config"}, "unknown verb '--version'"},
      {{"--Version"}, "unknown verb '--Version'"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Reportctl(c.args);
    EXPECT_EQ(r.exitCode, 64) << c.inError;
    EXPECT_EQ(r.out, "") << c.inError;
    EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
  }
}

}  // namespace
