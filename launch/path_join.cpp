#include "launch/path_join.h"

#include <string>

namespace launch {

std::u16string JoinUnbounded(std::u16string_view directory, std::u16string_view name) {
  std::u16string joined(directory);
  if (directory.empty() || directory.back() != u'\\') joined.push_back(u'\\');
  joined.append(name);
  return joined;
}

FixedText JoinPath(std::u16string_view directory, std::u16string_view name) {
  FixedText result{};
  const std::u16string joined = JoinUnbounded(directory, name);
  if (joined.size() <= kFixedTextMaxLength) CopyBounded(result, joined);
  return result;
}

}  // namespace launch
