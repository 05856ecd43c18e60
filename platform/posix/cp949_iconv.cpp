#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

#include "platform/cp949_converter.h"

namespace platform::detail {
namespace {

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

}  // namespace

bool HaveCp949Converter() { return ThreadCp949Converter().valid(); }

// Where iconv stands after a refusal is not to be trusted: for a lead and
// trail byte pair that CP949 leaves unassigned, glibc moves past the pair
// (at the end of the input, leaving nothing to skip), elsewhere it stops at
// the bad byte.
bool ConvertCp949Strict(std::string_view bytes, std::u16string& out) {
  const iconv_t cd = ThreadCp949Converter().handle();
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // start from the initial state
  std::array<char, 4096> chunk;
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; not written
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t result = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    AppendUtf16Le(out, chunk.data(), static_cast<std::size_t>(outPtr - chunk.data()));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

}  // namespace platform::detail
