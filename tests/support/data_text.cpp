/*
 * Each row's fields are joined with kField and each row ends with kLine: {{"a","b"}} gives
 * "a^NVFIELD^b^NVLINE^".
 */
#include "tests/support/data_text.h"

namespace testsupport {

std::string DataText(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += kField;
      text += row[i];
    }
    text += kLine;
  }
  return text;
}

}  // namespace testsupport
