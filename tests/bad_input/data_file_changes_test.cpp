// The console rewrites a data file while its report is shown: the open
// report keeps showing, printing and exporting what it read, because the
// bytes it reads from are its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "bad_report_files.h"
#include "control/engine/record_text.h"
#include "control/engine/report_export.h"
#include "tests/support/mapping_fault.h"

namespace badinput {
namespace {

std::string ManyRecords(int count) {
  std::string text = "A^NVFIELD^B^NVFIELD^N^NVLINE^\r\n";
  for (int i = 0; i < count; ++i) {
    text += "a" + std::to_string(i) + "^NVFIELD^b" + std::to_string(i) + "^NVFIELD^" + std::to_string(i % 7) +
            "^NVLINE^\r\n";
  }
  return text;
}

TEST(DataFileChangesWhileShown, TheOpenReportStaysAsItWasRead) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
  } changes[] = {
      {"truncated to nothing", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
      {"cut in half", [](const std::filesystem::path& p) {
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       }},
      {"rewritten with other records", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary | std::ios::trunc) << ManyRecords(3) << std::string(100000, '\xFF');
       }},
      {"grown", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary | std::ios::app) << ManyRecords(500);
       }},
      {"deleted", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    ReportFiles files;
    const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
    const QString data = files.write("Norvasta_Report/R.txt", ManyRecords(300));
    const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
    ASSERT_TRUE(opened.document);
    ASSERT_GT(opened.document->pageCount(), 1);
    const QString before = ShowAndExport(*opened.document, files.dir());

    c.change(data.toStdString());

    EXPECT_EQ(opened.document->recordCount(), 300);
    EXPECT_EQ(opened.document->data().field(299, 0), QStringLiteral("a299"));
    EXPECT_EQ(ShowAndExport(*opened.document, files.dir()), before);
  }
}

}  // namespace
}  // namespace badinput

namespace badinput {
namespace {

// A file used in place whose bytes a writer takes away (one the lease did
// not hold back, or one that went around it): pages of it fault from then
// on. Whatever was made of it since is not the file's: no export replaces
// its target, and nothing goes to the clipboard.
TEST(DataFileTakenAwayWhileShown, NothingIsExportedOrCopiedFromIt) {
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
  const QString data = files.write("Norvasta_Report/R.txt", ManyRecords(200000));
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.document);
  const report::ReportDocument& document = *opened.document;
  if (!document.data().usesFileInPlace()) GTEST_SKIP() << "this file system grants no leases";
  document.waitForOrder();

  // The bytes go after the CSV export read its last row, just before its
  // file would be put in place, and a page painted meanwhile meets the
  // fault; the other exports then start without the bytes.
  bool cut = false;
  for (const char* name : {"old.csv", "old.xlsx", "old.pdf"}) {
    SCOPED_TRACE(name);
    const QString target = files.write(name, "what the user had");
    const engine::EngineError error = engine::ExportReport(document, target, [&](qint64 done, qint64 total) {
      if (!cut && total > 0 && done == total) {
        cut = testsupport::CutMappingsOf(data.toStdString()) > 0;
        QImage page(100, 140, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&page);
        document.paintPage(0, painter, QRectF(0, 0, 100, 140));
      }
      return true;
    });
    EXPECT_TRUE(cut);
    EXPECT_EQ(error.kind, engine::EngineErrorKind::DataChanged);
    EXPECT_NE(engine::ErrorMessage(error, engine::MessageLanguage::English).indexOf(u"changed while it was shown"), -1);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("what the user had"));
  }
  EXPECT_FALSE(document.dataIntact());
  QString text = QStringLiteral("clipboard before");
  const engine::EngineError copied = engine::RecordsAsText(document, {{0, 10}}, true, &text);
  EXPECT_EQ(copied.kind, engine::EngineErrorKind::DataChanged);
  EXPECT_EQ(text, QStringLiteral("clipboard before"));
}

}  // namespace
}  // namespace badinput
