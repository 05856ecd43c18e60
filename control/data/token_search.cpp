/*
 * Finds a byte token in a buffer, optionally only at starts that are a whole number of units from
 * an origin. A candidate start is screened on two bytes, the first and the one ChooseSecondByte
 * picks, before a full memcmp. On x86 the screen tests 32 or 16 starts at once with AVX2 or SSE2,
 * chosen once at startup. Each wide routine hands its tail to the next narrower one.
 */
#include "control/data/token_search.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define REPORTS_TOKEN_SEARCH_X86 1
#endif

namespace control {

namespace {

// The second byte to test: the last one that differs from the first and is
// not zero (UTF-16 tokens are half zeros, which text is full of).
std::size_t ChooseSecondByte(const std::string& token) {
  // For example, the six bytes "k\0e\0y\0" give 4, the 'y', because the zeros and any byte equal
  // to 'k' are skipped.
  for (std::size_t j = token.size(); j-- > 1;) {
    if (token[j] != token[0] && token[j] != '\0') return j;
  }
  // This is the fallback when no byte qualifies. For a one-byte token it is 0, so the screen tests
  // the first byte twice.
  return token.size() - 1;
}

inline bool MatchesAt(const char* p, const std::string& token) {
  return std::memcmp(p, token.data(), token.size()) == 0;
}

// Scalar search from `p` for starts up to and including `last`.
const char* FindScalar(const char* p, const char* last, const std::string& token,
                       std::size_t second) {
  const char first = token[0];
  const char other = token[second];
  while (p <= last) {
    // The length last - p + 1 lets memchr reach a start at last itself.
    p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
    if (p == nullptr) return nullptr;
    if (p[second] == other && MatchesAt(p, token)) return p;
    ++p;
  }
  return nullptr;
}

#ifdef REPORTS_TOKEN_SEARCH_X86
const char* FindSse2(const char* p, const char* last, const std::string& token,
                     std::size_t second) {
  const __m128i first = _mm_set1_epi8(token[0]);
  const __m128i other = _mm_set1_epi8(token[second]);
  // Loads at p + second reach p + second + 15 <= last + second + ... <= end - 1.
  while (p + 15 <= last) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + second));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, other))));
    while (mask != 0) {
      const char* candidate = p + __builtin_ctz(mask);
      if (MatchesAt(candidate, token)) return candidate;
      mask &= mask - 1;
    }
    p += 16;
  }
  // Fewer than 16 starts remain, and the scalar loop covers them.
  return FindScalar(p, last, token, second);
}

__attribute__((target("avx2"))) const char* FindAvx2(const char* p, const char* last,
                                                     const std::string& token,
                                                     std::size_t second) {
  const __m256i first = _mm256_set1_epi8(token[0]);
  const __m256i other = _mm256_set1_epi8(token[second]);
  // With p + 31 <= last, the second load ends at most at last + second, which is end - 1 or less.
  while (p + 31 <= last) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + second));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, other))));
    while (mask != 0) {
      const char* candidate = p + __builtin_ctz(mask);
      if (MatchesAt(candidate, token)) return candidate;
      mask &= mask - 1;
    }
    p += 32;
  }
  return FindSse2(p, last, token, second);
}

using FindFunction = const char* (*)(const char*, const char*, const std::string&, std::size_t);

FindFunction ChooseFind() {
  // This call must come before __builtin_cpu_supports because ChooseFind runs during static
  // initialization.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? FindAvx2 : FindSse2;
}

const FindFunction kFind = ChooseFind();
#endif

}  // namespace

TokenSearch::TokenSearch(std::string token, std::size_t unit, const char* origin)
    : m_token(std::move(token)), m_unit(unit == 0 ? 1 : unit), m_origin(origin) {
  if (!m_token.empty()) m_second = ChooseSecondByte(m_token);
}

const char* TokenSearch::findAnyAlignment(const char* from, const char* end) const {
  // An empty token, or a buffer shorter than the token, gives null.
  if (m_token.empty() || end - from < static_cast<std::ptrdiff_t>(m_token.size())) return nullptr;
  const char* last = end - m_token.size();
  if (m_token.size() == 1) {
    return static_cast<const char*>(
        std::memchr(from, m_token[0], static_cast<std::size_t>(last - from) + 1));
  }
#ifdef REPORTS_TOKEN_SEARCH_X86
  return kFind(from, last, m_token, m_second);
#else
  return FindScalar(from, last, m_token, m_second);
#endif
}

const char* TokenSearch::find(const char* from, const char* end) const {
  while (true) {
    const char* hit = findAnyAlignment(from, end);
    // For example, with unit 2, a hit 3 bytes past the origin is misaligned, so the search resumes
    // one byte later.
    if (hit == nullptr || m_unit == 1 || (hit - m_origin) % static_cast<std::ptrdiff_t>(m_unit) == 0) {
      return hit;
    }
    // Resuming at hit + 1 rather than hit + unit still finds an aligned match that overlaps the
    // misaligned one.
    from = hit + 1;
  }
}

}  // namespace control
