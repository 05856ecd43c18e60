#pragma once
// GetPrivateProfileStringW: reads one value of an INI file. Only platform/
// calls it; above it, profile_text.h. On Windows it is the system's own; on
// POSIX a stand-in with the Windows semantics (name matching, trimming,
// quotes, sections, duplicates, truncation, return value, encodings).

#include <cstdint>

namespace platform {

// `fileName` is a module path (backslashes allowed; see native_path.h).
// Returns the number of UTF-16 units stored in `returnedString` without the
// terminator. `size` 0 leaves the buffer untouched and returns 0.
// A null `appName` or `keyName` (Windows' enumeration modes) is not supported
// by this build and is answered like a missing key.
uint32_t GetPrivateProfileStringW(const char16_t* appName, const char16_t* keyName,
                                  const char16_t* defaultText, char16_t* returnedString,
                                  uint32_t size, const char16_t* fileName);

}  // namespace platform
