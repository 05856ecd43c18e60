#pragma once
// Distinct texts of one data column, each kept once, named by a small id.
// Texts live back to back in one character array and are found through an
// open-addressing table of ids: a million distinct names cost their
// characters plus about 16 bytes each, not a heap object apiece.

#include <QStringView>
#include <vector>

namespace report {

class TextPool {
 public:
  TextPool();
  // The id of `text`, adding it when new. Ids count up from 0.
  quint32 intern(QStringView text);
  QStringView text(quint32 id) const {
    if (id >= size()) return {};
    return QStringView(m_chars.data() + m_begin[id], static_cast<qsizetype>(m_begin[id + 1] - m_begin[id]));
  }
  quint32 size() const { return static_cast<quint32>(m_begin.size() - 1); }

 private:
  void grow();
  std::vector<char16_t> m_chars;
  std::vector<quint32> m_begin;  // start of text id in m_chars; one more entry marks the end
  std::vector<quint32> m_slots;  // id + 1, or 0 for an empty slot; size is a power of two
};

// Report order of texts: ignoring letter case first, then exactly, so that
// the order is total. Plain ASCII letters are folded directly; other
// characters through Unicode case folding.
int CompareTextsForSort(QStringView a, QStringView b);

}  // namespace report
