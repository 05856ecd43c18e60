#pragma once
// A data file's text as the console writes it: fields joined by its field
// token, every record (the header first) ended by its line token.

#include <string>
#include <vector>

namespace testsupport {

inline constexpr char kField[] = "^NVFIELD^";
inline constexpr char kLine[] = "^NVLINE^";

// Rows (header first) joined with the two tokens, bytes as given (UTF-8).
std::string DataText(const std::vector<std::vector<std::string>>& rows);

}  // namespace testsupport
