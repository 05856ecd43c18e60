/*
 * Tests JoinPath and BuildReportPaths. JoinPath joins a directory and a name with a backslash and
 * gives an empty result when the joined path would be too long. BuildReportPaths takes the
 * configuration's install directory and language and the selector text. It sets the report root to
 * <dir>\Norvasta_Report\KO or \EN, and the data file and report name from the catalogue entry.
 * When the selector is refused it returns Declined.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/path_join.h"
#include "launch/report_paths.h"
#include "platform/utf.h"

namespace {

using launch::BuildOutcome;
using launch::BuildReportPaths;
using launch::LaunchConfiguration;

std::string Utf8(std::u16string_view s) { return platform::Utf16ToUtf8(s); }

struct JoinCase {
  std::u16string directory, name, expected;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << Utf8(c.directory) << " + " << Utf8(c.name); }

class JoinPathCases : public ::testing::TestWithParam<JoinCase> {};

// Only a backslash counts as a separator. A trailing "/" still gets a backslash added, and an
// empty directory yields a leading backslash.
TEST_P(JoinPathCases, AddsABackslashOnlyWhereNoneEndsTheDirectory) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(launch::JoinPath(c.directory, c.name), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, JoinPathCases,
    ::testing::Values(JoinCase{u"C:\\Apps\\Console", u"Console.ini", u"C:\\Apps\\Console\\Console.ini"},
                      JoinCase{u"C:\\Apps\\Console\\", u"Console.ini", u"C:\\Apps\\Console\\Console.ini"},
                      JoinCase{u"", u"Console.ini", u"\\Console.ini"},
                      JoinCase{u"C:\\Console/", u"Console.kor", u"C:\\Console/\\Console.kor"},
                      JoinCase{u"/opt/콘솔", u"Console.kor", u"/opt/콘솔\\Console.kor"}));

// 259 characters is the longest joined path accepted. One more gives an empty string rather than a
// truncated path that would name some other file.
TEST(JoinPath, NeverOverflowsItsFieldAndNeverCutsToAnotherPath) {
  const std::u16string name = u"Console.ini";  // 11 characters
  const std::u16string fits(259 - 12, u'a');    // + backslash + name = 259
  EXPECT_EQ(launch::JoinPath(fits, name), fits + u"\\" + name);

  const std::u16string tooLong(259 - 11, u'a');  // 260 in all
  EXPECT_TRUE(launch::JoinPath(tooLong, name).empty());
}

struct PathCase {
  std::u16string installDir;
  bool korean;
  std::u16string argumentText;
  std::u16string root, dataFile, reportName;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << Utf8(c.installDir + u" " + c.argumentText); }

class BuildReportPathsCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(BuildReportPathsCases, ComposesRootDataFileAndReportName) {
  const PathCase& c = GetParam();
  LaunchConfiguration config;
  config.m_strInstallDir = c.installDir;
  config.m_bKorean = c.korean;
  ASSERT_EQ(BuildReportPaths(config, c.argumentText), BuildOutcome::Accepted);
  EXPECT_EQ(config.m_strReportRoot, c.root);
  EXPECT_EQ(config.m_strDataFile, c.dataFile);
  EXPECT_EQ(config.m_strReportName, c.reportName);
}

// With an empty selector the result is still Accepted. The root is set, the data file is the
// report folder ending in a backslash, and the report name is empty. A trailing backslash on the
// install directory is not doubled; a trailing "/" is kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    Installations, BuildReportPathsCases,
    ::testing::Values(PathCase{u"C:\\Console", true, u"/reports0", u"C:\\Console\\Norvasta_Report\\KO",
                               u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
                      PathCase{u"C:\\Console", false, u"/console10", u"C:\\Console\\Norvasta_Report\\EN",
                               u"C:\\Console\\Norvasta_Report\\TVRC_Hardware_2.txt", u"TVRC_Hardware_2.ozr"},
                      PathCase{u"C:\\Console", true, u"", u"C:\\Console\\Norvasta_Report\\KO",
                               u"C:\\Console\\Norvasta_Report\\", u""},
                      PathCase{u"C:\\Console\\", true, u"/reports0", u"C:\\Console\\Norvasta_Report\\KO",
                               u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
                      PathCase{u"", true, u"/reports12", u"\\Norvasta_Report\\KO",
                               u"\\Norvasta_Report\\TVR_Virus_Group.txt", u"TVR_Virus_Group.ozr"},
                      PathCase{u"", false, u"", u"\\Norvasta_Report\\EN", u"\\Norvasta_Report\\", u""},
                      PathCase{u"C:\\Console/", true, u"/reports0", u"C:\\Console/\\Norvasta_Report\\KO",
                               u"C:\\Console/\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
                      // Words after the selector do not count.
                      PathCase{u"C:\\Console", false, u"/reports3 more words", u"C:\\Console\\Norvasta_Report\\EN",
                               u"C:\\Console\\Norvasta_Report\\TVR_Hardware_HDD.txt", u"TVR_Hardware_HDD.ozr"},
                      PathCase{u"/opt/콘솔", true, u"/reports12", u"/opt/콘솔\\Norvasta_Report\\KO",
                               u"/opt/콘솔\\Norvasta_Report\\TVR_Virus_Group.txt", u"TVR_Virus_Group.ozr"}));

// Each refused selector must return Declined and leave the report name and data file as they were
// before the call.
TEST(BuildReportPaths, DeclinesARefusedSelectorAndLeavesNameAndDataFile) {
  for (std::u16string text : {u"/console0", u"/console", u"/reports", u"/reportsX"}) {
    SCOPED_TRACE(Utf8(text));
    LaunchConfiguration config;
    config.m_strInstallDir = u"C:\\Console";
    config.m_strReportName = u"before";
    config.m_strDataFile = u"before";
    EXPECT_EQ(BuildReportPaths(config, text), BuildOutcome::Declined);
    EXPECT_EQ(config.m_strReportName, u"before");
    EXPECT_EQ(config.m_strDataFile, u"before");
  }
}

TEST(BuildReportPaths, KeepsALongInstallationDirectoryWhole) {
  LaunchConfiguration config;
  // The data file is 253 + 17 ("\Norvasta_Report\") + 26 = 296 characters. It is expected whole,
  // so this path is not held to JoinPath's 259-character limit.
  const std::u16string dir = u"C:\\" + std::u16string(250, u'd');
  config.m_strInstallDir = dir;
  ASSERT_EQ(BuildReportPaths(config, u"/reports24"), BuildOutcome::Accepted);
  EXPECT_EQ(config.m_strDataFile, dir + u"\\Norvasta_Report\\TVR_MalCode_User_Top10.txt");
}

}  // namespace
