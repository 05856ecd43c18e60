#pragma once
// The code-page conversion under DecodeCp949: iconv on POSIX,
// MultiByteToWideChar on Windows. Not for use outside platform/.

#include <string>
#include <string_view>

namespace platform::detail {

// False when this system has no CP949 converter at all.
bool HaveCp949Converter();

// Converts all of `bytes`, appending UTF-16 to `out`; false at the first
// character the code page refuses (what was appended is then not to be
// trusted and the caller removes it).
bool ConvertCp949Strict(std::string_view bytes, std::u16string& out);

}  // namespace platform::detail
