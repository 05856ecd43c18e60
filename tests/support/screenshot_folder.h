#pragma once
// Where a test program's screenshots go: one folder per run, kept for a
// person to look at, so that runs side by side (other developers, other test
// programs) never mix or overwrite each other's pictures.

#include <string>

namespace testsupport {

// A fresh <temporary folder>/<prefix>-XXXXXX, made on the first call of the
// run and printed then; the same folder on every later call. Empty when it
// cannot be made.
const std::string& ScreenshotFolder(const std::string& prefix);

}  // namespace testsupport
