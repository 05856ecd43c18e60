#pragma once
// CP949 (Unified Hangul Code) through the C library's iconv: the ANSI code
// page of Korean Windows, in which older console versions wrote their files.

#include <QString>

#include <string>

namespace control {

// Ill-formed or truncated sequences become U+FFFD.
QString DecodeCp949(const char* bytes, std::size_t size);
// Empty when a character has no CP949 form (or iconv lacks CP949).
std::string EncodeCp949(const QString& text);

}  // namespace control
