#include "control/report/text_pool.h"

#include <QHashFunctions>
#include <algorithm>

namespace report {

TextPool::TextPool() : m_begin{0}, m_slots(1024, 0) {}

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

quint32 TextPool::intern(QStringView text) {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t slot = qHash(text) & mask;
  while (m_slots[slot] != 0) {
    const quint32 id = m_slots[slot] - 1;
    if (this->text(id) == text) return id;
    slot = (slot + 1) & mask;
  }
  const quint32 id = size();
  m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
  m_begin.push_back(static_cast<quint32>(m_chars.size()));
  m_slots[slot] = id + 1;
  // Keep the table at most half full so probes stay short.
  if (static_cast<std::size_t>(size()) * 2 > m_slots.size()) grow();
  return id;
}

void TextPool::grow() {
  std::vector<quint32> table(m_slots.size() * 2, 0);
  const std::size_t mask = table.size() - 1;
  for (quint32 id = 0; id < size(); ++id) {
    std::size_t slot = qHash(text(id)) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = id + 1;
  }
  m_slots.swap(table);
}

}  // namespace report
