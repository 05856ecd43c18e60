#pragma once
// The console's reports by name (the template's file name without ".ozr"),
// in the module's catalogue order: tests that cover every report take them
// from the catalogue itself, so a report added there is covered at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/report_catalogue.h"

namespace testsupport {

inline std::vector<std::string> CatalogueReportNames() {
  std::vector<std::string> names;
  for (const launch::CatalogueEntry& entry : launch::kReportCatalogue) {
    std::u16string_view name = entry.templateName;
    name.remove_suffix(name.ends_with(u".ozr") ? 4 : 0);
    names.emplace_back(name.begin(), name.end());  // the names are ASCII
  }
  return names;
}

// Test names of a suite instantiated over CatalogueReportNames().
inline std::string ReportTestName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace testsupport
