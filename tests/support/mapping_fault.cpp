/*
 * Reads /proc/self/maps and keeps each line whose path equals the file's canonical path. It then
 * maps an empty temporary file over that range, at the same address, shared and read-only. That
 * file is unlinked at once, and the new mappings keep it alive after close. Returns how many
 * ranges were replaced, or 0 without touching anything when the temporary file cannot be made.
 */
#include "tests/support/mapping_fault.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace testsupport {

int CutMappingsOf(const std::filesystem::path& path) {
  const std::string wanted = std::filesystem::weakly_canonical(path).string();
  // Pages of a file of no bytes: every read of them faults.
  char emptyName[] = "/tmp/reports-empty-XXXXXX";
  const int empty = ::mkstemp(emptyName);
  if (empty < 0) return 0;
  ::unlink(emptyName);
  int hit = 0;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // start-end perms offset dev inode path
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, name;
    fields >> range >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, name);
    if (name != wanted) continue;
    const std::size_t dash = range.find('-');
    const auto start = static_cast<std::uintptr_t>(std::stoull(range.substr(0, dash), nullptr, 16));
    const auto end = static_cast<std::uintptr_t>(std::stoull(range.substr(dash + 1), nullptr, 16));
    void* at = reinterpret_cast<void*>(start);
    // MAP_FIXED places the new mapping exactly at start and replaces the old pages in place.
    if (::mmap(at, end - start, PROT_READ, MAP_SHARED | MAP_FIXED, empty, 0) != MAP_FAILED) ++hit;
  }
  ::close(empty);
  return hit;
}

}  // namespace testsupport
