#pragma once
// Reads one user-interface text from the console's language pack, anew at
// every call: an edited pack shows at the next refresh.

#include <string>
#include <string_view>

namespace launch {

inline constexpr char16_t kNoLanguagePack[] = u"No Language Pack!!";

// The value of `key` in `section` of the language pack at
// `languagePackPath`: at most 259 characters, "\n" or "\N" turned into a line
// feed. A missing file, section or key, or an empty value, gives
// "No Language Pack!!".
std::u16string LookupText(std::u16string_view section, std::u16string_view key,
                          std::u16string_view languagePackPath);

}  // namespace launch
