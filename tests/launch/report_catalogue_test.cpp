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
  std::u16string templateName;  // when selected
};

std::string Describe(const std::u16string& text) { return platform::Utf16ToUtf8(text); }

TEST(SelectReport, FollowsTheCataloguesTestOrder) {
  const SelectorCase cases[] = {
      {u"", ReportSelection::Kind::None, u""},
      {u"\"/reports3\"", ReportSelection::Kind::None, u""},
      {u" /reports3", ReportSelection::Kind::None, u""},
      {u"word /reports3", ReportSelection::Kind::None, u""},
      {u"/repor", ReportSelection::Kind::None, u""},
      {u"/console", ReportSelection::Kind::Refused, u""},
      {u"/reports", ReportSelection::Kind::Refused, u""},
      {u"/console0", ReportSelection::Kind::Refused, u""},
      {u"/console 3", ReportSelection::Kind::Refused, u""},
      {u"/consolex", ReportSelection::Kind::Refused, u""},
      {u"/reportsA", ReportSelection::Kind::Refused, u""},
      {u"/CONSOLE3", ReportSelection::Kind::Selected, u"TVRC_Software_Install.ozr"},
      {u"/Reports7", ReportSelection::Kind::Selected, u"TVR_Software.ozr"},
      {u"/console1", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
      {u"/console10", ReportSelection::Kind::Selected, u"TVRC_Hardware_2.ozr"},
      {u"/console11", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
      {u"/console19", ReportSelection::Kind::Selected, u"TVRC_Node.ozr"},
      {u"/console9", ReportSelection::Kind::Selected, u"TVRC_Hardware.ozr"},
      {u"/reports0", ReportSelection::Kind::Selected, u"TVR_Hardware.ozr"},
      {u"/reports05", ReportSelection::Kind::Selected, u"TVR_Hardware.ozr"},
      {u"/reports1", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
      {u"/reports1x", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
      {u"/reports2", ReportSelection::Kind::Selected, u"TVR_Hardware_Detail.ozr"},
      {u"/reports12", ReportSelection::Kind::Selected, u"TVR_Virus_Group.ozr"},
      {u"/reports25", ReportSelection::Kind::Selected, u"TVR_Software_Detail.ozr"},
      {u"/reports28", ReportSelection::Kind::Selected, u"TVR_MalCode_Month.ozr"},
      {u"/reports29", ReportSelection::Kind::Selected, u"TVR_Hardware_Detail.ozr"},
      {u"/reports30", ReportSelection::Kind::Selected, u"TVR_Hardware_HDD.ozr"},
      {u"/reports35", ReportSelection::Kind::Selected, u"TVR_Hardware_HDD.ozr"},
      {u"/reports99", ReportSelection::Kind::Selected, u"TVR_Software_Top10.ozr"},
      {u"/reports100", ReportSelection::Kind::Selected, u"TVR_Software_Type.ozr"},
      {u"/reports3 further words", ReportSelection::Kind::Selected, u"TVR_Hardware_HDD.ozr"},
      // Only A-Z fold: a non-ASCII look-alike of a capital is not the prefix.
      {u"/reportS1", ReportSelection::Kind::Selected, u"TVR_Hardware_CPU.ozr"},
      {u"/report\u0405", ReportSelection::Kind::None, u""},
      // Full-width digits are not digits of the catalogue.
      {u"/reports\uFF11", ReportSelection::Kind::Refused, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.argumentText));
    const ReportSelection selection = SelectReport(c.argumentText);
    EXPECT_EQ(selection.kind, c.kind);
    if (c.kind == ReportSelection::Kind::Selected) {
      EXPECT_EQ(std::u16string(selection.templateName), c.templateName);
      // Data file and template share their base name.
      std::u16string base = c.templateName.substr(0, c.templateName.size() - 4);
      EXPECT_EQ(std::u16string(selection.dataFile), base + u".txt");
    } else {
      EXPECT_TRUE(selection.dataFile.empty());
      EXPECT_TRUE(selection.templateName.empty());
    }
  }
}

TEST(SelectReport, ReachesEveryCatalogueEntryByItsOwnNumber) {
  std::set<std::u16string_view> templates;
  for (const auto& entry : launch::kReportCatalogue) {
    const std::u16string selector = std::u16string(entry.family) + std::u16string(entry.number);
    SCOPED_TRACE(Describe(selector));
    const ReportSelection selection = SelectReport(selector);
    ASSERT_EQ(selection.kind, ReportSelection::Kind::Selected);
    EXPECT_EQ(selection.templateName, entry.templateName);
    EXPECT_EQ(selection.dataFile, entry.dataFile);
    EXPECT_LE(entry.templateName.size(), 26u);
    templates.insert(entry.templateName);
  }
  EXPECT_EQ(templates.size(), launch::kReportCatalogue.size()) << "template names are unique";
}

}  // namespace
