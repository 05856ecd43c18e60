// Every sample report of the installation opens end to end (template,
// data, index, layout) and paints its first and last page, in both
// languages. Set REPORTS_PNG_DIR to keep the first pages as images.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "control/engine/report_opener.h"
#include "tests/support/catalogue_reports.h"
#include "tests/support/qt_printers.h"

using namespace engine;

namespace {

// Share of non-white pixels.
double Ink(const QImage& image) {
  // Counts every pixel that is not pure white. The area is computed in qint64 so that width times
  // height cannot overflow int.
  qint64 inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  return double(inked) / (qint64(image.width()) * image.height());
}

}  // namespace

class SampleReport : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleReport, OpensAndPaintsInBothLanguages) {
  const QString root = QStringLiteral(REPORTS_SAMPLE_DIR);
  const QString name = QString::fromStdString(GetParam());
  // Both language templates read the same data file from the sample root.
  for (const char* language : {"KO", "EN"}) {
    ReportSource source{root + u'/' + QString::fromLatin1(language) + u'/' + name + QStringLiteral(".ozr"),
                        root + u'/' + name + QStringLiteral(".txt"), QStringLiteral("^NVFIELD^"),
                        QStringLiteral("^NVLINE^")};
    OpenedReport opened = OpenReport(source);
    ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
    const report::ReportDocument& document = *opened.document;
    ASSERT_GT(document.recordCount(), 0);
    // The first and last pages; with one page, both are page 0.
    for (int page : {0, document.pageCount() - 1}) {
      // The image is 1.5 times the page size in points and is filled white first, so Ink measures
      // only what paintPage draws.
      QImage image((document.pageSizePoints() * 1.5).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      document.paintPage(page, painter, QRectF(image.rect()));
      painter.end();
      // More than 1% of the pixels must be non-white for the page to count as painted.
      EXPECT_GT(Ink(image), 0.01) << language << " page " << page;
      // Only page 0 is saved, as sample-<name>-<language>.png, and only when the variable is set.
      if (const char* dir = std::getenv("REPORTS_PNG_DIR"); dir && page == 0) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QStringLiteral("%1/sample-%2-%3.png").arg(QString::fromLocal8Bit(dir), name, QString::fromLatin1(language)));
      }
    }
  }
}

// One instance for each report the catalogue lists, named by ReportTestName.
INSTANTIATE_TEST_SUITE_P(Catalogue, SampleReport, ::testing::ValuesIn(testsupport::CatalogueReportNames()),
                         testsupport::ReportTestName);
