#pragma once
// UTF-8 <-> UTF-16 conversion for the boundaries where the module's UTF-16
// texts meet byte strings: argv, file names, stdout.

#include <string>
#include <string_view>

namespace platform {

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes UTF-8; every ill-formed sequence becomes one U+FFFD (maximal subpart rule).
std::u16string Utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16; a lone surrogate becomes U+FFFD, so the output is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
