/*
 * Finds a text on a report's pages while painting few of them. The constructor keeps the visible
 * columns in left-to-right order and marks those whose formatting might show the text where the
 * raw bytes do not. It also notes the running head's hits and the pages of matching band labels.
 * hitsOnPage paints a page only where something other than record cells may match. Elsewhere it
 * tests each record's raw bytes, through a bitmap once scanData has run, and formats only the
 * candidate cells. SearchPages runs two page workers and one scan thread, and hands hits to the
 * caller in page order.
 */
#include "control/report/report_find.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

#include "control/data/raw_text_filter.h"
#include "control/report/page_locator.h"
#include "control/report/page_painter.h"
#include "control/report/report_document.h"
#include "control/report/template_binding.h"
#include "control/report/value_format.h"

namespace report {
namespace {

// True for empty text, since there is no character to fail.
bool AllIn(const QString& text, const QString& alphabet, Qt::CaseSensitivity cs) {
  return std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return alphabet.contains(c, cs); });
}

// Whether a value formatted as `format` may show `text` where its field's
// bytes do not hold it. A field that does not read as the column's kind is
// shown as it is, which the bytes cover.
bool FormattingMayShow(const ValueFormat& format, const QString& text, Qt::CaseSensitivity cs) {
  // Text shows its bytes unchanged, so the byte filter already covers it. A number may gain
  // separators or a sign, so text such as "1,234" may be shown from the bytes 1234.
  switch (format.kind) {
    case ValueKind::Text: return false;
    case ValueKind::Number: return AllIn(text, QStringLiteral("0123456789,.-"), cs);
    case ValueKind::Date: {
      const QString& pattern = format.datePattern;
      // Month and day names, AM/PM and time zones spell words.
      if (pattern.contains(QStringLiteral("MMM")) || pattern.contains(QStringLiteral("ddd")) ||
          pattern.contains(u'a', Qt::CaseInsensitive) || pattern.contains(u't'))
        return true;
      // Digits plus the pattern's own characters, so separators such as the dashes of "yyyy-MM-dd"
      // count.
      return AllIn(text, QStringLiteral("0123456789") + pattern, cs);
    }
  }
  return true;
}

}  // namespace

ReportFind::ReportFind(const ReportDocument& document, const QString& text, Qt::CaseSensitivity cs, bool wholeWord)
    : m_document(document), m_text(text), m_cs(cs), m_wholeWord(wholeWord) {
  // The filter tests raw record bytes in the data file's encoding, so records can be ruled out
  // without decoding them.
  m_filter = std::make_unique<control::RawTextFilter>(text, cs, document.data().encoding());
  const ReportTemplate& report = document.reportTemplate();
  const PageGeometry& geometry = document.layout().geometry();
  const double padding = CellPadding(document);
  // One flag per template column, 1 where formatting may show the text. recordHits reads it by
  // template column number.
  m_formatted.assign(static_cast<std::size_t>(report.columns.size()), 0);
  for (const ColumnDef& column : report.columns)
    m_dataColumns.push_back(FindColumn(document.data().columns(), column.dataColumn));
  for (qsizetype c = 0; c < report.columns.size() && c < geometry.columnWidth.size(); ++c) {
    // A column too narrow for its padding shows nothing, so holds no hit.
    if (geometry.columnWidth[c] - 2 * padding <= 0) continue;
    m_columns.push_back(static_cast<int>(c));
    if (FormattingMayShow(report.columns[c].format, text, cs)) {
      m_formattedColumns.push_back(static_cast<int>(c));
      m_formattedDataColumns.push_back(m_dataColumns[static_cast<std::size_t>(c)]);
      m_formatted[static_cast<std::size_t>(c)] = 1;
    }
  }
  // Left-to-right order makes hits come out as the page reads. The stable sort keeps template
  // order between columns with the same left edge.
  std::stable_sort(m_columns.begin(), m_columns.end(),
                   [&](int a, int b) { return geometry.columnLeft[a] < geometry.columnLeft[b]; });
  if (text.isEmpty()) return;
  findHeadHits();
  findBandPages();
}

ReportFind::~ReportFind() = default;

void ReportFind::findHeadHits() {
  // Every page after the first has the same running head and captions over
  // the same table top; page 1 stands for them all.
  const PageLayout& layout = m_document.layout();
  // When any check here fails, m_headHitsKnown stays false and paintsPage has every page painted.
  if (m_document.pageCount() < 2 || m_document.recordCount() == 0) return;
  const double top = layout.tableTop(1);
  for (int page = 2; page < m_document.pageCount(); ++page)
    if (layout.tableTop(page) != top || layout.capacity(page) <= 0) return;
  if (layout.capacity(1) <= 0) return;
  // Hits centred above this line lie in the running head or the column captions, which each such
  // page repeats.
  const double captionsEnd = top + layout.geometry().headerRowHeight;
  for (const PageHit& hit : FindOnPage(m_document, 1, m_text, m_cs, m_wholeWord)) {
    if (hit.rect.center().y() >= captionsEnd) break;  // reading order: the rest lies lower
    m_headHits.append(hit);
  }
  m_headHitsKnown = true;
}

void ReportFind::findBandPages() {
  const ReportTemplate& report = m_document.reportTemplate();
  const ReportIndex& index = m_document.index();
  const PageLayout& layout = m_document.layout();
  // A band may match through its filled label or through any of its sums as its column shows them.
  auto mayHold = [&](const QString& label, const QStringList& sumColumns, const std::vector<double>& sums) {
    if (label.contains(m_text, m_cs)) return true;
    for (qsizetype s = 0; s < sumColumns.size() && s < static_cast<qsizetype>(sums.size()); ++s)
      if (m_document.formatSum(sumColumns[s], sums[static_cast<std::size_t>(s)]).contains(m_text, m_cs)) return true;
    return false;
  };
  if (report.hasGroup) {
    // One flag per group: whether its continued header, repeated at the top of later pages, may
    // match.
    m_continuedMayMatch.assign(index.groups.size(), 0);
    for (std::size_t g = 0; g < index.groups.size(); ++g) {
      const int group = static_cast<int>(g);
      const qint64 header = layout.groupHeaderLine(group);
      if (header < 0) continue;
      if (m_document.groupHeaderText(group).contains(m_text, m_cs)) m_bandPages.push_back(layout.pageOfLine(header));
      m_continuedMayMatch[g] = ContinuedGroupHeaderText(m_document, group).contains(m_text, m_cs);
      const qint64 footer = header + 1 + index.groups[g].count;
      // The line after the header and the group's records counts only when it is a GroupFooter, so
      // a group without a footer is not tested.
      if (footer < layout.lineCount() && layout.lineAt(footer).kind == LineKind::GroupFooter &&
          mayHold(m_document.groupFooterText(group), report.group.sumColumns, index.groups[g].sums))
        m_bandPages.push_back(layout.pageOfLine(footer));
    }
  }
  if (report.hasTotals && layout.lineCount() > 0 &&
      mayHold(m_document.totalsText(), report.totals.sumColumns, index.totalSums))
    m_bandPages.push_back(layout.pageOfLine(layout.lineCount() - 1));
  // Sorted for the binary search in paintsPage. A page listed twice does no harm.
  std::sort(m_bandPages.begin(), m_bandPages.end());
}

bool ReportFind::paintsPage(int page) const {
  // Page 0 is always painted, since page 1's head hits stand only for later pages. Without known
  // head hits, every page is painted.
  if (page == 0 || !m_headHitsKnown) return true;
  // Only painting places the page number, so a page whose number matches is painted.
  if (PageNumberText(page, m_document.pageCount()).contains(m_text, m_cs)) return true;
  const int continued = m_document.layout().continuedGroup(page);
  if (continued >= 0 && static_cast<std::size_t>(continued) < m_continuedMayMatch.size() &&
      m_continuedMayMatch[static_cast<std::size_t>(continued)])
    return true;
  return std::binary_search(m_bandPages.begin(), m_bandPages.end(), page);
}

// Checked twice. The acquire load skips the lock once the scan is done, and the relaxed load under
// the lock stops a second scan. The release store publishes m_mayMatch to any thread that then
// sees m_scanned true.
void ReportFind::scanData(const std::atomic<bool>* stop) const {
  if (!m_filter->usable() || m_scanned.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(m_scanMutex);
  if (m_scanned.load(std::memory_order_relaxed)) return;
  std::vector<std::uint64_t> marks;
  m_filter->markRecords(m_document.data(), marks, stop);
  // A stopped scan stores nothing and leaves m_scanned false, so cellMayMatch keeps testing bytes
  // record by record.
  if (stop && stop->load()) return;
  m_mayMatch = std::move(marks);
  m_scanned.store(true, std::memory_order_release);
}

bool ReportFind::cellMayMatch(qint64 record) const {
  const control::DataFile& data = m_document.data();
  if (m_scanned.load(std::memory_order_acquire)) {
    const auto r = static_cast<std::size_t>(record);
    // One bit per record, 64 to a word: record 130 is bit 2 of word 2.
    if (r / 64 < m_mayMatch.size() && (m_mayMatch[r / 64] >> (r % 64) & 1)) return true;
  } else {
    const std::string_view bytes = data.recordBytes(record);
    if (m_filter->mayContain(bytes.data(), bytes.size())) return true;
  }
  // Formatted columns are checked whatever the bytes say, since their shown text may not be in the
  // bytes.
  for (std::size_t k = 0; k < m_formattedColumns.size(); ++k) {
    const int column = m_formattedColumns[k];
    const QString shown =
        FormatField(data.field(record, m_formattedDataColumns[k]), m_document.reportTemplate().columns[column].format);
    if (shown.contains(m_text, m_cs)) return true;
  }
  return false;
}

void ReportFind::recordHits(qint64 position, int page, QList<PageHit>& out) const {
  // The cells as displayRow() makes them, but only those whose bytes may
  // hold the text are decoded and formatted.
  const control::DataFile& data = m_document.data();
  const QList<ColumnDef>& columns = m_document.reportTemplate().columns;
  // thread_local, so each search thread reuses its own list across records instead of allocating
  // one per record.
  thread_local std::vector<std::string_view> fields;
  data.fieldBytes(m_document.index().recordAt(position), fields);
  for (const int column : m_columns) {
    const int dataColumn = m_dataColumns[static_cast<std::size_t>(column)];
    const std::string_view bytes =
        dataColumn >= 0 && static_cast<std::size_t>(dataColumn) < fields.size() ? fields[static_cast<std::size_t>(dataColumn)]
                                                                                : std::string_view();
    // A column whose formatting cannot show the text is skipped unless its bytes may hold it.
    if (!m_formatted[static_cast<std::size_t>(column)] && !m_filter->mayContain(bytes.data(), bytes.size())) continue;
    // Decoding at most kDisplayFieldBytes matches what displayRow shows, so hit offsets fall where
    // the page draws them.
    const QString cell = FormatField(data.decodeField(bytes, ReportDocument::kDisplayFieldBytes), columns[column].format);
    ForEachHit(cell, m_text, m_cs, m_wholeWord, [&](qsizetype at) {
      PageHit hit;
      hit.page = page;
      // order follows out's size, so on this path it continues after the copied head hits.
      hit.order = static_cast<int>(out.size());
      hit.position = position;
      hit.column = column;
      hit.text = cell;
      hit.at = at;
      out.append(hit);
    });
  }
}

QList<PageHit> ReportFind::hitsOnPage(int page) const {
  if (m_text.isEmpty() || page < 0 || page >= m_document.pageCount()) return {};
  // FindOnPage searches the painted page, which covers bands, page numbers and continued headers
  // that the record path would miss.
  if (paintsPage(page)) return FindOnPage(m_document, page, m_text, m_cs, m_wholeWord);
  QList<PageHit> hits = m_headHits;
  for (PageHit& hit : hits) hit.page = page;
  const PositionRange records = RecordsOnPage(m_document, page);
  const ReportIndex& index = m_document.index();
  for (qint64 position = records.first; position < records.end; ++position)
    if (cellMayMatch(index.recordAt(position))) recordHits(position, page, hits);
  return hits;
}

bool SearchPages(const ReportDocument& document, const ReportFind& find,
                 const std::function<bool(int page, const QList<PageHit>& hits)>& onPage,
                 const std::function<bool(int done, int total)>& progress) {
  // Blocks of pages are claimed by the workers in order and handed over in
  // order; the workers stay at most a few blocks ahead of the caller, so a
  // search that stops early has not searched the whole report.
  constexpr int kBlockPages = 64;
  constexpr int kAhead = 16;
  const int pages = document.pageCount();
  // Rounded up: 130 pages make 3 blocks, the last of them 2 pages long.
  const int blocks = (pages + kBlockPages - 1) / kBlockPages;
  struct Block {
    bool done = false;
    std::vector<std::pair<int, QList<PageHit>>> hits;
  };
  std::vector<Block> results(static_cast<std::size_t>(blocks));
  std::mutex mutex;
  std::condition_variable changed;
  int next = 0, consumed = 0;
  bool stop = false;
  auto work = [&] {
    for (;;) {
      int block = 0;
      {
        std::unique_lock lock(mutex);
        // A worker waits while it is kAhead blocks ahead of the consumed ones. It wakes to exit
        // once the blocks run out or the search stops.
        changed.wait(lock, [&] { return stop || next >= blocks || next < consumed + kAhead; });
        if (stop || next >= blocks) return;
        block = next++;
      }
      std::vector<std::pair<int, QList<PageHit>>> found;
      const int end = std::min(pages, (block + 1) * kBlockPages);
      for (int page = block * kBlockPages; page < end; ++page) {
        QList<PageHit> hits = find.hitsOnPage(page);
        if (!hits.isEmpty()) found.emplace_back(page, std::move(hits));
      }
      // The lock is held to the end of the loop body, so storing the results and notifying happen
      // under it.
      std::lock_guard lock(mutex);
      results[static_cast<std::size_t>(block)].hits = std::move(found);
      results[static_cast<std::size_t>(block)].done = true;
      changed.notify_all();
    }
  };
  // The first pages are searched record by record while the data is
  // scanned once for the rest.
  std::atomic<bool> scanStop{false};
  // The scan runs beside the workers. Until it finishes, hitsOnPage tests each record's bytes
  // itself.
  std::thread scan([&] { find.scanData(&scanStop); });
  std::thread first(work), second(work);
  bool finished = true;
  for (int block = 0; block < blocks && finished; ++block) {
    std::vector<std::pair<int, QList<PageHit>>> hits;
    {
      std::unique_lock lock(mutex);
      // Blocks are handed over strictly in order, so a slow earlier block holds back later ones
      // that are already done.
      changed.wait(lock, [&] { return results[static_cast<std::size_t>(block)].done; });
      hits = std::move(results[static_cast<std::size_t>(block)].hits);
      consumed = block + 1;
      changed.notify_all();
    }
    for (const auto& [page, pageHits] : hits) {
      if (!onPage(page, pageHits)) {
        finished = false;
        break;
      }
    }
    // Progress counts the pages through this block, capped at the page count. A false return stops
    // the search just as a false from onPage does.
    if (finished && progress && !progress(std::min(pages, (block + 1) * kBlockPages), pages)) finished = false;
  }
  {
    std::lock_guard lock(mutex);
    // Stopping wakes waiting workers so they return. A block already claimed is still finished,
    // but its result is dropped.
    stop = true;
    changed.notify_all();
  }
  scanStop.store(true);
  first.join();
  second.join();
  scan.join();
  return finished;
}

}  // namespace report
