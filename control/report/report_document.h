#pragma once
// A report ready to be shown: the template, the indexed data file and the
// pagination. It knows its page count from the start and lays out and paints
// one page at a time when asked; nothing is kept per page or per cell.
// Screen, image, print and PDF all paint through paintPage(). The records'
// order is completed in the background (startOrderCompletion()); a page
// whose records lie beyond what is known waits for it (isPageReady() tells).

#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <memory>

#include "control/data/data_file.h"
#include "control/report/page_layout.h"
#include "control/report/report_index.h"
#include "control/report/report_template.h"

namespace report {

class ReportDocument {
 public:
  ReportDocument(ReportTemplate report, std::unique_ptr<control::DataFile> data, ReportIndex index);
  ~ReportDocument();
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;

  const ReportTemplate& reportTemplate() const { return m_report; }
  const control::DataFile& data() const { return *m_data; }
  // False once the data file changed under a report used in place and its
  // old bytes are gone (control::DataFile::bytesIntact()): pages, copies,
  // prints and exports made from it since must be dropped, and the report
  // reloaded.
  bool dataIntact() const { return m_data->bytesIntact(); }
  const ReportIndex& index() const { return m_index; }
  const PageLayout& layout() const { return *m_layout; }

  int pageCount() const { return m_layout->pageCount(); }
  QSizeF pageSizePoints() const { return m_layout->geometry().page; }
  qint64 recordCount() const { return m_index.recordCount; }

  // Whether every record on `page` is known in report order, so that the
  // page paints without waiting for the order's background completion.
  bool isPageReady(int page) const;
  // How far the background completion of the order is, 0 to 100.
  int orderCompletionPercent() const { return m_index.order ? m_index.order->completionPercent() : 100; }
  // Starts completing the records' order on background threads; whoever
  // asks for a record beyond the known ones before that starts it anyway.
  void startOrderCompletion() {
    if (m_index.order) m_index.order->startCompletion();
  }
  // Blocks until the whole order is known (exports, printing, searching).
  void waitForOrder() const {
    if (m_index.order) m_index.order->waitUntilComplete();
  }
  // The same for at most `milliseconds`; true when the order is settled.
  bool waitForOrder(int milliseconds) const {
    return !m_index.order || m_index.order->waitUntilComplete(milliseconds);
  }
  // The report's language, for the few words the pages say themselves
  // ("no data") and for how backslashes look: Korean reports keep the
  // Korean font's won sign, others show a backslash.
  void setKorean(bool korean) { m_korean = korean; }
  bool isKorean() const { return m_korean; }

  // Paints page `page` (0-based) into `target`, scaled to fit and centred;
  // the page's own background is white. Out-of-range pages paint nothing.
  void paintPage(int page, QPainter& painter, const QRectF& target) const;

  // The template's column captions and the formatted cells of the record at
  // `position` in report order: what a table export writes.
  QStringList columnCaptions() const;
  void formattedRow(qint64 position, QStringList& out) const;
  // The same cells as a page shows them: each made of at most the field's
  // first kDisplayFieldBytes, so that a field of hundreds of MB costs a page
  // no more.
  static constexpr std::size_t kDisplayFieldBytes = std::size_t(64) << 10;
  void displayRow(qint64 position, QStringList& out) const;
  // The same cells as the data file has them, unformatted.
  void rawRow(qint64 position, QStringList& out) const;

  // The group a record at `position` in report order belongs to; -1 in an
  // ungrouped report or out of range.
  int groupAt(qint64 position) const;
  // The group column's name as the report shows it: the group header's text
  // before "{value}" ("Department: {value}" gives "Department"), else the
  // caption of a table column showing it, else its data column name.
  QString groupCaption() const;

  // Labels of group headers, footers and totals with their placeholders filled.
  QString groupHeaderText(int group) const;
  QString groupFooterText(int group) const;
  QString totalsText() const;
  // A sum as its column shows numbers.
  QString formatSum(const QString& dataColumn, double value) const;

 private:
  friend class PagePainter;
  void cells(qint64 position, std::size_t maxFieldBytes, QStringList& out) const;
  ReportTemplate m_report;
  std::unique_ptr<control::DataFile> m_data;
  ReportIndex m_index;
  std::unique_ptr<PageLayout> m_layout;
  QList<int> m_columnNumbers;  // per template column: data column number
  bool m_korean = true;
};

}  // namespace report
