#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reportctl {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitDeclined = 2;
inline constexpr int kExitUsage = 64;

// Standard output and error carry bytes as they are: no line-end translation.
void PrepareStandardStreams();

// Writes bytes to stdout exactly; false when the write failed (closed pipe, full disk).
bool WriteStdout(std::string_view bytes);
bool WriteStdout(std::u16string_view text);  // as UTF-8

// "reportctl: <message>" and a line feed on stderr. The message (UTF-8) is
// printed whole, with what is not printable escaped (terminal_text.h).
void PrintError(std::string_view message);
// The same for a message of several lines: each is escaped on its own and
// they stay separate lines.
void PrintError(const std::vector<std::string>& lines);

}  // namespace reportctl
