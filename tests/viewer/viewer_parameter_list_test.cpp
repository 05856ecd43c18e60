/*
 * Checks that ComposeViewerParameterList turns a report root, report name and data file into the
 * thirteen-line viewer parameter text. One test compares the typical selection against a fixed
 * text from the test support. A parameterised suite compares awkward inputs against the Lines
 * helper below. A last test looks only at the entries that empty values leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/typical_parameter_text.h"
#include "viewer/viewer_parameter_list.h"

namespace {

using viewer::ComposeViewerParameterList;

// Builds the expected text with the three values spliced in unchanged: the report name gets one
// fixed leading slash, the data file the nvdata= prefix, and each of the thirteen lines ends in a
// bare \n.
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
      testsupport::kTypicalReportRoot, testsupport::kTypicalReportName, testsupport::kTypicalDataFile);
  // The text written out in full, independent of the helper above.
  EXPECT_EQ(text, testsupport::kTypicalParameterText16);
}

// name becomes the suffix of the test name through the generator lambda below; root, report and
// data are the three inputs.
struct VerbatimCase {
  const char* name;
  std::u16string root, report, data;
};

class ComposeVerbatim : public ::testing::TestWithParam<VerbatimCase> {};

TEST_P(ComposeVerbatim, InsertsValuesVerbatim) {
  const VerbatimCase& c = GetParam();
  const std::u16string text = ComposeViewerParameterList(c.root, c.report, c.data);
  EXPECT_EQ(text, Lines(c.root, c.report, c.data));
  // Thirteen newlines, with the last character a newline, means exactly thirteen entries, and no
  // \r means no CRLF line endings.
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 13);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\r'), 0);
  EXPECT_EQ(text.back(), u'\n');
}

// Covers empty inputs, Windows and mixed separators, Korean text, blanks and quotes, a lone
// surrogate, a character outside the BMP and an embedded '='; each must come out exactly as it
// went in.
INSTANTIATE_TEST_SUITE_P(
    Values, ComposeVerbatim,
    ::testing::Values(
        VerbatimCase{"AllEmpty", u"", u"", u""},
        VerbatimCase{"EnglishWithoutSelector", u"C:\\Console\\Norvasta_Report\\EN", u"", u"C:\\Console\\Norvasta_Report\\"},
        VerbatimCase{"KoreanPosixInstall", u"/opt/콘솔\\Norvasta_Report\\KO", u"TVR_Virus_Group.ozr",
                     u"/opt/콘솔\\Norvasta_Report\\TVR_Virus_Group.txt"},
        VerbatimCase{"BlanksSlashesQuotes", u" spaced ", u"/already/slashed.ozr", u"\"quoted\""},
        VerbatimCase{"LoneSurrogateEmojiEquals", u"\xD800lone", u"\U0001F600", u"a=b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeViewerParameterList, EmptyValuesLeaveTheirEntriesEmpty) {
  const std::u16string empty = ComposeViewerParameterList(u"", u"", u"");
  // Each search is anchored by newlines on both sides, so the entry must exist with nothing after
  // '='; an empty report name still leaves the fixed leading slash.
  EXPECT_NE(empty.find(u"\nrepository_agent.local.root_path=\n"), std::u16string::npos);
  EXPECT_NE(empty.find(u"\nconnection.reportname=/\n"), std::u16string::npos);
  EXPECT_NE(empty.find(u"\nconnection.args1=nvdata=\n"), std::u16string::npos);
}

}  // namespace
