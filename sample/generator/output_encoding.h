#pragma once
// Turning the generator's UTF-8 text into the bytes of the chosen file
// encoding.

#include <string>
#include <string_view>

namespace datagen {

enum class OutputEncoding { Utf8, Utf16Le };

// Appends `utf8` (well-formed; the generator makes it) to `out` as UTF-16 LE.
void AppendUtf16Le(std::string_view utf8, std::string& out);

}  // namespace datagen
