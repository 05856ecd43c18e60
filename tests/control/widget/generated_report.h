#pragma once
// A generated report of `records` rows with known contents, written to a
// temporary directory: record i has Name "Item-<i, 5 digits>", a Department
// out of four and Value i. "Needle" appears in the Note column of every
// hundredth record (i = 50, 150, ...), "needle" in lower case at i = 75.

#include <ostream>
#include <string>

#include "viewer_test_support.h"

namespace viewertest {

struct GeneratedOptions {
  int records = 1000;
  bool grouped = false;
  bool chart = false;
  std::string language = "EN";
};

void PrintTo(const GeneratedOptions& options, std::ostream* os);

WrittenReport WriteGeneratedReport(const testsupport::TempDir& dir, const GeneratedOptions& options);

}  // namespace viewertest
