#include "control/data/raw_text_filter.h"

#include <algorithm>
#include <cstring>
#include <functional>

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

struct RawTextFilter::Searcher {
  explicit Searcher(const std::string& pattern, const std::array<unsigned char, 256>& lower)
      : search(pattern.data(), pattern.data() + pattern.size(), Hash{&lower}, Equal{&lower}) {}
  struct Hash {
    const std::array<unsigned char, 256>* lower;
    std::size_t operator()(char c) const { return (*lower)[static_cast<unsigned char>(c)]; }
  };
  struct Equal {
    const std::array<unsigned char, 256>* lower;
    bool operator()(char a, char b) const {
      return (*lower)[static_cast<unsigned char>(a)] == (*lower)[static_cast<unsigned char>(b)];
    }
  };
  std::boyer_moore_horspool_searcher<const char*, Hash, Equal> search;
};

RawTextFilter::RawTextFilter(const QString& text, Qt::CaseSensitivity cs, DataEncoding encoding) {
  for (int c = 0; c < 256; ++c)
    m_lower[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (text.isEmpty()) return;
  m_fold = cs == Qt::CaseInsensitive;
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
    m_searcher = std::make_unique<Searcher>(m_pattern, m_lower);
  }
  m_usable = true;
}

RawTextFilter::~RawTextFilter() = default;

bool RawTextFilter::contains(const char* bytes, std::size_t size, const std::string& pattern) const {
  return memmem(bytes, size, pattern.data(), pattern.size()) != nullptr;
}

bool RawTextFilter::mayContain(const char* bytes, std::size_t size) const {
  if (!m_usable) return true;
  if (!m_fold) return contains(bytes, size, m_pattern);
  if (m_searcher->search(bytes, bytes + size).first != bytes + size) return true;
  for (const std::string& other : m_foldsOnto)
    if (contains(bytes, size, other)) return true;
  return false;
}

}  // namespace control
