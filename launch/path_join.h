#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace launch {

// Paths the module keeps in its settings hold at most 259 characters, as in
// the 260-unit fields of the console.
inline constexpr std::size_t kMaxPathLength = 259;

// `directory` + `name`, with one backslash between them unless the directory
// already ends in a backslash (a forward slash does not count; an empty
// directory does not end in one). A result longer than 259 characters is not
// cut to some other path: it is empty, so nothing reads a file that was
// never meant.
std::u16string JoinPath(std::u16string_view directory, std::u16string_view name);

// The same joining rule without a length limit, for composed paths.
std::u16string JoinUnbounded(std::u16string_view directory, std::u16string_view name);

}  // namespace launch
