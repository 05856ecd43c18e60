#pragma once
// Calling GetPrivateProfileStringW the way a test wants to see it: into a
// buffer pre-filled with 0xFFFF, so that units the call did not write show.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platformtest {

inline constexpr char16_t kUnwritten = 0xFFFF;

struct ProfileCall {
  uint32_t ret = 0;
  std::u16string buffer;  // the whole buffer after the call
};

// `bufferUnits` is the real size of the buffer; it may exceed `size` so that
// a write past `size` would show.
ProfileCall CallProfile(const std::filesystem::path& file, const char16_t* section,
                        const char16_t* key, const char16_t* defaultText, uint32_t size,
                        std::size_t bufferUnits);

// The buffer expected after a call that stored `text`: the text, its
// terminator, then units left as they were.
std::u16string Written(std::u16string_view text, std::size_t bufferUnits);

// A buffer the call did not touch.
std::u16string Untouched(std::size_t bufferUnits);

// `file` as the module spells paths: UTF-16 with backslashes.
std::u16string ModulePath(const std::filesystem::path& file);

// UTF-16 BE bytes with a BOM.
std::string Utf16BeWithBom(std::u16string_view text);

}  // namespace platformtest
