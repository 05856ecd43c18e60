/*
 * The function-local static makes the folder once per process. The first call's prefix names it,
 * and later calls' prefixes are ignored.
 */
#include "tests/support/screenshot_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

const std::string& ScreenshotFolder(const std::string& prefix) {
  static const std::string folder = [&prefix] {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::string();
    std::printf("screenshots of this run: %s\n", pattern.c_str());
    std::fflush(stdout);
    return pattern;
  }();
  return folder;
}

}  // namespace testsupport
