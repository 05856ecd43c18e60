#pragma once
// Decoding of text files written by Windows tools: language packs, Console.ini,
// the machine store. A BOM decides (UTF-8, UTF-16 LE, UTF-16 BE); without one,
// valid UTF-8 is read as UTF-8 and anything else as CP949, the ANSI code page
// of Korean Windows.

#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8, Cp949 };

struct DecodedText {
  std::u16string text;  // without the BOM
  TextEncoding encoding = TextEncoding::Utf8;
};

// Never fails: undecodable input becomes U+FFFD. UTF-16 input is passed
// through unit by unit (lone surrogates stay, as Windows keeps them); an odd
// trailing byte becomes U+FFFD.
DecodedText DecodeTextFile(std::string_view bytes);

// CP949 (Unified Hangul Code, a superset of EUC-KR); invalid or truncated
// sequences become U+FFFD.
std::u16string DecodeCp949(std::string_view bytes);

}  // namespace platform
