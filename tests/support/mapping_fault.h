#pragma once
// Faults injected into this process's mappings of a file, as a writer that
// the system's lease did not hold back (or that went around it, as on
// overlayfs, FUSE or a network file system) would cause by cutting the
// file short: from now on every read of those pages raises SIGBUS.

#include <filesystem>

namespace testsupport {

// Maps an empty file's pages over every mapping of `path` in this process.
// Returns how many mappings were hit; 0 when the file is not mapped.
int CutMappingsOf(const std::filesystem::path& path);

}  // namespace testsupport
