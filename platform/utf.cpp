/*
 * Converts between UTF-8 bytes and UTF-16 through one scalar value at a time: DecodeOne validates
 * and decodes a UTF-8 sequence, AppendUtf16 and AppendUtf8 encode a scalar. IsValidUtf8 stops at
 * the first ill-formed sequence, while both conversions put U+FFFD in its place and carry on, so
 * neither of them fails.
 */
#include "platform/utf.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one scalar value starting at `i`; advances `i` past it, or past the
// maximal ill-formed subpart. Returns false for an ill-formed sequence.
bool DecodeOne(std::string_view s, size_t& i, char32_t& out) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  }
  int length = 0;
  char32_t value = 0;
  // The second byte's range is narrowed by the lead byte to shut out overlongs, surrogates and
  // values above U+10FFFF: after E0 it must be A0..BF, so E0 80 80 fails at its second byte; after
  // F4 it must be at most 8F.
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // Lead bytes 80..C1 and F5..FF start no sequence: C0 and C1 could only begin overlong two-byte
    // forms. The single byte is consumed and becomes one U+FFFD.
    ++i;
    return false;
  }
  size_t j = i + 1;
  for (int k = 1; k < length; ++k, ++j) {
    if (j >= s.size()) {
      // A sequence cut off by the end of input leaves `i` at the end, so the whole truncated
      // prefix counts as one ill-formed subpart.
      i = j;
      return false;
    }
    const auto b = static_cast<uint8_t>(s[j]);
    const uint8_t min = (k == 1) ? lo : 0x80;
    const uint8_t max = (k == 1) ? hi : 0xBF;
    if (b < min || b > max) {
      // `i` stops on the offending byte rather than past it, so that byte is read again as the
      // start of a new sequence: C3 41 gives U+FFFD and then 'A'.
      i = j;
      return false;
    }
    // For E4 B8 AD: value starts at 4, becomes (4 << 6) | 0x38 = 0x138, then (0x138 << 6) | 0x2D =
    // 0x4E2D.
    value = (value << 6) | (b & 0x3F);
  }
  i = j;
  out = value;
  return true;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // U+1F600 gives c = 0xF600, a high unit of D800 + 0x3D = D83D and a low unit of DC00 + 0x200 =
    // DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  char32_t c = 0;
  while (i < bytes.size()) {
    if (!DecodeOne(bytes, i, c)) return false;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit; a four-byte sequence gives two.
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    AppendUtf16(out, DecodeOne(bytes, i, c) ? c : kReplacement);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // One UTF-16 unit needs at most three bytes, and a surrogate pair needs four bytes for two
  // units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    char32_t c = u;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        c = kReplacement;
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace platform
