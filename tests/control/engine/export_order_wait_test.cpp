// An export asked for while the records' order is still completing in the
// background waits for it, tells its caller, and can be cancelled then.
#include <QFile>
#include <gtest/gtest.h>

#include "control/engine/report_export.h"
#include "control/report/report_document.h"
#include "engine_fixture.h"
#include "tests/control/uncompleted_order.h"

using namespace enginetest;

namespace {

std::shared_ptr<report::ReportDocument> OpenUncompleted(const ReportFiles& files, int records) {
  return controltest::OpenWithOrderUncompleted(files.path("data.txt"), records);
}

}  // namespace

TEST(ExportWaitsForTheOrder, CancelWhileWaitingWritesNothing) {
  ReportFiles files;
  auto document = OpenUncompleted(files, 5000);
  ASSERT_TRUE(document);
  ASSERT_FALSE(document->index().isOrderComplete());
  const QString out = files.path("out.csv");
  std::vector<std::pair<qint64, qint64>> calls;
  const engine::EngineError error = engine::ExportReport(*document, out, [&](qint64 done, qint64 total) {
    calls.emplace_back(done, total);
    return false;
  });
  EXPECT_EQ(error.kind, engine::EngineErrorKind::Cancelled);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<qint64, qint64>{0, 0})) << "waiting: no total yet";
  EXPECT_FALSE(QFile::exists(out));
}

TEST(ExportWaitsForTheOrder, ThenWritesEveryRecordInReportOrder) {
  ReportFiles files;
  const int records = 5000;
  auto document = OpenUncompleted(files, records);
  ASSERT_TRUE(document);
  const QString out = files.path("out.csv");
  const engine::EngineError error = engine::ExportReport(*document, out, [](qint64, qint64) { return true; });
  ASSERT_TRUE(error.ok()) << control::Texts(error.details, control::TextLanguage::English).join(u' ').toStdString();
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  // Header, the records, and the last line break.
  ASSERT_GE(lines.size(), records + 1);
  // Largest value first (999: record 321 is the first to have it); the last
  // is value 0 at the highest record number that has it.
  EXPECT_TRUE(lines[1].startsWith("Item-321,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[records].startsWith("Item-4000,")) << lines[records].toStdString();
}
