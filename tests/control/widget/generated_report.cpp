/*
 * Builds a test report from GeneratedOptions: a template with four columns, optionally extended
 * with Department sorting, grouping with subtotals, totals and a bar chart, plus a header row and
 * one row per record. WriteReport then writes both under the given directory. PrintTo gives gtest
 * a readable label for each option set.
 */
#include "generated_report.h"

#include <cstdio>

namespace viewertest {

void PrintTo(const GeneratedOptions& options, std::ostream* os) {
  *os << options.records << " records" << (options.grouped ? ", grouped" : "") << (options.chart ? ", chart" : "") << ", "
      << options.language;
}

WrittenReport WriteGeneratedReport(const testsupport::TempDir& dir, const GeneratedOptions& options) {
  std::string templateText =
      "ozr 1\n"
      "title \"Generated Items\"\n"
      "column data=Name caption=\"Name\" width=12\n"
      "column data=Department caption=\"Department\" width=12\n"
      "column data=Note caption=\"Note\" width=12\n"
      "column data=Value caption=\"Value\" width=8 format=number\n";
  if (options.grouped) {
    templateText += "sort data=Department\n";
    templateText += "group data=Department header=\"Department {value}\" footer=\"Subtotal {count}\" sum=Value\n";
    templateText += "totals label=\"Total {count}\" sum=Value\n";
  }
  if (options.chart) templateText += "chart type=bar title=\"Per department\" category=Department height=60\n";

  // The first row holds the column names that the template's data= keys refer to.
  std::vector<std::vector<std::string>> rows{{"Name", "Department", "Note", "Value"}};
  static const char* const kDepartments[] = {"Sales", "Research", "Support", "Finance"};
  for (int i = 0; i < options.records; ++i) {
    char name[32];
    // Zero-pads to five digits, so i = 777 gives "Item-00777"; larger numbers simply grow longer.
    std::snprintf(name, sizeof name, "Item-%05d", i);
    std::string note = "plain";
    // Records 50, 150, 250 and so on give "Needle here"; record 75 alone gets the lower-case "a
    // needle".
    if (i % 100 == 50) note = "Needle here";
    if (i == 75) note = "a needle";
    // The department cycles with i % 4, so record 5 is in Research. Value is i written in decimal.
    rows.push_back({name, kDepartments[i % 4], note, std::to_string(i)});
  }
  return WriteReport(dir, options.language, "Generated", templateText, rows);
}

}  // namespace viewertest
