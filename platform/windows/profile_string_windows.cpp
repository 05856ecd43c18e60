// GetPrivateProfileStringW on Windows: the system's own.

#include <windows.h>

#include "platform/profile_string.h"

namespace platform {

// Forwards every argument unchanged to the system function; the casts work because wchar_t is a
// 16-bit UTF-16 unit on Windows, so char16_t buffers can be handed over as they are, and the
// result comes back unaltered.
uint32_t GetPrivateProfileStringW(const char16_t* appName, const char16_t* keyName,
                                  const char16_t* defaultText, char16_t* returnedString,
                                  uint32_t size, const char16_t* fileName) {
  return ::GetPrivateProfileStringW(reinterpret_cast<const wchar_t*>(appName),
                                    reinterpret_cast<const wchar_t*>(keyName),
                                    reinterpret_cast<const wchar_t*>(defaultText),
                                    reinterpret_cast<wchar_t*>(returnedString), size,
                                    reinterpret_cast<const wchar_t*>(fileName));
}

}  // namespace platform
