// Paging ahead of the background completion of the records' order: a page
// whose records are not known yet shows that it is waiting, with how far the
// work is, and paints itself once the order is complete. The window never
// blocks meanwhile.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QProgressDialog>
#include <QTest>
#include <gtest/gtest.h>

#include "control/report/report_document.h"
#include "control/widget/page_thumbnails.h"
#include "control/widget/page_view.h"
#include "control/widget/report_printing.h"
#include "control/widget/viewer_texts.h"
#include "tests/control/uncompleted_order.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

std::shared_ptr<report::ReportDocument> OpenWithoutCompletion(const testsupport::TempDir& dir, int records) {
  return controltest::OpenWithOrderUncompleted(QString::fromStdString((dir.path() / "data.txt").string()), records);
}

}  // namespace

TEST(OrderWait, PagesAheadOfTheOrderWaitVisiblyThenPaint) {
  testsupport::TempDir dir;
  const int records = 20000;
  std::shared_ptr<report::ReportDocument> document = OpenWithoutCompletion(dir, records);
  ASSERT_TRUE(document);
  ASSERT_GT(document->pageCount(), 10);
  const int last = document->pageCount() - 1;
  EXPECT_TRUE(document->isPageReady(0));
  EXPECT_FALSE(document->isPageReady(last));

  widget::PageView view;
  view.resize(700, 900);
  view.setWaitingText(QStringLiteral("Opening the report..."));
  view.setDocument(document);
  view.setFitMode(widget::FitMode::Frame);
  view.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.lastPaintedPages().contains(0); }, 5000));

  view.goToPage(last);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.lastWaitingPages().contains(last); }, 5000));
  EXPECT_FALSE(view.lastPaintedPages().contains(last));
  // The waiting page is a white page with the text, not a blank.
  const QImage waiting = view.viewport()->grab().toImage();
  GrabToPng(&view, QStringLiteral("order-waiting"));
  bool dark = false;
  for (int y = 0; y < waiting.height() && !dark; y += 2)
    for (int x = 0; x < waiting.width() && !dark; x += 2) dark = qGray(waiting.pixel(x, y)) < 100;
  EXPECT_TRUE(dark) << "the waiting text is drawn";
  // The same in the Korean console's words.
  view.setWaitingText(widget::ViewerText(widget::TextId::Loading, widget::MessageLanguage::Korean));
  view.viewport()->repaint();
  GrabToPng(&view, QStringLiteral("order-waiting-ko"));

  // The window answers while waiting; the page paints once the order is complete.
  document->startOrderCompletion();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.lastPaintedPages().contains(last); }, 20000));
  EXPECT_TRUE(view.lastWaitingPages().isEmpty());
  EXPECT_TRUE(document->isPageReady(last));
  // The last page holds the smallest values, in file order among equals.
  QStringList cells;
  document->formattedRow(records - 1, cells);
  ASSERT_EQ(cells.size(), 2);
  EXPECT_EQ(cells[0], QStringLiteral("Item-19000"));
  EXPECT_EQ(cells[1], QStringLiteral("0"));
}

// Printing pages the sorting has not reached waits with a busy dialog that
// answers Cancel, and goes on once the order is complete.
TEST(OrderWait, PrintingWaitsForThePagesAndCanBeCancelled) {
  testsupport::TempDir dir;
  std::shared_ptr<report::ReportDocument> document = OpenWithoutCompletion(dir, 20000);
  ASSERT_TRUE(document);
  const int last = document->pageCount() - 1;
  ASSERT_FALSE(document->isPageReady(last));

  QPointer<QProgressDialog> progress = new QProgressDialog;
  progress->setAttribute(Qt::WA_DeleteOnClose);
  progress->cancel();  // as if Cancel were pressed as the wait begins
  EXPECT_FALSE(widget::WaitForPages(*document, last, progress, widget::MessageLanguage::English));
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->labelText(), widget::ViewerText(widget::TextId::Loading, widget::MessageLanguage::English));
  EXPECT_EQ(progress->maximum(), 0) << "busy: no page count to show yet";
  progress->reset();

  document->startOrderCompletion();
  EXPECT_TRUE(widget::WaitForPages(*document, last, progress, widget::MessageLanguage::Korean));
  EXPECT_TRUE(document->isPageReady(last));
  progress->close();
}

TEST(OrderWait, ThumbnailsAndTheAccessibleTableOfAWaitingPageDoNotBlock) {
  testsupport::TempDir dir;
  std::shared_ptr<report::ReportDocument> document = OpenWithoutCompletion(dir, 20000);
  ASSERT_TRUE(document);
  const int last = document->pageCount() - 1;
  ASSERT_FALSE(document->isPageReady(last));

  widget::PageThumbnailModel thumbnails;
  thumbnails.setDocument(document);
  // Asked for last (so first in line), the waiting page stands blank and
  // holds no worker: the first page, ready, is painted meanwhile.
  thumbnails.index(0).data(Qt::DecorationRole);
  EXPECT_FALSE(thumbnails.index(last).data(Qt::DecorationRole).value<QImage>().isNull());
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails.isRendered(0); }, 5000));
  QTest::qWait(300);
  EXPECT_FALSE(thumbnails.isRendered(last));

  widget::PageView view;
  view.resize(600, 800);
  view.setDocument(document);
  view.goToPage(last);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
  ASSERT_TRUE(table && table->tableInterface());
  EXPECT_EQ(table->tableInterface()->rowCount(), 0) << "nothing to read yet, and no waiting for it";

  document->startOrderCompletion();
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails.isRendered(last); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->tableInterface()->rowCount() > 0; }, 5000));
  EXPECT_EQ(table->tableInterface()->cellAt(table->tableInterface()->rowCount() - 1, 0)->text(QAccessible::Name),
            QStringLiteral("Item-19000"));
}
