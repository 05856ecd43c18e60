/*
 * Runs the reader the way the profile tests compare it and builds the buffers they expect.
 * CallProfile fills the whole buffer with kUnwritten but passes only `size` to the reader, so
 * Written and Untouched can spell out every unit, including those past `size`. ModulePath hands
 * the reader the backslash form of the test's path.
 */
#include "tests/platform/profile_test_file.h"

#include "platform/profile_string.h"
#include "platform/utf.h"

namespace platformtest {

ProfileCall CallProfile(const std::filesystem::path& file, const char16_t* section,
                        const char16_t* key, const char16_t* defaultText, uint32_t size,
                        std::size_t bufferUnits) {
  ProfileCall call;
  call.buffer.assign(bufferUnits, kUnwritten);
  const std::u16string path = ModulePath(file);
  call.ret = platform::GetPrivateProfileStringW(section, key, defaultText, call.buffer.data(),
                                                size, path.c_str());
  return call;
}

std::u16string Written(std::u16string_view text, std::size_t bufferUnits) {
  std::u16string buffer(text);
  buffer.push_back(u'\0');
  // Pads only when shorter; if text plus terminator exceed bufferUnits, the result is longer than
  // any real buffer and so never matches one.
  if (buffer.size() < bufferUnits) buffer.append(bufferUnits - buffer.size(), kUnwritten);
  return buffer;
}

std::u16string Untouched(std::size_t bufferUnits) {
  return std::u16string(bufferUnits, kUnwritten);
}

std::u16string ModulePath(const std::filesystem::path& file) {
  std::u16string path = file.u16string();
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

std::string Utf16BeWithBom(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t u : text) {
    // High byte first: U+D55C gives D5 then 5C.
    bytes.push_back(static_cast<char>(u >> 8));
    bytes.push_back(static_cast<char>(u & 0xFF));
  }
  return bytes;
}

}  // namespace platformtest
