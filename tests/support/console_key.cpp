// What both sides of the console's key share: a text value is its UTF-16 LE
// units and a terminator, whichever store receives it.
#include "tests/support/console_key.h"

namespace testsupport {

void ConsoleKey::SetText(std::u16string_view name, std::u16string_view text) {
  SetValueBytes(name, Utf16LeBytes(text) + std::string(2, '\0'));
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

}  // namespace testsupport
