// The executable's path and the program's arguments on Windows.

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "platform/command_line.h"
#include "platform/module_path.h"
#include "platform/utf.h"

namespace platform {

uint32_t GetModuleFileNameW(void* module, char16_t* fileName, uint32_t size) {
  if (fileName == nullptr || size == 0) return 0;
  return ::GetModuleFileNameW(static_cast<HMODULE>(module), reinterpret_cast<wchar_t*>(fileName), size);
}

std::u16string ModuleFileName() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), n);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// argv as the C runtime builds it is in the ANSI code page and loses what it
// cannot show; the wide command line keeps every character.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform
