#pragma once
// GetModuleFileNameW(NULL, ...): the running executable's path. On POSIX a
// stand-in shows /proc/self/exe with backslashes as separators, so the
// module's path logic stays as on Windows.

#include <cstdint>
#include <string>

namespace platform {

// The executable's full path with backslashes; empty when it cannot be found.
std::u16string ModuleFileName();

// Windows' buffer rules: when the path fits (length < size) it is stored with
// a terminator and its length returned; otherwise size - 1 units and a
// terminator are stored and `size` is returned. `size` 0 stores nothing.
uint32_t GetModuleFileNameW(void* module, char16_t* fileName, uint32_t size);

}  // namespace platform
