#pragma once
// One value of an INI file as a plain string, read with the profile-string
// rules of the platform (see profile_string.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A field of 260 units holds at most 259 characters and a terminator.
inline constexpr std::size_t kTextFieldUnits = 260;

// The value of `key` in `section` of `file` (a module path), else
// `defaultText`, as a buffer of `bufferUnits` units would receive it: at most
// bufferUnits - 1 units. `bufferUnits` 0 gives an empty text.
std::u16string ReadProfileText(std::u16string_view file, std::u16string_view section,
                               std::u16string_view key, std::u16string_view defaultText,
                               std::size_t bufferUnits = kTextFieldUnits);

// The size in bytes of the file a module path names; 0 when there is none.
uint64_t FileSizeOrZero(std::u16string_view file);

// The running executable's full path as a 260-unit buffer receives it: a
// longer path is cut to 259 units. Empty when it cannot be found.
std::u16string ExecutablePath();

}  // namespace platform
