#pragma once
// The file's encoding at the level of single fields: BOM detection, tokens
// encoded the way the file is, line-break units, and decoding one field.

#include "control/data/data_file.h"

#include <QString>

#include <cstddef>
#include <string>

namespace control {

// Encoding told by a BOM at the start; Utf8 when there is none (the caller
// decides between Utf8 and Cp949 after validating). *bomBytes gets 0, 2 or 3.
DataEncoding DetectBom(const char* bytes, std::size_t size, std::size_t* bomBytes);

inline std::size_t UnitBytes(DataEncoding e) {
  return (e == DataEncoding::Utf16LeBom || e == DataEncoding::Utf16BeBom) ? 2 : 1;
}

// `text` as the file would hold it. Cp949 characters that CP949 cannot hold
// give an empty result (such a token can never match).
std::string EncodeInFile(const QString& text, DataEncoding encoding);

// True when the unit at p is CR or LF (p must hold UnitBytes() bytes).
bool IsLineBreakUnit(const char* p, DataEncoding encoding);

// Decodes [p, p + size). Ill-formed input becomes U+FFFD, never an error.
QString DecodeField(const char* p, std::size_t size, DataEncoding encoding);

// How many of the field's first bytes make up at most `maxBytes` without
// half a character (all of them when the field is no longer).
std::size_t WholeCharacterPrefix(const char* p, std::size_t size, std::size_t maxBytes, DataEncoding encoding);

// Copies the field into `buffer` as ASCII for number and date parsing;
// returns the length, or -1 when it is longer than `capacity` or holds
// anything but ASCII.
int FieldToAscii(const char* p, std::size_t size, DataEncoding encoding, char* buffer,
                 int capacity);

}  // namespace control
