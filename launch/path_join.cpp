/*
 * Joins a directory and a name with one backslash; JoinPath also empties results over 259
 * characters.
 */
#include "launch/path_join.h"

namespace launch {

std::u16string JoinUnbounded(std::u16string_view directory, std::u16string_view name) {
  std::u16string joined(directory);
  // An empty directory still gets one: ("", "a") gives "\a".
  if (directory.empty() || directory.back() != u'\\') joined.push_back(u'\\');
  joined.append(name);
  return joined;
}

std::u16string JoinPath(std::u16string_view directory, std::u16string_view name) {
  std::u16string joined = JoinUnbounded(directory, name);
  if (joined.size() > kMaxPathLength) joined.clear();
  return joined;
}

}  // namespace launch
