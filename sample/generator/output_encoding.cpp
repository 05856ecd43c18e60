/*
 * Converts the generator's UTF-8 text to UTF-16 LE by decoding each code point from its lead and
 * continuation bytes and writing one two-byte unit, or a surrogate pair for code points above
 * U+FFFF.
 */
#include "output_encoding.h"

#include <cstdint>

namespace datagen {

namespace {
void PutUnit(std::string& out, std::uint32_t unit) {
  out.push_back(char(unit & 0xFF));
  out.push_back(char(unit >> 8));
}
}  // namespace

void AppendUtf16Le(std::string_view utf8, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    std::uint32_t c = *p;
    int extra = 0;
    if (c >= 0xF0) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    ++p;
    for (; extra > 0 && p < end; --extra) c = (c << 6) | (*p++ & 0x3F);
    // For example U+1F600 leaves 0xF600 after the subtraction, giving the high unit 0xD83D and the
    // low unit 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      PutUnit(out, 0xD800 | (c >> 10));
      PutUnit(out, 0xDC00 | (c & 0x3FF));
    } else {
      PutUnit(out, c);
    }
  }
}

}  // namespace datagen
