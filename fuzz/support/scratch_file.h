#pragma once
// A private folder for the fuzz targets whose readers take a path, not
// bytes: each input is written to a file there before it is read. The folder
// lives in memory (/dev/shm) where there is one and is removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// The folder, created on first use, e.g. "/dev/shm/reports-fuzz-1234".
const std::string& ScratchDir();

// Replaces `relativePath` below ScratchDir() with the bytes; returns the
// full path. Aborts when the file cannot be written: a fuzz run that reads
// a stale file would report nonsense.
std::string WriteScratchFile(const std::string& relativePath, const uint8_t* data, std::size_t size);

}  // namespace fuzzsupport
