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

TEST(JoinPath, AddsABackslashOnlyWhereNoneEndsTheDirectory) {
  const struct {
    std::u16string directory, name, expected;
  } cases[] = {
      {u"C:\\Apps\\Console", u"Console.ini", u"C:\\Apps\\Console\\Console.ini"},
      {u"C:\\Apps\\Console\\", u"Console.ini", u"C:\\Apps\\Console\\Console.ini"},
      {u"", u"Console.ini", u"\\Console.ini"},
      {u"C:\\Console/", u"Console.kor", u"C:\\Console/\\Console.kor"},
      {u"/opt/콘솔", u"Console.kor", u"/opt/콘솔\\Console.kor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.directory));
    EXPECT_EQ(launch::JoinPath(c.directory, c.name), c.expected);
  }
}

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

TEST(BuildReportPaths, ComposesRootDataFileAndReportName) {
  const PathCase cases[] = {
      {u"C:\\Console", 1, u"/reports0", u"C:\\Console\\Norvasta_Report\\KO",
       u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
      {u"C:\\Console", 0, u"/console10", u"C:\\Console\\Norvasta_Report\\EN",
       u"C:\\Console\\Norvasta_Report\\TVRC_Hardware_2.txt", u"TVRC_Hardware_2.ozr"},
      {u"C:\\Console", 1, u"", u"C:\\Console\\Norvasta_Report\\KO", u"C:\\Console\\Norvasta_Report\\",
       u""},
      {u"C:\\Console\\", 1, u"/reports0", u"C:\\Console\\Norvasta_Report\\KO",
       u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
      {u"", 1, u"/reports12", u"\\Norvasta_Report\\KO", u"\\Norvasta_Report\\TVR_Virus_Group.txt",
       u"TVR_Virus_Group.ozr"},
      {u"", 0, u"", u"\\Norvasta_Report\\EN", u"\\Norvasta_Report\\", u""},
      {u"C:\\Console/", 1, u"/reports0", u"C:\\Console/\\Norvasta_Report\\KO",
       u"C:\\Console/\\Norvasta_Report\\TVR_Hardware.txt", u"TVR_Hardware.ozr"},
      // Words after the selector do not count.
      {u"C:\\Console", false, u"/reports3 more words", u"C:\\Console\\Norvasta_Report\\EN",
       u"C:\\Console\\Norvasta_Report\\TVR_Hardware_HDD.txt", u"TVR_Hardware_HDD.ozr"},
      {u"/opt/콘솔", 1, u"/reports12", u"/opt/콘솔\\Norvasta_Report\\KO",
       u"/opt/콘솔\\Norvasta_Report\\TVR_Virus_Group.txt", u"TVR_Virus_Group.ozr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.installDir + u" " + c.argumentText));
    LaunchConfiguration config;
    config.m_strInstallDir = c.installDir;
    config.m_bKorean = c.korean;
    ASSERT_EQ(BuildReportPaths(config, c.argumentText), BuildOutcome::Accepted);
    EXPECT_EQ(config.m_strReportRoot, c.root);
    EXPECT_EQ(config.m_strDataFile, c.dataFile);
    EXPECT_EQ(config.m_strReportName, c.reportName);
  }
}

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
  const std::u16string dir = u"C:\\" + std::u16string(250, u'd');
  config.m_strInstallDir = dir;
  ASSERT_EQ(BuildReportPaths(config, u"/reports24"), BuildOutcome::Accepted);
  EXPECT_EQ(config.m_strDataFile, dir + u"\\Norvasta_Report\\TVR_MalCode_User_Top10.txt");
}

}  // namespace
