#include "platform/text_decoding.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

#include "platform/utf.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// One converter per thread: iconv_open is far slower than decoding a small
// file, and an iconv_t must not be shared between threads.
class Cp949Converter {
 public:
  Cp949Converter() : m_cd(::iconv_open("UTF-16LE", "CP949")) {}
  ~Cp949Converter() {
    if (valid()) ::iconv_close(m_cd);
  }
  Cp949Converter(const Cp949Converter&) = delete;
  Cp949Converter& operator=(const Cp949Converter&) = delete;

  bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return m_cd; }

 private:
  iconv_t m_cd;
};

Cp949Converter& ThreadCp949Converter() {
  thread_local Cp949Converter converter;
  return converter;
}

void AppendUtf16Le(std::u16string& out, const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const auto lo = static_cast<uint8_t>(bytes[i]);
    const auto hi = static_cast<uint8_t>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
}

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

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::u16string DecodeCp949(std::string_view bytes) {
  Cp949Converter& converter = ThreadCp949Converter();
  if (!converter.valid()) return DecodeAsciiOnly(bytes);
  iconv_t cd = converter.handle();
  // A previous call may have stopped mid-sequence; start from the initial state.
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);

  std::u16string out;
  out.reserve(bytes.size());  // CP949 never yields more units than bytes
  std::array<char, 8192> chunk;
  char* in = const_cast<char*>(bytes.data());  // iconv's signature, not written
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    const char* const inBefore = in;
    const std::size_t result = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    AppendUtf16Le(out, chunk.data(), static_cast<std::size_t>(outPtr - chunk.data()));
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG && (in != inBefore || outPtr != chunk.data())) continue;
    // EILSEQ (no such character) or EINVAL (truncated at the end): replace the
    // first byte only, so that a stray lead byte does not take the next
    // character with it, and continue from a clean state.
    out.push_back(kReplacement);
    ++in;
    --inLeft;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

DecodedText DecodeTextFile(std::string_view bytes) {
  DecodedText decoded;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    decoded.encoding = TextEncoding::Utf8Bom;
    decoded.text = Utf8ToUtf16(bytes.substr(3));
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    decoded.encoding = TextEncoding::Utf16LeBom;
    decoded.text = DecodeUtf16(bytes.substr(2), false);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    decoded.encoding = TextEncoding::Utf16BeBom;
    decoded.text = DecodeUtf16(bytes.substr(2), true);
  } else if (IsValidUtf8(bytes)) {
    decoded.encoding = TextEncoding::Utf8;
    decoded.text = Utf8ToUtf16(bytes);
  } else {
    decoded.encoding = TextEncoding::Cp949;
    decoded.text = DecodeCp949(bytes);
  }
  return decoded;
}

}  // namespace platform
