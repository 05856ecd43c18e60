#include "platform/text_decoding.h"

#include <cstdint>
#include <cstring>

#include "platform/cp949_converter.h"
#include "platform/utf.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Without a converter (a C library lacking CP949) ASCII still reads right and
// everything else is visibly undecodable.
std::u16string DecodeAsciiOnly(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    out.push_back(b < 0x80 ? static_cast<char16_t>(b) : kReplacement);
  }
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    const auto b1 = static_cast<uint8_t>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  if (i < bytes.size()) out.push_back(kReplacement);
  return out;
}

bool IsAscii(char c) { return static_cast<uint8_t>(c) < 0x80; }

// A CP949 trail byte may be an ASCII letter (0x41-0x5A, 0x61-0x7A), never
// anything else below 0x80.
bool MayBeTrailByte(char c) {
  const auto b = static_cast<uint8_t>(c);
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || b >= 0x80;
}

// The end of the run starting at the non-ASCII byte `start`: it takes every
// byte that a double-byte character begun inside it could need, so decoding
// the run alone gives what decoding the whole input would.
std::size_t Cp949RunEnd(std::string_view bytes, std::size_t start) {
  std::size_t i = start;
  while (i < bytes.size() && (!IsAscii(bytes[i]) || (i > start && !IsAscii(bytes[i - 1]) &&
                                                     MayBeTrailByte(bytes[i])))) {
    ++i;
  }
  return i;
}

bool IsLeadByte(char c) {
  const auto b = static_cast<uint8_t>(c);
  return b >= 0x81 && b <= 0xFE;
}

// Converts one run. A run that the code page refuses anywhere is converted
// again one character at a time: every undecodable byte becomes one U+FFFD
// and decoding resumes at the next byte, so a stray lead byte does not take
// the following character with it.
void ConvertCp949Run(std::string_view run, std::u16string& out) {
  const std::size_t before = out.size();
  if (detail::ConvertCp949Strict(run, out)) return;
  out.resize(before);
  std::size_t i = 0;
  while (i < run.size()) {
    const bool pair = IsLeadByte(run[i]) && i + 1 < run.size() && MayBeTrailByte(run[i + 1]);
    const std::size_t length = pair ? 2 : 1;
    const std::size_t mark = out.size();
    if (detail::ConvertCp949Strict(run.substr(i, length), out)) {
      i += length;
    } else {
      out.resize(mark);
      out.push_back(kReplacement);
      ++i;
    }
  }
}

// Multi-byte UTF-8 sequences hold no ASCII byte, and the decoder never takes
// an ASCII byte into an ill-formed sequence; so each run of non-ASCII bytes
// can be checked and decoded on its own while ASCII is copied straight.
std::size_t NonAsciiRunEnd(std::string_view bytes, std::size_t start) {
  std::size_t i = start;
  while (i < bytes.size() && !IsAscii(bytes[i])) ++i;
  return i;
}

// Skips ASCII eight bytes at a time: INI files are mostly ASCII.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t start) {
  std::size_t i = start;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < bytes.size() && IsAscii(bytes[i])) ++i;
  return i;
}

bool IsValidUtf8Text(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (IsAscii(bytes[i])) {
      i = AsciiRunEnd(bytes, i);
      continue;
    }
    const std::size_t end = NonAsciiRunEnd(bytes, i);
    if (!IsValidUtf8(bytes.substr(i, end - i))) return false;
    i = end;
  }
  return true;
}

// ASCII bytes are copied straight; each run that holds other bytes, as far
// as `runEnd` says it reaches, is decoded by `decodeRun`. Neither UTF-8 nor
// CP949 yields more units than bytes.
template <class RunEnd, class DecodeRun>
std::u16string DecodeByRuns(std::string_view bytes, RunEnd runEnd, DecodeRun decodeRun) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (IsAscii(bytes[i])) {
      out.push_back(static_cast<char16_t>(bytes[i]));
      ++i;
      continue;
    }
    const std::size_t end = runEnd(bytes, i);
    decodeRun(bytes.substr(i, end - i), out);
    i = end;
  }
  return out;
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
  return DecodeByRuns(bytes, NonAsciiRunEnd,
                      [](std::string_view run, std::u16string& out) { out += Utf8ToUtf16(run); });
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::u16string DecodeCp949(std::string_view bytes) {
  if (!detail::HaveCp949Converter()) return DecodeAsciiOnly(bytes);
  // The converter costs far more per byte than copying ASCII, and INI files
  // are mostly ASCII: only the runs that hold double-byte characters go
  // through it.
  return DecodeByRuns(bytes, Cp949RunEnd, ConvertCp949Run);
}

TextFormat DetectTextFormat(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return {TextEncoding::Utf8Bom, 3};
  if (StartsWith(bytes, "\xFF\xFE")) return {TextEncoding::Utf16LeBom, 2};
  if (StartsWith(bytes, "\xFE\xFF")) return {TextEncoding::Utf16BeBom, 2};
  if (IsValidUtf8Text(bytes)) return {TextEncoding::Utf8, 0};
  return {TextEncoding::Cp949, 0};
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16LeBom: return DecodeUtf16(bytes, false);
    case TextEncoding::Utf16BeBom: return DecodeUtf16(bytes, true);
    case TextEncoding::Cp949: return DecodeCp949(bytes);
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf8: break;
  }
  return DecodeUtf8Text(bytes);
}

DecodedText DecodeTextFile(std::string_view bytes) {
  const TextFormat format = DetectTextFormat(bytes);
  return {DecodeText(bytes.substr(format.bomBytes), format.encoding), format.encoding};
}

}  // namespace platform
