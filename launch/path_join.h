#pragma once

#include <string_view>

#include "launch/fixed_text.h"

namespace launch {

// `directory` + `name`, with one backslash between them unless the directory
// already ends in a backslash (a forward slash does not count; an empty
// directory does not end in one). A result longer than 259 characters is not
// cut to some other path: the field is left empty, so nothing reads a file
// that was never meant.
FixedText JoinPath(std::u16string_view directory, std::u16string_view name);

// The same joining rule without a length limit, for composed paths.
std::u16string JoinUnbounded(std::u16string_view directory, std::u16string_view name);

}  // namespace launch
