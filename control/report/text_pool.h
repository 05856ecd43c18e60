#pragma once
// Distinct texts of one data column, each kept once, named by a small id.
// Texts live back to back in blocks of characters and are found through an
// open-addressing table of ids: a million distinct names cost their
// characters plus about 20 bytes each, not a heap object apiece. Blocks are
// never moved, so growing the pool never holds two copies of its texts.

#include <QStringView>
#include <memory>
#include <vector>

namespace report {

class TextPool {
 public:
  TextPool();
  // The id of `text`, adding it when new. Ids count up from 0.
  quint32 intern(QStringView text);
  QStringView text(quint32 id) const {
    if (id >= size()) return {};
    return QStringView(m_start[id], static_cast<qsizetype>(m_length[id]));
  }
  quint32 size() const { return static_cast<quint32>(m_start.size()); }
  // Frees the lookup table once every text is in (the ids and texts stay);
  // a later intern() builds it again.
  void dropLookup();

 private:
  const char16_t* store(QStringView text);
  void rebuildLookup(std::size_t slotCount);
  std::vector<std::unique_ptr<char16_t[]>> m_blocks;
  std::size_t m_blockUsed = 0;  // units used in the last ordinary block
  std::vector<const char16_t*> m_start;  // per id
  std::vector<quint32> m_length;         // per id
  std::vector<quint32> m_slots;  // id + 1, or 0 for an empty slot; size is a power of two
};

// Report order of texts: ignoring letter case first, then exactly, so that
// the order is total. Plain ASCII letters are folded directly; other
// characters through Unicode case folding.
int CompareTextsForSort(QStringView a, QStringView b);

// Every id of the pool, in the order of CompareTextsForSort. Sorts by one
// folded character at a time (multikey quicksort), so the long prefixes
// that names share (Trojan.Win32.Agent.…) are not compared again and again.
std::vector<quint32> IdsInSortOrder(const TextPool& texts);

}  // namespace report
