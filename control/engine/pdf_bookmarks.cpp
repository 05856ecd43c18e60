#include "control/engine/pdf_bookmarks.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>

#include "control/report/report_document.h"
#include "control/report/report_outline.h"

namespace engine {
namespace {

// What is read of the pages' file: the tail, the cross-reference sections
// and three objects; never the pages themselves.
class PdfReader {
 public:
  explicit PdfReader(const QString& path) : m_file(path) {}

  bool open() {
    if (!m_file.open(QIODevice::ReadOnly)) return false;
    m_size = m_file.size();
    const qint64 tailBytes = std::min<qint64>(m_size, 2048);
    const QByteArray tail = read(m_size - tailBytes, tailBytes);
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0 || !tail.mid(start).contains("%%EOF")) return false;
    bool ok = false;
    m_lastXref = tail.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && m_lastXref > 0 && m_lastXref < m_size;
  }

  qint64 size() const { return m_size; }
  qint64 lastXref() const { return m_lastXref; }

  // The trailer of the newest cross-reference section, as text.
  std::optional<QByteArray> trailer() {
    const std::optional<Section> section = sectionAt(m_lastXref);
    if (!section) return std::nullopt;
    return section->trailer;
  }

  // The text between "N 0 obj" and "endobj" of object `number`, in its
  // newest version.
  std::optional<QByteArray> object(int number) {
    for (qint64 at = m_lastXref; at > 0;) {
      const std::optional<Section> section = sectionAt(at);
      if (!section) return std::nullopt;
      for (const Subsection& sub : section->subsections) {
        if (number < sub.first || number >= sub.first + sub.count) continue;
        const QByteArray entry = read(sub.entries + qint64(number - sub.first) * 20, 20);
        if (entry.size() != 20 || entry[17] != 'n') return std::nullopt;
        return objectText(entry.left(10).toLongLong(), number);
      }
      at = Integer(section->trailer, "/Prev").value_or(0);
    }
    return std::nullopt;
  }

  // The value after `key` in a dictionary's text: "12" of "/Size 12", or
  // 12 of "/Root 12 0 R".
  static std::optional<qint64> Integer(const QByteArray& dictionary, const char* key) {
    qsizetype at = KeyAt(dictionary, key);
    if (at < 0) return std::nullopt;
    at += qsizetype(qstrlen(key));
    while (at < dictionary.size() && IsSpace(dictionary[at])) ++at;
    qsizetype end = at;
    while (end < dictionary.size() && dictionary[end] >= '0' && dictionary[end] <= '9') ++end;
    bool ok = false;
    const qint64 value = dictionary.mid(at, end - at).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
  }

  // Where `key` stands as a whole name ("/Pages", not "/PagesX").
  static qsizetype KeyAt(const QByteArray& text, const char* key) {
    const qsizetype length = qsizetype(qstrlen(key));
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1)) {
      const char next = at + length < text.size() ? text[at + length] : ' ';
      if (IsSpace(next) || next == '[' || next == '<' || next == '(' || next == '/') return at;
    }
    return -1;
  }

  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

 private:
  struct Subsection {
    int first = 0;
    int count = 0;
    qint64 entries = 0;  // file offset of the first 20-byte entry
  };
  struct Section {
    std::vector<Subsection> subsections;
    QByteArray trailer;
  };

  QByteArray read(qint64 at, qint64 bytes) {
    if (at < 0 || bytes <= 0 || !m_file.seek(at)) return {};
    return m_file.read(bytes);
  }

  // A classic cross-reference section: subsection headers, their entries
  // (skipped over, not read) and the trailer dictionary.
  std::optional<Section> sectionAt(qint64 at) {
    if (at <= 0 || at >= m_size || !m_file.seek(at)) return std::nullopt;
    if (m_file.readLine().trimmed() != "xref") return std::nullopt;
    Section section;
    while (true) {
      const qint64 lineAt = m_file.pos();
      const QByteArray line = m_file.readLine().trimmed();
      if (line.startsWith("trailer")) {
        const QByteArray rest = read(lineAt, std::min<qint64>(4096, m_size - lineAt));
        const qsizetype open = rest.indexOf("<<"), close = rest.indexOf("startxref");
        if (open < 0) return std::nullopt;
        section.trailer = rest.mid(open, close > open ? close - open : -1);
        return section;
      }
      const QList<QByteArray> parts = line.split(' ');
      bool firstOk = false, countOk = false;
      Subsection sub;
      sub.first = parts.value(0).toInt(&firstOk);
      sub.count = parts.value(1).toInt(&countOk);
      if (parts.size() != 2 || !firstOk || !countOk || sub.first < 0 || sub.count < 0) return std::nullopt;
      sub.entries = m_file.pos();
      if (sub.entries + qint64(sub.count) * 20 > m_size || !m_file.seek(sub.entries + qint64(sub.count) * 20))
        return std::nullopt;
      section.subsections.push_back(sub);
    }
  }

  std::optional<QByteArray> objectText(qint64 at, int number) {
    if (at <= 0 || at >= m_size) return std::nullopt;
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    // Objects other than page content are small; the pages' list grows by
    // about ten bytes a page.
    QByteArray text = read(at, std::min<qint64>(m_size - at, 1 << 16));
    if (!text.startsWith(head)) return std::nullopt;
    qsizetype end = text.indexOf("endobj");
    while (end < 0 && at + text.size() < m_size) {
      text += read(at + text.size(), std::min<qint64>(m_size - at - text.size(), 1 << 20));
      end = text.indexOf("endobj");
    }
    if (end < 0) return std::nullopt;
    // In place: the pages' list is the one large object read.
    text.truncate(end);
    text.remove(0, head.size());
    return text;
  }

  QFile m_file;
  qint64 m_size = 0;
  qint64 m_lastXref = 0;
};

// The object numbers of the pages, in order, from the pages' list
// ("/Kids [6 0 R 13 0 R ...]"), read in place: a list of hundreds of
// thousands of pages makes no object per word.
std::optional<std::vector<int>> PageNumbers(const QByteArray& pages) {
  const qsizetype kids = PdfReader::KeyAt(pages, "/Kids");
  if (kids < 0) return std::nullopt;
  const qsizetype open = pages.indexOf('[', kids), close = pages.indexOf(']', kids);
  if (open < 0 || close < open) return std::nullopt;
  std::vector<int> numbers;
  std::array<qint64, 2> words{};  // number and generation of the reference being read
  int wordCount = 0;
  for (qsizetype at = open + 1; at < close;) {
    const char c = pages[at];
    if (PdfReader::IsSpace(c)) {
      ++at;
    } else if (c >= '0' && c <= '9') {
      qint64 value = 0;
      for (; at < close && pages[at] >= '0' && pages[at] <= '9'; ++at)
        value = std::min<qint64>(value * 10 + (pages[at] - '0'), INT_MAX);
      if (wordCount == 2) return std::nullopt;
      words[static_cast<std::size_t>(wordCount++)] = value;
    } else if (c == 'R' && wordCount == 2) {
      numbers.push_back(static_cast<int>(words[0]));
      wordCount = 0;
      ++at;
    } else {
      return std::nullopt;
    }
  }
  if (wordCount != 0) return std::nullopt;
  return numbers;
}

// A text string as PDF wants it for any script: UTF-16BE with its mark, in hex.
QByteArray TextString(const QString& text) {
  QByteArray bytes("<FEFF");
  for (QChar c : text) bytes += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
  return bytes + '>';
}

// Writes the outline's objects, numbered from `next` on, and remembers where
// each went.
class OutlineWriter {
 public:
  OutlineWriter(QIODevice& out, qint64 base, int next, std::map<int, QByteArray> pageTops, std::vector<int> pageNumbers)
      : m_out(out), m_base(base), m_next(next), m_pageTops(std::move(pageTops)), m_pages(std::move(pageNumbers)) {}

  int reserve() { return m_next++; }

  // Writes `items` below `parent` (every item open); returns how many items
  // show below it, the /Count an open parent carries, and the numbers of the
  // first and last item.
  int add(const std::vector<PdfBookmark>& items, int parent, int* first, int* last) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < items.size(); ++i) numbers.push_back(reserve());
    int shown = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const PdfBookmark& item = items[i];
      QByteArray body = "<<\n/Title " + TextString(item.title) + "\n/Parent " + Ref(parent) + "\n/Dest " +
                        destination(item.page) + '\n';
      if (i > 0) body += "/Prev " + Ref(numbers[i - 1]) + '\n';
      if (i + 1 < items.size()) body += "/Next " + Ref(numbers[i + 1]) + '\n';
      ++shown;
      if (!item.children.empty()) {
        int childFirst = 0, childLast = 0;
        const int below = add(item.children, numbers[i], &childFirst, &childLast);
        body +=
            "/First " + Ref(childFirst) + "\n/Last " + Ref(childLast) + "\n/Count " + QByteArray::number(below) + '\n';
        shown += below;
      }
      if (!write(numbers[i], body + ">>")) return -1;
    }
    if (!numbers.empty()) {
      *first = numbers.front();
      *last = numbers.back();
    }
    return shown;
  }

  bool write(int number, const QByteArray& body) {
    m_offsets[number] = m_base + m_written;
    const QByteArray text = QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    m_written += text.size();
    return m_out.write(text) == text.size();
  }

  qint64 written() const { return m_written; }
  int next() const { return m_next; }
  const std::map<int, qint64>& offsets() const { return m_offsets; }
  static QByteArray Ref(int number) { return QByteArray::number(number) + " 0 R"; }

 private:
  // The top of the page, zoom and left edge as the reader has them.
  QByteArray destination(int page) const {
    const int index = std::clamp<int>(page, 0, static_cast<int>(m_pages.size()) - 1);
    const auto top = m_pageTops.find(index);
    return "[" + Ref(m_pages[static_cast<std::size_t>(index)]) + " /XYZ null " +
           (top != m_pageTops.end() ? top->second : QByteArray("null")) + " null]";
  }

  QIODevice& m_out;
  qint64 m_base = 0;
  qint64 m_written = 0;
  int m_next = 0;
  std::map<int, QByteArray> m_pageTops;  // page index -> top of its media box
  std::vector<int> m_pages;
  std::map<int, qint64> m_offsets;
};

void CollectPages(const std::vector<PdfBookmark>& items, std::vector<int>& pages) {
  for (const PdfBookmark& item : items) {
    pages.push_back(item.page);
    CollectPages(item.children, pages);
  }
}

// The cross-reference entries of the update: one subsection per run of
// consecutive numbers.
QByteArray CrossReference(const std::map<int, qint64>& offsets) {
  QByteArray text = "xref\n";
  for (auto run = offsets.begin(); run != offsets.end();) {
    auto end = run;
    int expected = run->first;
    while (end != offsets.end() && end->first == expected) {
      ++end;
      ++expected;
    }
    text += QByteArray::number(run->first) + ' ' + QByteArray::number(expected - run->first) + '\n';
    for (auto entry = run; entry != end; ++entry)
      text += QByteArray::number(entry->second).rightJustified(10, '0') + " 00000 n \n";
    run = end;
  }
  return text;
}

}  // namespace

std::vector<PdfBookmark> ReportBookmarks(const report::ReportDocument& document) {
  PdfBookmark top;
  top.title = document.reportTemplate().title.trimmed();
  if (top.title.isEmpty()) top.title = QStringLiteral("Report");
  for (const report::OutlineGroup& group : report::ReportOutline(document))
    top.children.push_back({group.name, group.page, {}});
  return {top};
}

bool WritePdfWithBookmarks(const QString& pagesPath, int expectedPages, const std::vector<PdfBookmark>& bookmarks,
                           QIODevice& out, control::DetailText* problem) {
  const auto unreadable = [&] {
    *problem = control::DetailText(control::DetailId::PdfPagesIncomplete);
    return false;
  };
  PdfReader reader(pagesPath);
  if (!reader.open()) return unreadable();
  const std::optional<QByteArray> trailer = reader.trailer();
  if (!trailer) return unreadable();
  const std::optional<qint64> size = PdfReader::Integer(*trailer, "/Size");
  const std::optional<qint64> root = PdfReader::Integer(*trailer, "/Root");
  if (!size || !root || *size <= 0 || *size > (qint64(1) << 30)) return unreadable();
  const std::optional<QByteArray> catalog = reader.object(static_cast<int>(*root));
  if (!catalog || !catalog->contains("/Catalog")) return unreadable();
  const std::optional<qint64> pagesNumber = PdfReader::Integer(*catalog, "/Pages");
  std::optional<std::vector<int>> pageNumbers;
  if (pagesNumber) {
    const std::optional<QByteArray> pages = reader.object(static_cast<int>(*pagesNumber));
    if (pages) pageNumbers = PageNumbers(*pages);
  }
  if (!pageNumbers) return unreadable();
  // A file cut short by a full disk must not pass as an export.
  if (static_cast<int>(pageNumbers->size()) != expectedPages) {
    *problem = control::DetailText(control::DetailId::PdfPagesMissing,
                                   {static_cast<qint64>(pageNumbers->size()), static_cast<qint64>(expectedPages)});
    return false;
  }

  const auto writeFailed = [&] {
    *problem = control::DetailText(control::DetailId::PdfBookmarksFailed, {out.errorString()});
    return false;
  };
  // The pages go over as they are, a block at a time; the outline follows
  // as an update of the file, so nothing grows with the page count but the
  // list of page numbers.
  {
    QFile source(pagesPath);
    if (!source.open(QIODevice::ReadOnly)) return unreadable();
    QByteArray block;
    for (qint64 left = reader.size(); left > 0; left -= block.size()) {
      block = source.read(std::min<qint64>(left, 1 << 20));
      if (block.isEmpty()) return unreadable();
      if (out.write(block) != block.size()) return writeFailed();
    }
  }
  if (bookmarks.empty() || pageNumbers->empty()) return true;

  std::vector<int> marked;
  CollectPages(bookmarks, marked);
  std::map<int, QByteArray> tops;
  for (int page : marked) {
    const int index = std::clamp<int>(page, 0, expectedPages - 1);
    if (tops.count(index) != 0) continue;
    const std::optional<QByteArray> object = reader.object((*pageNumbers)[static_cast<std::size_t>(index)]);
    const qsizetype box = object ? PdfReader::KeyAt(*object, "/MediaBox") : -1;
    if (box < 0) continue;
    const qsizetype open = object->indexOf('[', box), close = object->indexOf(']', box);
    const QList<QByteArray> numbers = object->mid(open + 1, close - open - 1).simplified().split(' ');
    if (open >= 0 && close > open && numbers.size() == 4) tops[index] = numbers[3];
  }

  // A file update begins on a line of its own.
  qint64 base = reader.size();
  if (out.write("\n") != 1) return writeFailed();
  ++base;
  OutlineWriter writer(out, base, static_cast<int>(*size), std::move(tops), std::move(*pageNumbers));
  const int outlines = writer.reserve();
  int first = 0, last = 0;
  const int shown = writer.add(bookmarks, outlines, &first, &last);
  const QByteArray openedCatalog = catalog->trimmed();
  const bool ok =
      shown >= 0 &&
      writer.write(outlines, "<<\n/Type /Outlines\n/First " + OutlineWriter::Ref(first) + "\n/Last " +
                                 OutlineWriter::Ref(last) + "\n/Count " + QByteArray::number(shown) + "\n>>") &&
      openedCatalog.endsWith(">>") &&
      writer.write(static_cast<int>(*root), openedCatalog.chopped(2) + "/Outlines " + OutlineWriter::Ref(outlines) +
                                                "\n/PageMode /UseOutlines\n>>");
  if (!ok) return writeFailed();
  // The new trailer keeps the old one's entries, with the new size and the
  // way back to the old cross-reference.
  QByteArray keep;
  for (const char* key : {"/Info", "/ID"}) {
    const qsizetype at = PdfReader::KeyAt(*trailer, key);
    if (at < 0) continue;
    qsizetype end = trailer->indexOf('\n', at);
    if (qstrcmp(key, "/ID") == 0) end = trailer->indexOf(']', at) + 1;
    keep += trailer->mid(at, end > at ? end - at : -1).trimmed() + '\n';
  }
  const qint64 xrefAt = base + writer.written();
  const QByteArray tail = CrossReference(writer.offsets()) + "trailer\n<<\n/Size " + QByteArray::number(writer.next()) +
                          "\n/Root " + OutlineWriter::Ref(static_cast<int>(*root)) + '\n' + keep + "/Prev " +
                          QByteArray::number(reader.lastXref()) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
                          "\n%%EOF\n";
  if (out.write(tail) != tail.size()) return writeFailed();
  return true;
}

}  // namespace engine
