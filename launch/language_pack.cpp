/*
 * Reads one text from the language pack, falling back to "No Language Pack!!" when the read gives
 * nothing, then turns escape pairs into line feeds.
 */
#include "launch/language_pack.h"

#include "platform/profile_text.h"

namespace launch {

std::u16string LookupText(std::u16string_view section, std::u16string_view key,
                          std::u16string_view languagePackPath) {
  std::u16string text = platform::ReadProfileText(languagePackPath, section, key, kNoLanguagePack);
  if (text.empty()) text = kNoLanguagePack;

  // In place, left to right: the text never grows.
  std::size_t write = 0;
  for (std::size_t read = 0; read < text.size(); ++write) {
    // A lone trailing backslash, or one before any other letter, is copied unchanged; "a\nb" (four
    // units) becomes three units.
    if (text[read] == u'\\' && read + 1 < text.size() && (text[read + 1] == u'n' || text[read + 1] == u'N')) {
      text[write] = u'\n';
      read += 2;
    } else {
      text[write] = text[read];
      read += 1;
    }
  }
  text.resize(write);
  return text;
}

}  // namespace launch
