/*
 * Helpers that write a report's template and data files into a temporary directory and then use an
 * opened report the way a viewer would. ReportFiles resolves and writes paths relative to its own
 * TempDir. It also builds an engine source with the "^NVFIELD^" and "^NVLINE^" separators that
 * kGoodData uses. ShowAndExport paints each page, formats each row and exports to CSV, returning
 * the exported text so callers can compare runs.
 */
#include "bad_report_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "control/engine/report_export.h"

namespace badinput {

const char kGoodTemplate[] =
    "ozr 1\n"
    "title \"Bad input\"\n"
    "column data=A caption=\"A\" width=20\n"
    "column data=B caption=\"B\" width=20\n"
    "column data=N caption=\"N\" width=8 format=number\n"
    "totals label=\"{count} records\" sum=N\n";

// Every line ends in the line separator followed by CR LF, and the first line is the header, so a
// report opened on this data has a recordCount() of 3.
const char kGoodData[] =
    "A^NVFIELD^B^NVFIELD^N^NVLINE^\r\n"
    "a1^NVFIELD^b1^NVFIELD^1^NVLINE^\r\n"
    "a2^NVFIELD^b2^NVFIELD^2^NVLINE^\r\n"
    "a3^NVFIELD^b3^NVFIELD^3^NVLINE^\r\n";

QString ReportFiles::path(const std::string& relative) const {
  return QString::fromStdString((m_dir.path() / relative).string());
}

QString ReportFiles::write(const std::string& relative, std::string_view bytes) const {
  return QString::fromStdString(m_dir.WriteFile(relative, bytes).string());
}

engine::ReportSource ReportFiles::source(const QString& templatePath, const QString& dataPath) const {
  return {templatePath, dataPath, QStringLiteral("^NVFIELD^"), QStringLiteral("^NVLINE^")};
}

QString ShowAndExport(const report::ReportDocument& document, const testsupport::TempDir& dir) {
  EXPECT_GE(document.pageCount(), 1);
  // One image serves every page, and it is filled white before each page is painted; the pixels
  // are never checked.
  QImage image(200, 280, QImage::Format_ARGB32_Premultiplied);
  for (int page = 0; page < document.pageCount(); ++page) {
    image.fill(Qt::white);
    QPainter painter(&image);
    document.paintPage(page, painter, QRectF(0, 0, image.width(), image.height()));
  }
  QStringList row;
  // The formatted text is thrown away: the loop only makes every row get formatted once.
  for (qint64 position = 0; position < document.recordCount(); ++position) document.formattedRow(position, row);

  const QString csv = QString::fromStdString((dir.path() / "shown.csv").string());
  const engine::EngineError error = engine::ExportReport(document, csv);
  EXPECT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
  QFile file(csv);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QStringList FilesIn(const QString& directory) {
  // Hidden entries are listed too, so dot-named temporary files left beside a target show up, and
  // sorting by name lets lists compare equal.
  return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace badinput
