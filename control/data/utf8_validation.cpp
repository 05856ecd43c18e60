#include "control/data/utf8_validation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define REPORTS_UTF8_X86 1
#endif

namespace control {

namespace {

// Length of the well-formed sequence at p (1..4), 0 when ill-formed, -1 when
// it is cut by end but could still be completed.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = p[0];
  int length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlongs
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // <= U+10FFFF
  } else {
    return 0;
  }
  for (int k = 1; k < length; ++k) {
    if (p + k >= end) return -1;
    const unsigned char b = p[k];
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
  }
  return length;
}

#ifdef REPORTS_UTF8_X86
// Error classes of a pair of bytes, looked up by the first byte's high and
// low nibble and the second byte's high nibble; a pair is wrong when all
// three lookups share a bit.
constexpr std::uint8_t kTooShort = 1 << 0;   // a lead not followed by a continuation
constexpr std::uint8_t kTooLong = 1 << 1;    // a continuation after ASCII
constexpr std::uint8_t kOverlong3 = 1 << 2;
constexpr std::uint8_t kTooLarge = 1 << 3;
constexpr std::uint8_t kSurrogate = 1 << 4;
constexpr std::uint8_t kOverlong2 = 1 << 5;
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;
constexpr std::uint8_t kTwoConts = 1 << 7;   // two continuations in a row (checked below)
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("avx2"))) inline __m256i Table(const std::uint8_t (&t)[16]) {
  const __m128i lane = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
  return _mm256_broadcastsi128_si256(lane);
}

// The 32 bytes ending `n` bytes before the end of `input`, i.e. each byte's
// predecessor at distance n, taken across the previous block.
template <int n>
__attribute__((target("avx2"))) inline __m256i Previous(__m256i input, __m256i previous) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__attribute__((target("avx2"))) inline __m256i HighNibbles(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Non-zero bytes where a problem was found.
__attribute__((target("avx2"))) __m256i CheckBlock(__m256i input, __m256i previous) {
  static constexpr std::uint8_t kByte1High[16] = {
      kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
      kTwoConts, kTwoConts, kTwoConts, kTwoConts,
      kTooShort | kOverlong2,
      kTooShort,
      kTooShort | kOverlong3 | kSurrogate,
      kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
  static constexpr std::uint8_t kByte1Low[16] = {
      kCarry | kOverlong3 | kOverlong2 | kOverlong4,
      kCarry | kOverlong2,
      kCarry,
      kCarry,
      kCarry | kTooLarge,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
      kCarry | kTooLarge | kTooLarge1000,
      kCarry | kTooLarge | kTooLarge1000};
  static constexpr std::uint8_t kByte2High[16] = {
      kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
      kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
      kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
      kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
      kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
      kTooShort, kTooShort, kTooShort, kTooShort};

  const __m256i prev1 = Previous<1>(input, previous);
  const __m256i byte1High = _mm256_shuffle_epi8(Table(kByte1High), HighNibbles(prev1));
  const __m256i byte1Low = _mm256_shuffle_epi8(Table(kByte1Low), _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
  const __m256i byte2High = _mm256_shuffle_epi8(Table(kByte2High), HighNibbles(input));
  const __m256i special = _mm256_and_si256(_mm256_and_si256(byte1High, byte1Low), byte2High);

  // Third and fourth bytes of 3- and 4-byte sequences must be continuations.
  const __m256i prev2 = Previous<2>(input, previous);
  const __m256i prev3 = Previous<3>(input, previous);
  const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(char(0xE0 - 0x80)));
  const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(char(0xF0 - 0x80)));
  const __m256i must23 = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
  return _mm256_xor_si256(must23, special);
}

// Whether the block ends inside a sequence that the next block must finish.
__attribute__((target("avx2"))) bool EndsIncomplete(__m256i input) {
  alignas(32) static constexpr std::uint8_t kMax[32] = {
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      0xF0 - 1, 0xE0 - 1, 0xC0 - 1};
  const __m256i over = _mm256_subs_epu8(input, _mm256_load_si256(reinterpret_cast<const __m256i*>(kMax)));
  return !_mm256_testz_si256(over, over);
}

__attribute__((target("avx2"))) inline void Step(__m256i input, __m256i& previous, __m256i& error,
                                                bool& incomplete) {
  if (_mm256_movemask_epi8(input) == 0) {
    // ASCII: fine, unless the previous block left a sequence open.
    if (incomplete) error = _mm256_set1_epi8(1);
    incomplete = false;
  } else {
    error = _mm256_or_si256(error, CheckBlock(input, previous));
    incomplete = EndsIncomplete(input);
  }
  previous = input;
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

Utf8Validation::Utf8Validation() {
#ifdef REPORTS_UTF8_X86
  m_useAvx2 = HasAvx2();
#endif
}

std::size_t IncompleteUtf8TailLength(const char* first, const char* last) {
  const auto begin = reinterpret_cast<const unsigned char*>(first);
  const auto end = reinterpret_cast<const unsigned char*>(last);
  for (std::size_t k = 1; k <= 3 && k <= static_cast<std::size_t>(end - begin); ++k) {
    const unsigned char lead = end[-static_cast<std::ptrdiff_t>(k)];
    if (lead >= 0x80 && lead <= 0xBF) continue;  // a continuation byte
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (k >= need) return 0;
    if (k >= 2) {
      const unsigned char second = end[1 - static_cast<std::ptrdiff_t>(k)];
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
          (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
      }
    }
    return k;
  }
  return 0;
}

const char* Utf8Validation::feed(const char* begin, const char* end, bool final) {
  if (!m_valid) return end;
#ifdef REPORTS_UTF8_X86
  if (m_useAvx2) return feedAvx2(begin, end, final);
#endif
  return feedScalar(begin, end, final);
}

const char* Utf8Validation::feedScalar(const char* begin, const char* end, bool final) {
  auto p = reinterpret_cast<const unsigned char*>(begin);
  const auto e = reinterpret_cast<const unsigned char*>(end);
  while (m_valid && p < e) {
    // Plain ASCII runs, eight bytes at a time.
    while (e - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ULL) break;
      p += 8;
    }
    while (p < e && *p < 0x80) ++p;
    if (p >= e) break;
    const int length = SequenceLength(p, e);
    if (length > 0) {
      p += length;
    } else if (length < 0 && !final) {
      break;  // completed by the next chunk
    } else {
      m_valid = false;
    }
  }
  return reinterpret_cast<const char*>(p);
}

#ifdef REPORTS_UTF8_X86
__attribute__((target("avx2"))) const char* Utf8Validation::feedAvx2(const char* begin, const char* end,
                                                                   bool final) {
  __m256i previous = _mm256_load_si256(reinterpret_cast<const __m256i*>(m_previous));
  __m256i error = _mm256_setzero_si256();
  bool incomplete = m_previousIncomplete;
  const char* p = begin;
  while (end - p >= 32) {
    Step(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), previous, error, incomplete);
    p += 32;
    // Look at the error now and then, not at every step.
    if ((reinterpret_cast<std::uintptr_t>(p) & 4095) < 32 && !_mm256_testz_si256(error, error)) break;
  }
  if (final && _mm256_testz_si256(error, error)) {
    // The rest, padded with zeros: an open sequence then meets ASCII and fails.
    alignas(32) unsigned char last[32] = {};
    std::memcpy(last, p, static_cast<std::size_t>(end - p));
    Step(_mm256_load_si256(reinterpret_cast<const __m256i*>(last)), previous, error, incomplete);
    p = end;
  }
  if (!_mm256_testz_si256(error, error)) m_valid = false;
  _mm256_store_si256(reinterpret_cast<__m256i*>(m_previous), previous);
  m_previousIncomplete = incomplete;
  return m_valid ? p : end;
}
#else
const char* Utf8Validation::feedAvx2(const char* begin, const char* end, bool final) {
  return feedScalar(begin, end, final);
}
#endif

}  // namespace control
