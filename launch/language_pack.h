#pragma once
// Reads one user-interface text from the console's language pack, anew at
// every call: an edited pack shows at the next refresh.

#include <string_view>

#include "launch/fixed_text.h"

namespace launch {

inline constexpr char16_t kNoLanguagePack[] = u"No Language Pack!!";

// Fills `buffer` with the value of `key` in `section` of the language pack at
// `languagePackPath`: at most 259 characters, "\n" or "\N" turned into a line
// feed. A missing file, section or key, or an empty value, gives
// "No Language Pack!!". Returns buffer.data().
const char16_t* LookupText(FixedText& buffer, const char16_t* section, const char16_t* key,
                           const char16_t* languagePackPath);

}  // namespace launch
