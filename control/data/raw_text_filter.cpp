#include "control/data/raw_text_filter.h"

#include <algorithm>
#include <cstring>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "control/data/field_text.h"

namespace control {
namespace {

// Characters that cannot differ in case from anything else: a text made of
// them and of ASCII can be looked for in the bytes, case ignored or not.
bool IsCaseless(char32_t c) {
  if (c < 0x80) return true;
  return (c >= 0xAC00 && c <= 0xD7A3)     // Hangul syllables
         || (c >= 0x1100 && c <= 0x11FF)  // Hangul jamo
         || (c >= 0x3130 && c <= 0x318F)  // Hangul compatibility jamo
         || (c >= 0x4E00 && c <= 0x9FFF)  // CJK ideographs
         || (c >= 0x3000 && c <= 0x303F)  // CJK punctuation
         || (c >= 0x2000 && c <= 0x206F)  // general punctuation (the ellipsis...)
         || (c >= 0xFF01 && c <= 0xFF20);  // full-width digits and signs
}

}  // namespace

RawTextFilter::RawTextFilter(const QString& text, Qt::CaseSensitivity cs, DataEncoding encoding) {
  for (int c = 0; c < 256; ++c)
    m_lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (text.isEmpty()) return;
  m_fold = cs == Qt::CaseInsensitive;
  // Matching case, the "folded" search compares bytes as they are.
  if (!m_fold)
    for (int c = 0; c < 256; ++c) m_lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
  bool foldsK = false, foldsS = false;
  for (const char32_t c : text.toUcs4()) {
    // Decoding turns broken bytes into U+FFFD, which no byte pattern finds.
    if (c == 0xFFFD) return;
    if (m_fold && !IsCaseless(c)) return;
    if (c == U'k' || c == U'K') foldsK = true;
    if (c == U's' || c == U'S') foldsS = true;
  }
  m_pattern = EncodeInFile(text, encoding);
  if (m_pattern.empty()) return;  // not in the file's encoding
  if (m_fold) {
    for (char& c : m_pattern) c = static_cast<char>(m_lower[static_cast<unsigned char>(c)]);
    if (foldsK) m_foldsOnto.push_back(EncodeInFile(QString(QChar(0x212A)), encoding));
    if (foldsS) m_foldsOnto.push_back(EncodeInFile(QString(QChar(0x017F)), encoding));
    std::erase_if(m_foldsOnto, [](const std::string& bytes) { return bytes.empty(); });
  }
  m_usable = true;
}

RawTextFilter::~RawTextFilter() = default;

const char* RawTextFilter::findFolded(const char* from, const char* end) const {
  const std::size_t n = m_pattern.size();
  const auto* text = reinterpret_cast<const unsigned char*>(from);
  const auto size = static_cast<std::size_t>(end - from);
  const auto* pattern = reinterpret_cast<const unsigned char*>(m_pattern.data());
  if (size < n) return nullptr;
  auto matchesAt = [&](std::size_t at) {
    for (std::size_t k = 0; k < n; ++k)
      if (m_lower[text[at + k]] != pattern[k]) return false;
    return true;
  };
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen places a step: those whose first and last bytes match (a letter
  // in either case, by setting its case bit) are compared in full.
  const auto isLetter = [](unsigned char c) { return c >= 'a' && c <= 'z'; };
  const __m128i first = _mm_set1_epi8(static_cast<char>(pattern[0]));
  const __m128i last = _mm_set1_epi8(static_cast<char>(pattern[n - 1]));
  const __m128i foldFirst = _mm_set1_epi8(isLetter(pattern[0]) ? 0x20 : 0);
  const __m128i foldLast = _mm_set1_epi8(isLetter(pattern[n - 1]) ? 0x20 : 0);
  for (; at + n - 1 + 16 <= size; at += 16) {
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), foldFirst);
    const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + n - 1)), foldLast);
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    while (mask != 0) {
      const std::size_t candidate = at + static_cast<std::size_t>(__builtin_ctz(mask));
      if (matchesAt(candidate)) return from + candidate;
      mask &= mask - 1;
    }
  }
#endif
  for (; at + n <= size; ++at)
    if (matchesAt(at)) return from + at;
  return nullptr;
}

bool RawTextFilter::mayContain(const char* bytes, std::size_t size) const {
  if (!m_usable) return true;
  if (findFolded(bytes, bytes + size) != nullptr) return true;
  for (const std::string& other : m_foldsOnto)
    if (memmem(bytes, size, other.data(), other.size()) != nullptr) return true;
  return false;
}

void RawTextFilter::markRange(const DataFile& file, qint64 first, qint64 end, std::uint64_t* bits,
                              const std::atomic<bool>* stop) const {
  const char* const begin = file.recordBegin(first);
  const char* const last = file.recordBegin(end);
  if (begin == nullptr || last == nullptr) return;
  // The text itself through the folding search, then the characters that
  // fold onto its letters as they are.
  auto search = [&](const std::string& pattern, bool folded) {
    qint64 record = first;
    const char* from = begin;
    while (from < last) {
      if (stop && stop->load(std::memory_order_relaxed)) return;
      // In slices, so that a stop is seen soon.
      const char* sliceEnd = std::min(last, from + (std::ptrdiff_t(1) << 22));
      const char* searchEnd = std::min(last, sliceEnd + static_cast<std::ptrdiff_t>(pattern.size()) - 1);
      const char* hit = folded ? findFolded(from, searchEnd)
                               : static_cast<const char*>(memmem(from, static_cast<std::size_t>(searchEnd - from),
                                                                 pattern.data(), pattern.size()));
      if (hit == nullptr || hit >= sliceEnd) {
        from = sliceEnd;
        continue;
      }
      while (record + 1 < end && file.recordBegin(record + 1) <= hit) ++record;
      bits[record >> 6] |= std::uint64_t(1) << (record & 63);
      // The rest of a marked record need not be searched.
      from = record + 1 < end ? file.recordBegin(record + 1) : last;
    }
  };
  search(m_pattern, true);
  for (const std::string& other : m_foldsOnto) search(other, false);
}

void RawTextFilter::markRecords(const DataFile& file, std::vector<std::uint64_t>& records,
                                const std::atomic<bool>* stop) const {
  const qint64 count = file.recordCount();
  records.assign(static_cast<std::size_t>((count + 63) / 64), 0);
  if (!m_usable || count == 0) return;
  // Two halves split on a word of bits, so the threads never share one.
  const qint64 half = std::min(count, (count / 2 + 63) / 64 * 64);
  std::thread second([&] { markRange(file, half, count, records.data(), stop); });
  markRange(file, 0, half, records.data(), stop);
  second.join();
}

}  // namespace control
