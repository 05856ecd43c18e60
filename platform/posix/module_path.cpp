/*
 * Reports the running program's path in Windows form, read from /proc/self/exe with backslashes
 * for slashes, and copies argv into strings.
 */
#include "platform/module_path.h"

#include "platform/command_line.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/utf.h"

namespace platform {

std::u16string ModuleFileName() {
  std::vector<char> buffer(512);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink writes no terminator and fills the whole buffer when the path may be longer, so
    // only n below the size is complete; the buffer doubles from 512 up to 1 MiB, then the result
    // is empty.
    if (static_cast<size_t>(n) < buffer.size()) {
      std::u16string path = Utf8ToUtf16(std::string_view(buffer.data(), static_cast<size_t>(n)));
      for (char16_t& c : path) {
        if (c == u'/') c = u'\\';
      }
      return path;
    }
    if (buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

uint32_t GetModuleFileNameW(void* /*module*/, char16_t* fileName, uint32_t size) {
  if (fileName == nullptr || size == 0) return 0;
  const std::u16string path = ModuleFileName();
  if (path.size() < size) {
    path.copy(fileName, path.size());
    fileName[path.size()] = u'\0';
    return static_cast<uint32_t>(path.size());
  }
  // Too long: size - 1 units plus a terminator, and the return value is size.
  path.copy(fileName, size - 1);
  fileName[size - 1] = u'\0';
  return size;
}

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace platform
