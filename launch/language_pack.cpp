#include "launch/language_pack.h"


#include "platform/profile_string.h"

namespace launch {

const char16_t* LookupText(FixedText& buffer, const char16_t* section, const char16_t* key,
                           const char16_t* languagePackPath) {
  buffer.fill(u'\0');
  const uint32_t read = platform::GetPrivateProfileStringW(
      section, key, kNoLanguagePack, buffer.data(), static_cast<uint32_t>(buffer.size()),
      languagePackPath);
  if (read == 0) CopyBounded(buffer, kNoLanguagePack);

  // In place, left to right: the text never grows.
  const std::size_t length = TextOf(buffer).size();
  std::size_t write = 0;
  for (std::size_t readPos = 0; readPos < length; ++write) {
    if (buffer[readPos] == u'\\' && readPos + 1 < length &&
        (buffer[readPos + 1] == u'n' || buffer[readPos + 1] == u'N')) {
      buffer[write] = u'\n';
      readPos += 2;
    } else {
      buffer[write] = buffer[readPos];
      readPos += 1;
    }
  }
  buffer[write] = u'\0';
  return buffer.data();
}

}  // namespace launch
