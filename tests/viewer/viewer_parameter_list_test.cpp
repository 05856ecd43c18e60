#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "viewer/viewer_parameter_list.h"

namespace {

using viewer::ComposeViewerParameterList;

std::u16string Lines(std::u16string_view root, std::u16string_view name, std::u16string_view data) {
  return u"repository_agent.type=FROM_LOCAL\n"
         u"repository_agent.local.root_path=" + std::u16string(root) + u"\n"
         u"connection.reportname=/" + std::u16string(name) + u"\n"
         u"connection.pcount=3\n"
         u"connection.args1=nvdata=" + std::u16string(data) + u"\n"
         u"connection.args2=nvfield=^NVFIELD^\n"
         u"connection.args3=nvline=^NVLINE^\n"
         u"viewer.useoutborder=false\n"
         u"viewer.usestatusbar=false\n"
         u"viewer.bgcolor=ffffff\n"
         u"viewer.viewmode=fittoframe\n"
         u"viewer.namespace=Norvasta_Report\\ozviewer\n"
         u"toolbar.all=true\n";
}

TEST(ComposeViewerParameterList, WritesTheThirteenEntriesOfTheTypicalSelection) {
  const std::u16string text = ComposeViewerParameterList(
      u"C:\\Console\\Norvasta_Report\\KO", u"TVR_Hardware.ozr", u"C:\\Console\\Norvasta_Report\\TVR_Hardware.txt");
  // Written out in full once, independent of the helper above.
  const std::u16string expected =
      u"repository_agent.type=FROM_LOCAL\n"
      u"repository_agent.local.root_path=C:\\Console\\Norvasta_Report\\KO\n"
      u"connection.reportname=/TVR_Hardware.ozr\n"
      u"connection.pcount=3\n"
      u"connection.args1=nvdata=C:\\Console\\Norvasta_Report\\TVR_Hardware.txt\n"
      u"connection.args2=nvfield=^NVFIELD^\n"
      u"connection.args3=nvline=^NVLINE^\n"
      u"viewer.useoutborder=false\n"
      u"viewer.usestatusbar=false\n"
      u"viewer.bgcolor=ffffff\n"
      u"viewer.viewmode=fittoframe\n"
      u"viewer.namespace=Norvasta_Report\\ozviewer\n"
      u"toolbar.all=true\n";
  EXPECT_EQ(text, expected);
}

TEST(ComposeViewerParameterList, InsertsValuesVerbatim) {
  const struct {
    std::u16string root, name, data;
  } cases[] = {
      {u"", u"", u""},
      {u"C:\\Console\\Norvasta_Report\\EN", u"", u"C:\\Console\\Norvasta_Report\\"},
      {u"/opt/콘솔\\Norvasta_Report\\KO", u"TVR_Virus_Group.ozr", u"/opt/콘솔\\Norvasta_Report\\TVR_Virus_Group.txt"},
      {u" spaced ", u"/already/slashed.ozr", u"\"quoted\""},
      {u"\xD800lone", u"\U0001F600", u"a=b"},
  };
  for (const auto& c : cases) {
    const std::u16string text = ComposeViewerParameterList(c.root, c.name, c.data);
    EXPECT_EQ(text, Lines(c.root, c.name, c.data));
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 13);
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\r'), 0);
    EXPECT_EQ(text.back(), u'\n');
  }
  const std::u16string empty = ComposeViewerParameterList(u"", u"", u"");
  EXPECT_NE(empty.find(u"\nrepository_agent.local.root_path=\n"), std::u16string::npos);
  EXPECT_NE(empty.find(u"\nconnection.reportname=/\n"), std::u16string::npos);
  EXPECT_NE(empty.find(u"\nconnection.args1=nvdata=\n"), std::u16string::npos);
}

}  // namespace
