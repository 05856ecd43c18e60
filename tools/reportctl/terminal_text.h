#pragma once
// Text from files and command lines on its way to a terminal: names and
// values can hold escape sequences that would drive the terminal, and a NUL
// that would end the line early. Those become visible C-style escapes;
// printable text, Korean included, stays as it is.

#include <string>
#include <string_view>

namespace reportctl {

// `text` is UTF-8. Control characters (C0, DEL, C1) and the invisible
// direction and line-separator marks become \t, \n, \r, \xHH or \uHHHH;
// bytes that are not UTF-8 become \xHH. Backslashes stay single, so Windows
// paths read as they are.
std::string TerminalText(std::string_view text);

}  // namespace reportctl
