/*
 * Creates one scratch folder per process on the first call to ScratchDir, under /dev/shm when that
 * is writable and /tmp otherwise, and has it removed recursively at exit. WriteScratchFile puts
 * files below it, creating parent folders as needed, and aborts on any write failure.
 */
#include "support/scratch_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzzsupport {
namespace {

void RemoveScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDir(), ignored);
}

}  // namespace

const std::string& ScratchDir() {
  // Never destroyed: the clean-up at exit still needs the name.
  static const std::string& dir = *new std::string([] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/reports-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    // Registered inside the one-time initializer, so it runs once per process. RemoveScratchDir
    // calls ScratchDir again, which only returns the name already built.
    std::atexit(RemoveScratchDir);
    return pattern;
  }());
  return dir;
}

std::string WriteScratchFile(const std::string& relativePath, const uint8_t* data, std::size_t size) {
  const std::filesystem::path path = std::filesystem::path(ScratchDir()) / relativePath;
  std::error_code error;
  // The error is ignored here. A folder that cannot be made makes fopen fail below, and that
  // aborts.
  std::filesystem::create_directories(path.parent_path(), error);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // The size check lets an empty input become an empty file. fclose is checked too, since buffered
  // bytes may fail only when they are flushed.
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path.string();
}

}  // namespace fuzzsupport
