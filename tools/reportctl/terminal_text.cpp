#include "tools/reportctl/terminal_text.h"

#include <cstdio>

namespace reportctl {
namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  out += escaped;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when
// there is none; `code` gets its code point.
std::size_t DecodeOne(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, so only its lead byte is escaped.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // For example E0 80 80 decodes to 0, below min 0x800, so it is rejected as overlong.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Characters a terminal acts on or that change how the line reads without
// showing themselves.
bool IsUnprintable(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = DecodeOne(text, code);
    if (length == 0) {
      AppendHex(out, "\\x%02x", static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    if (!IsUnprintable(code)) {
      out.append(text.substr(0, length));
    } else if (code == u'\t') {
      out += "\\t";
    } else if (code == u'\n') {
      out += "\\n";
    } else if (code == u'\r') {
      out += "\\r";
    } else if (code < 0x80) {
      AppendHex(out, "\\x%02x", static_cast<unsigned>(code));
    } else {
      AppendHex(out, "\\u%04x", static_cast<unsigned>(code));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace reportctl
