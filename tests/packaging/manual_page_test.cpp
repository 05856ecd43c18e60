// The manual pages against the programs: every verb and option the program
// knows is in its page.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << path;
  return text.str();
}

// The verbs and options of reportctl's usage text ("usage: reportctl X ...").
std::vector<std::string> UsageWords() {
  const testsupport::ProcessResult r = testsupport::RunProcess({REPORTCTL_PATH, "--help"});
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> words;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line) && !line.empty()) {
    const size_t at = line.find("reportctl ");
    if (at == std::string::npos) continue;
    std::istringstream rest(line.substr(at + 10));
    std::string word;
    rest >> word;
    words.push_back(word);
  }
  return words;
}

// The options in reportctl's usage lines ("-o", "[--raw-values]" without brackets).
std::vector<std::string> UsageOptions() {
  const testsupport::ProcessResult r = testsupport::RunProcess({REPORTCTL_PATH, "--help"});
  std::vector<std::string> options;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words(line);
    std::string word;
    words >> word >> word;  // "usage:" or "reportctl", then "reportctl" or the verb
    while (words >> word) {
      // "[--raw-values]", or "[--limit" of "[--limit N]"
      if (word.front() == '[') word.erase(0, 1);
      if (!word.empty() && word.back() == ']') word.pop_back();
      if (word.size() > 1 && word.front() == '-') options.push_back(word);
    }
  }
  return options;
}

TEST(ManualPage, ReportctlPageHasEveryVerbInSynopsisAndDescription) {
  const std::string page = ReadFile(REPORTS_MAN_DIR "/reportctl.1.scd");
  const std::vector<std::string> words = UsageWords();
  ASSERT_EQ(words.size(), 8u);  // six verbs, help and --version
  for (const std::string& word : words) {
    // Synopsis: *reportctl* *VERB*; the verb's own entry: a line beginning *VERB*.
    EXPECT_NE(page.find("*reportctl* *" + word + "*"), std::string::npos) << word;
    EXPECT_NE(page.find("\n*" + word + "*"), std::string::npos) << word;
  }
  const std::vector<std::string> options = UsageOptions();
  EXPECT_NE(std::find(options.begin(), options.end(), "--raw-values"), options.end());
  for (const std::string& option : options) {
    // Each option in the synopsis and an entry of its own under OPTIONS.
    EXPECT_NE(page.find("*" + option + "*"), std::string::npos) << option;
    EXPECT_NE(page.find("\n*" + option + "*"), std::string::npos) << option;
  }
  for (const char* section : {"# SYNOPSIS", "# MACHINE STORE", "# FILES", "# EXIT STATUS", "# EXAMPLES"}) {
    EXPECT_NE(page.find(section), std::string::npos) << section;
  }
  for (const char* status : {"\n*0*\n", "\n*1*\n", "\n*2*\n", "\n*64*\n"}) {
    EXPECT_NE(page.find(status), std::string::npos) << status;
  }
}

TEST(ManualPage, ReportsPageNamesItsOptionsStatusesAndStore) {
  const std::string page = ReadFile(REPORTS_MAN_DIR "/reports.1.scd");
  for (const char* text : {"*reports* --version", "\n*--version*\n", "\n*0*\n", "\n*2*\n",
                           "/etc/xdg/Norvasta/registry.ini", "*InstDir*", "# EXAMPLES"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

}  // namespace
