#pragma once
// Decoding of text files written by Windows tools: language packs, Console.ini,
// the machine store. A BOM decides (UTF-8, UTF-16 LE, UTF-16 BE); without one,
// valid UTF-8 is read as UTF-8 and anything else as CP949, the ANSI code page
// of Korean Windows.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8, Cp949 };

struct DecodedText {
  std::u16string text;  // without the BOM
  TextEncoding encoding = TextEncoding::Utf8;
};

// What DecodeTextFile decides before decoding: the encoding and the length
// of the BOM that precedes the text.
struct TextFormat {
  TextEncoding encoding = TextEncoding::Utf8;
  std::size_t bomBytes = 0;
};
TextFormat DetectTextFormat(std::string_view bytes);

// Decodes text known to be in `encoding`, without its BOM. In UTF-8 and CP949
// an ASCII byte that cannot be part of a multi-byte character (line ends,
// blanks, '[', ']', '=', NUL) always decodes to itself, so a part of a file
// cut at such bytes decodes as it would within the whole file.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);

// Never fails: undecodable input becomes U+FFFD. UTF-16 input is passed
// through unit by unit (lone surrogates stay, as Windows keeps them); an odd
// trailing byte becomes U+FFFD.
DecodedText DecodeTextFile(std::string_view bytes);

// CP949 (Unified Hangul Code, a superset of EUC-KR); invalid or truncated
// sequences become U+FFFD.
std::u16string DecodeCp949(std::string_view bytes);

}  // namespace platform
