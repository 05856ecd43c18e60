#include "control/report/text_pool.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace report {

namespace {

// Characters per ordinary block (128 KB); a longer text gets a block of its own.
constexpr std::size_t kBlockUnits = std::size_t(1) << 16;

// One character as CompareTextsForSort compares it.
inline int Folded(char16_t c) {
  if (c < 128) return (c >= u'A' && c <= u'Z') ? c + 32 : c;
  return QChar::toCaseFolded(c);
}

// The folded character at `depth`, or -1 past the end: a prefix sorts first.
inline int FoldedAt(QStringView text, qsizetype depth) {
  return depth < text.size() ? Folded(text[depth].unicode()) : -1;
}

// A fast hash of the characters, seeded per process like QHash so that no
// data file can be made to collide on purpose. Eight bytes at a time: this
// runs once per record and column while the file is indexed.
inline std::size_t HashText(QStringView text) {
  std::uint64_t h = (0x9E3779B97F4A7C15ull ^ static_cast<std::size_t>(QHashSeed::globalSeed())) + static_cast<std::uint64_t>(text.size());
  const char16_t* p = text.utf16();
  qsizetype n = text.size();
  for (; n >= 4; p += 4, n -= 4) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  for (; n > 0; ++p, --n) h = (h ^ *p) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

}  // namespace

TextPool::TextPool() : m_slots(1024, 0) {}

int CompareTextsForSort(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < common; ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    if (x < 128 && y < 128) {
      if (x >= u'A' && x <= u'Z') x += 32;
      if (y >= u'A' && y <= u'Z') y += 32;
    } else {
      x = QChar::toCaseFolded(x);
      y = QChar::toCaseFolded(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);  // equal but for case: exact order decides
}

const char16_t* TextPool::store(QStringView text) {
  const auto units = static_cast<std::size_t>(text.size());
  char16_t* at = nullptr;
  if (units > kBlockUnits / 4) {
    // A long text gets its own block, inserted before the current one so
    // that the current block's free room stays usable.
    auto own = std::make_unique<char16_t[]>(units);
    at = own.get();
    m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(own));
  } else {
    if (m_blocks.empty() || m_blockUsed + units > kBlockUnits) {
      m_blocks.push_back(std::make_unique<char16_t[]>(kBlockUnits));
      m_blockUsed = 0;
    }
    at = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += units;
  }
  if (units > 0) std::memcpy(at, text.utf16(), units * sizeof(char16_t));
  return at;
}

quint32 TextPool::intern(QStringView text) {
  if (m_slots.empty()) rebuildLookup(std::max<std::size_t>(1024, std::bit_ceil(std::size_t(size()) * 2 + 2)));
  const std::size_t mask = m_slots.size() - 1;
  std::size_t slot = HashText(text) & mask;
  while (m_slots[slot] != 0) {
    const quint32 id = m_slots[slot] - 1;
    if (this->text(id) == text) return id;
    slot = (slot + 1) & mask;
  }
  const quint32 id = size();
  m_start.push_back(store(text));
  m_length.push_back(static_cast<quint32>(text.size()));
  m_slots[slot] = id + 1;
  // Keep the table at most half full so probes stay short.
  if (static_cast<std::size_t>(size()) * 2 > m_slots.size()) rebuildLookup(m_slots.size() * 2);
  return id;
}

void TextPool::dropLookup() { std::vector<quint32>().swap(m_slots); }

void TextPool::rebuildLookup(std::size_t slotCount) {
  std::vector<quint32> table(slotCount, 0);
  const std::size_t mask = table.size() - 1;
  for (quint32 id = 0; id < size(); ++id) {
    std::size_t slot = HashText(text(id)) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = id + 1;
  }
  m_slots.swap(table);
}

namespace {

constexpr qsizetype kKeyChars = 2;  // folded characters per sort key, 16 bits each

bool HasZeroChar(quint32 key) {
  for (int k = 0; k < kKeyChars; ++k, key >>= 16)
    if ((key & 0xFFFF) == 0) return true;
  return false;
}

}  // namespace

std::vector<quint32> IdsInSortOrder(const TextPool& texts) {
  std::vector<quint32> ids(texts.size());
  std::iota(ids.begin(), ids.end(), 0u);
  // CompareTextsForSort for texts whose first `depth` folded characters agree.
  auto lessFrom = [&](qsizetype depth) {
    return [&texts, depth](quint32 a, quint32 b) {
      const QStringView x = texts.text(a), y = texts.text(b);
      for (qsizetype i = depth;; ++i) {
        const int fx = FoldedAt(x, i), fy = FoldedAt(y, i);
        if (fx != fy) return fx < fy;
        if (fx < 0) return x.compare(y) < 0;
      }
    };
  };
  // The folded characters at depth and depth + 1 of each id, side by side
  // with the ids: partitioning then reads one array in order instead of
  // every text once per character. An ended text reads as 0 there, as a
  // NUL character does; ranges where that happens are left to lessFrom.
  std::vector<quint32> keys(ids.size());
  auto refresh = [&](std::size_t begin, std::size_t end, qsizetype depth) {
    constexpr std::size_t kAhead = 12;  // texts are scattered: ask for them early
    for (std::size_t i = begin; i < end; ++i) {
      if (i + kAhead < end) __builtin_prefetch(texts.text(ids[i + kAhead]).utf16() + depth);
      const QStringView text = texts.text(ids[i]);
      quint32 key = 0;
      for (qsizetype k = 0; k < kKeyChars; ++k)
        key = (key << 16) | static_cast<quint32>(std::max(FoldedAt(text, depth + k), 0));
      keys[i] = key;
    }
  };
  auto swapAt = [&](std::size_t x, std::size_t y) {
    std::swap(ids[x], ids[y]);
    std::swap(keys[x], keys[y]);
  };
  struct Range {
    std::size_t begin, end;
    qsizetype depth;    // every id in the range agrees on this many folded characters
    bool keysCurrent;   // keys hold the characters at depth
  };
  // An explicit stack, so that no input can make the recursion deep.
  std::vector<Range> pending{{0, ids.size(), 0, false}};
  while (!pending.empty()) {
    const Range range = pending.back();
    pending.pop_back();
    const auto first = ids.begin() + static_cast<std::ptrdiff_t>(range.begin);
    const auto last = ids.begin() + static_cast<std::ptrdiff_t>(range.end);
    if (range.end - range.begin < 24) {
      std::sort(first, last, lessFrom(range.depth));
      continue;
    }
    if (!range.keysCurrent) refresh(range.begin, range.end, range.depth);
    // Median of three for the pivot.
    const quint32 a = keys[range.begin], b = keys[range.begin + (range.end - range.begin) / 2],
                  c = keys[range.end - 1];
    const quint32 pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
    // Three-way partition: [begin, lt) below, [lt, gt) equal, [gt, end) above.
    std::size_t lt = range.begin, i = range.begin, gt = range.end;
    while (i < gt) {
      const quint32 x = keys[i];
      if (x < pivot) swapAt(lt++, i++);
      else if (x > pivot) swapAt(i, --gt);
      else ++i;
    }
    Range parts[3];
    int partCount = 0;
    if (lt - range.begin > 1) parts[partCount++] = {range.begin, lt, range.depth, true};
    if (range.end - gt > 1) parts[partCount++] = {gt, range.end, range.depth, true};
    if (gt - lt > 1) {
      if (HasZeroChar(pivot)) {
        // Ends (or NULs) within these two characters.
        std::sort(ids.begin() + static_cast<std::ptrdiff_t>(lt), ids.begin() + static_cast<std::ptrdiff_t>(gt),
                  lessFrom(range.depth));
      } else {
        parts[partCount++] = {lt, gt, range.depth + kKeyChars, false};
      }
    }
    // The largest part waits longest: smaller ones are done first, which
    // keeps the stack short whatever the data.
    std::sort(parts, parts + partCount,
              [](const Range& x, const Range& y) { return x.end - x.begin > y.end - y.begin; });
    pending.insert(pending.end(), parts, parts + partCount);
  }
  return ids;
}

}  // namespace report
