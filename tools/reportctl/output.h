#pragma once

#include <string>
#include <string_view>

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

// "reportctl: <message>" and a line feed on stderr.
void PrintError(std::string_view message);

}  // namespace reportctl
