// reportctl's bash completion, run in a real bash against real files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "launch/report_catalogue.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::RunProcess;
using testsupport::TempDir;

// Completes the last of `words` (the command line up to the cursor) and
// returns the offers, sorted. Also reports whether extglob was left on.
struct Completion {
  // Offers come back sorted, so the order of COMPREPLY does not matter.
  std::vector<std::string> offers;
  bool extglobLeftOn = false;
};

// Runs a fresh bash without rc files. $1 is the completion script, which is sourced and shifted
// off; the remaining words become COMP_WORDS, with the cursor at the end of the last word. The
// script then calls _reportctl, prints each reply on its own line, and finally prints a marker
// line if extglob is still set. If sourcing fails, bash exits with 3.
Completion Complete(const std::vector<std::string>& words, const std::filesystem::path& dir) {
  static constexpr char kScript[] =
      "source \"$1\" || exit 3; shift\n"
      "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
      "COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
      "_reportctl\n"
      "if ((${#COMPREPLY[@]})); then printf '%s\\n' \"${COMPREPLY[@]}\"; fi\n"
      "shopt -q extglob && echo '#extglob'\n"
      "exit 0\n";
  std::vector<std::string> argv = {"/bin/bash", "--norc", "--noprofile",          "-c",
                                   kScript,     "bash",   REPORTS_BASH_COMPLETION};
  argv.insert(argv.end(), words.begin(), words.end());
  ProcessOptions options;
  options.workingDirectory = dir;
  const ProcessResult r = RunProcess(argv, options);
  // Any non-zero exit or any output on stderr fails the calling test.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  Completion result;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    // The marker cannot be confused with an offer, because no offer in these tests starts with
    // "#".
    if (line == "#extglob") {
      result.extglobLeftOn = true;
    } else {
      result.offers.push_back(line);
    }
  }
  std::sort(result.offers.begin(), result.offers.end());
  return result;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The selectors of the module's catalogue that begin with `prefix`.
std::vector<std::string> CatalogueSelectors(const std::string& prefix) {
  std::vector<std::string> selectors;
  for (const launch::CatalogueEntry& entry : launch::kReportCatalogue) {
    std::string selector(entry.family.begin(), entry.family.end());
    selector.append(entry.number.begin(), entry.number.end());
    // rfind at position 0 works as a starts-with test.
    if (selector.rfind(prefix, 0) == 0) selectors.push_back(selector);
  }
  return Sorted(selectors);
}

class BashCompletion : public ::testing::Test {
 protected:
  TempDir m_dir;
};

// After a help topic, after lookup, after --limit (which takes a value) and after an unknown verb,
// nothing is offered. Find's options are offered after a selector.
TEST_F(BashCompletion, OffersVerbsOptionsAndHelpTopics) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> expected;
  } cases[] = {
      {{"reportctl", ""}, {"config", "export", "find", "help", "lookup", "params", "profile"}},
      {{"reportctl", "p"}, {"params", "profile"}},
      {{"reportctl", "--"}, {"--help", "--version"}},
      {{"reportctl", "help", "ex"}, {"export"}},
      {{"reportctl", "help", "config", ""}, {}},
      {{"reportctl", "lookup", ""}, {}},
      {{"reportctl", "find", "/reports12", "--"}, {"--limit", "--match-case", "--whole-word"}},
      {{"reportctl", "find", "/reports12", "--limit", ""}, {}},
      {{"reportctl", "find", "/reports12", ""}, {}},
      {{"reportctl", "frobnicate", ""}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Complete(c.words, m_dir.path()).offers, Sorted(c.expected)) << c.words.back();
  }
}

// Four verbs and six prefixes give 24 completions. Each must equal exactly the catalogue's
// selectors with that prefix, neither more nor fewer.
TEST_F(BashCompletion, SelectorsAreExactlyTheCatalogues) {
  for (const std::string verb : {"config", "params", "export", "find"}) {
    for (const std::string prefix : {"/", "/reports", "/reports1", "/reports2", "/console", "/console1"}) {
      EXPECT_EQ(Complete({"reportctl", verb, prefix}, m_dir.path()).offers, CatalogueSelectors(prefix))
          << verb << " " << prefix;
    }
  }
  // Every number of both families, the one-digit ones included.
  EXPECT_EQ(CatalogueSelectors("/").size(), launch::kReportCatalogue.size());
  // A fixed count on top of the comparison: ten catalogue selectors begin with /reports2.
  EXPECT_EQ(Complete({"reportctl", "config", "/reports2"}, m_dir.path()).offers.size(), 10u);
}

// An option already on the line is not offered again. -o counts as used once its value follows it.
TEST_F(BashCompletion, ExportOffersEachOptionOnce) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> expected;
  } cases[] = {
      {{"reportctl", "export", "/reports12", "-"}, {"--raw-values", "-o"}},
      {{"reportctl", "export", "-"}, {"--raw-values", "-o"}},
      {{"reportctl", "export", "--"}, {"--raw-values"}},
      {{"reportctl", "export", "/reports12", "-o", "out.pdf", "-"}, {"--raw-values"}},
      {{"reportctl", "export", "--raw-values", "/reports12", "-"}, {"-o"}},
      {{"reportctl", "export", "--raw-values", "-o", "out.csv", "-"}, {}},
      {{"reportctl", "export", "-o", "out.pdf", "/reports1"}, CatalogueSelectors("/reports1")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Complete(c.words, m_dir.path()).offers, c.expected) << c.words.back();
  }
  // An empty word offers the selectors and -o.
  std::vector<std::string> all = CatalogueSelectors("/");
  all.push_back("-o");
  EXPECT_EQ(Complete({"reportctl", "export", ""}, m_dir.path()).offers, Sorted(all));
}

// Only directories and files ending in pdf, csv or xlsx are offered, in any case, so virus.CSV is
// included while .txt, .xls and .pdf.gz are not. A name containing a blank comes back as one
// offer. Completing inside reports/ lists its files with the folder prefix.
TEST_F(BashCompletion, OutputFileIsAFolderOrOneOfTheThreeFormats) {
  for (const char* name :
       {"hardware.pdf", "virus.CSV", "top10.xlsx", "notes.txt", "old.xls", "archive.pdf.gz", "with blank.csv"}) {
    m_dir.WriteFile(name, "x");
  }
  std::filesystem::create_directory(m_dir.path() / "reports");
  m_dir.WriteFile("reports/inner.pdf", "x");

  const struct {
    std::string word;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {"hardware.pdf", "reports", "top10.xlsx", "virus.CSV", "with blank.csv"}},
      {"h", {"hardware.pdf"}},
      {"o", {}},
      {"reports/", {"reports/inner.pdf"}},
  };
  for (const auto& c : cases) {
    const Completion completion = Complete({"reportctl", "export", "/reports12", "-o", c.word}, m_dir.path());
    EXPECT_EQ(completion.offers, Sorted(c.expected)) << "'" << c.word << "'";
    // Checked after every completion, because the completion must not change this setting in the
    // user's shell.
    EXPECT_FALSE(completion.extglobLeftOn) << "the shell's extglob setting must be restored";
  }
}

// The profile verb takes a single ini file. Once it is given, nothing further is offered.
TEST_F(BashCompletion, ProfileCompletesTheIniFileOnly) {
  m_dir.WriteFile("Console.ini", "[Language]\n");
  EXPECT_EQ(Complete({"reportctl", "profile", "Con"}, m_dir.path()).offers, std::vector<std::string>{"Console.ini"});
  EXPECT_EQ(Complete({"reportctl", "profile", "Console.ini", ""}, m_dir.path()).offers, std::vector<std::string>{});
}

}  // namespace
