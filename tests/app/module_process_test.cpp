// Starts the real module binary the way the console does and checks the
// starts it must decline: no window, no message, a quick end.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ProcessResult;

// Lines the toolkit itself may print (e.g. about the runtime directory) are
// not the module's; anything else on stdout or stderr is.
std::string WithoutToolkitWarnings(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.rfind("QStandardPaths:", 0) == 0 || line.rfind("qt.", 0) == 0) continue;
    kept += line + "\n";
  }
  return kept;
}

class ModuleProcess : public ::testing::Test {
 protected:
  ProcessResult Start(const std::vector<std::string>& args,
                      const std::map<std::string, std::optional<std::string>>& extraEnv = {}) {
    std::vector<std::string> argv = {"/usr/bin/timeout", "20", REPORTS_MODULE_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ProcessOptions options;
    options.workingDirectory = m_dir.path();
    options.env["XDG_CONFIG_DIRS"] = (m_dir.path() / "xdg").string();
    options.env["XDG_CONFIG_HOME"] = (m_dir.path() / "home-config").string();
    options.env["QT_QPA_PLATFORM"] = "offscreen";
    for (const auto& [name, value] : extraEnv) options.env[name] = value;
    // A declined start ends by itself; one that opened a window would run
    // until this limit kills it, which the exit code then shows.
    return testsupport::RunProcess(argv, options);
  }

  testsupport::TempDir m_dir;
};

struct DeclineCase {
  const char* name;
  bool withStore;  // false: no machine store at all
  const char* selector;
};

class ModuleDeclines : public ModuleProcess, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(ModuleDeclines, Silently) {
  const DeclineCase& c = GetParam();
  if (c.withStore) {
    m_dir.WriteFile("xdg/Norvasta/registry.ini",
                    std::string("[Software\\Norvasta\\Console]\nInstDir=") + REPORTS_SAMPLE_DIR + "\n");
  }
  const ProcessResult r = Start({c.selector});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(WithoutToolkitWarnings(r.err), "");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ModuleDeclines,
    ::testing::Values(DeclineCase{"ConsoleFamilyHasNo0", true, "/console0"},
                      DeclineCase{"ConsolePrefixAlone", true, "/console"},
                      DeclineCase{"ReportsPrefixAlone", true, "/reports"},
                      DeclineCase{"UnknownNumber", true, "/reportsX"},
                      DeclineCase{"NoInstallationDirectory", false, "/reports12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleProcess, ShowsTheSampleReportInItsWindow) {
  m_dir.WriteFile("xdg/Norvasta/registry.ini",
                  std::string("[Software\\Norvasta\\Console]\nInstDir=") + REPORTS_SAMPLE_DIR + "\n");
  // The view reports its first painted page and ends the run: the whole
  // path from selector to a painted report page, in the real binary.
  const ProcessResult r = Start({"/reports12"}, {{"REPORTS_EXIT_AFTER_FIRST_PAGE", "1"}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "first-page-painted\n");
}

}  // namespace
