/*
 * Checks SelectReport, which maps command-line text to a catalogue entry with one of three kinds.
 * None means the text does not begin with a known family; Refused means the family is known but no
 * catalogued number follows; Selected means a number was found. A selected result carries the
 * entry's template name and data file, and the two share a base name. A second test walks
 * kReportCatalogue and selects every entry by its own family and number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "launch/report_catalogue.h"
#include "platform/utf.h"

namespace {

using launch::ReportSelection;
using launch::SelectReport;

struct SelectorCase {
  std::u16string argumentText;
  ReportSelection::Kind kind;
  // Only compared when kind is Selected; otherwise it is left empty.
  std::u16string templateName;  // when selected
};

// gtest output is byte-based, so selectors are shown as UTF-8.
std::string Describe(const std::u16string& text) { return platform::Utf16ToUtf8(text); }

void PrintTo(const SelectorCase& c, std::ostream* out) { *out << Describe(c.argumentText); }

class SelectReportCases : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectReportCases, FollowsTheCataloguesTestOrder) {
  const SelectorCase& c = GetParam();
  const ReportSelection selection = SelectReport(c.argumentText);
  EXPECT_EQ(selection.kind, c.kind);
  if (c.kind == ReportSelection::Kind::Selected) {
    EXPECT_EQ(std::u16string(selection.templateName), c.templateName);
    // Data file and template share their base name.
    std::u16string base = c.templateName.substr(0, c.templateName.size() - 4);
    EXPECT_EQ(std::u16string(selection.dataFile), base + u".txt");
  } else {
    // Both fields must be empty for None and Refused alike, so callers cannot pick up a stale
    // name.
    EXPECT_TRUE(selection.dataFile.empty());
    EXPECT_TRUE(selection.templateName.empty());
  }
}

// The selector must start at the first character, with no quotes, blanks or words before it. A
// known family with no digits, a bad digit or an uncatalogued number is Refused. The family
// matches in any case. Extra characters after a catalogued number are ignored: /reports05 resolves
// to 0, /console19 to 1, /reports29 to 2 and /reports1x to 1. Text after a blank does not count.
INSTANTIATE_TEST_SUITE_P(
    Selectors, SelectReportCases,
    ::testing::Values(SelectorCase{u"", ReportSelection::Kind::None, u""},
                      SelectorCase{u"\"/reports3\"", ReportSelection::Kind::None, u""},
                      SelectorCase{u" /reports3", ReportSelection::Kind::None, u""},
                      SelectorCase{u"word /reports3", ReportSelection::Kind::None, u""},
                      SelectorCase{u"/repor", ReportSelection::Kind::None, u""},
                      SelectorCase{u"/console", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/reports", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/console0", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/console 3", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/consolex", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/reportsA", ReportSelection::Kind::Refused, u""},
                      SelectorCase{u"/CONSOLE3", ReportSelection::Kind::Selected, u"TVRC_Software_Install.ozr"},
                      SelectorCase{u"/Reports7", ReportSelection::Kind::Selected, u"TVR_Software.ozr"},
                      SelectorCase{u"/console1", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
                      SelectorCase{u"/console10", ReportSelection::Kind::Selected, u"TVRC_Hardware_2.ozr"},
                      SelectorCase{u"/console11", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
                      SelectorCase{u"/console19", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
                      SelectorCase{u"/console9", ReportSelection::Kind::Selected, u"TVRC_Hardware.ozr"},
                      SelectorCase{u"/reports0", ReportSelection::Kind::Selected, u"TVR_Hardware.ozr"},
                      SelectorCase{u"/reports05", ReportSelection::Kind::Selected, u"TVR_Hardware.ozr"},
                      SelectorCase{u"/reports1", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
                      SelectorCase{u"/reports1x", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
                      SelectorCase{u"/reports2", ReportSelection::Kind::Selected, u"TVR_Hardware_Detail.ozr"},
                      SelectorCase{u"/reports12", ReportSelection::Kind::Selected, u"TVR_Virus_Group.ozr"},
                      SelectorCase{u"/reports25", ReportSelection::Kind::Selected, u"TVR_Software_Detail.ozr"},
                      SelectorCase{u"/reports28", ReportSelection::Kind::Selected, u"TVR_MalCode_Month.ozr"},
                      SelectorCase{u"/reports29", ReportSelection::Kind::Selected, u"TVR_Hardware_Detail.ozr"},
                      SelectorCase{u"/reports30", ReportSelection::Kind::Selected, u"TVR_Hardware_HDD.ozr"},
                      SelectorCase{u"/reports35", ReportSelection::Kind::Selected, u"TVR_Hardware_HDD.ozr"},
                      SelectorCase{u"/reports99", ReportSelection::Kind::Selected, u"TVR_Software_Top10.ozr"},
                      SelectorCase{u"/reports100", ReportSelection::Kind::Selected, u"TVR_Software_Type.ozr"},
                      SelectorCase{u"/reports3 further words", ReportSelection::Kind::Selected,
                                   u"TVR_Hardware_HDD.ozr"},
                      // Only A-Z fold: a non-ASCII look-alike of a capital is not the prefix.
                      SelectorCase{u"/reportS1", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
                      SelectorCase{u"/report\u0405", ReportSelection::Kind::None, u""},
                      // Full-width digits are not digits of the catalogue.
                      SelectorCase{u"/reports\uFF11", ReportSelection::Kind::Refused, u""}));

// Every entry must be reachable by family plus number and must map back to its own template and
// data file. This catches an earlier entry shadowing a later one.
TEST(SelectReport, ReachesEveryCatalogueEntryByItsOwnNumber) {
  std::set<std::u16string_view> templates;
  for (const auto& entry : launch::kReportCatalogue) {
    const std::u16string selector = std::u16string(entry.family) + std::u16string(entry.number);
    SCOPED_TRACE(Describe(selector));
    const ReportSelection selection = SelectReport(selector);
    ASSERT_EQ(selection.kind, ReportSelection::Kind::Selected);
    EXPECT_EQ(selection.templateName, entry.templateName);
    EXPECT_EQ(selection.dataFile, entry.dataFile);
    // Template names are limited to 26 characters.
    EXPECT_LE(entry.templateName.size(), 26u);
    templates.insert(entry.templateName);
  }
  // A set that is smaller than the catalogue would mean two entries share a template name.
  EXPECT_EQ(templates.size(), launch::kReportCatalogue.size()) << "template names are unique";
}

}  // namespace
