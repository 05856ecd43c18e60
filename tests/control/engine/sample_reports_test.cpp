// Every sample report of the installation opens end to end (template,
// data, index, layout) and paints its first and last page, in both
// languages. Set REPORTS_PNG_DIR to keep the first pages as images.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "control/engine/report_opener.h"
#include "qt_printers.h"

using namespace engine;

namespace {

const char* const kReports[] = {
    "TVRC_Hardware_2", "TVRC_Node", "TVRC_Software", "TVRC_Software_Install", "TVRC_Log", "TVRC_Virus",
    "TVRC_Adware", "TVRC_PC", "TVRC_Software_2", "TVRC_Hardware", "TVR_Hardware", "TVR_Hardware_HDD",
    "TVR_Hardware_Memory", "TVR_Hardware_OS", "TVR_Hardware_SP", "TVR_Software", "TVR_Software_All",
    "TVR_Software_Top10", "TVR_Software_Type", "TVR_Virus_Detail", "TVR_Virus_Group", "TVR_Virus_List",
    "TVR_Virus_Node", "TVR_Virus_Top10", "TVR_Virus_User", "TVR_Virus_User_Top10", "TVR_MalCode_Detail",
    "TVR_MalCode_Group", "TVR_Hardware_CPU", "TVR_MalCode_List", "TVR_MalCode_Node", "TVR_MalCode_Top10",
    "TVR_MalCode_User", "TVR_MalCode_User_Top10", "TVR_Software_Detail", "TVR_Hardware_User",
    "TVR_Virus_Month", "TVR_MalCode_Month", "TVR_Hardware_Detail"};

// Share of non-white pixels.
double Ink(const QImage& image) {
  qint64 inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  return double(inked) / (qint64(image.width()) * image.height());
}

}  // namespace

class SampleReport : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleReport, OpensAndPaintsInBothLanguages) {
  const QString root = QStringLiteral(REPORTS_SAMPLE_DIR);
  const QString name = QString::fromLatin1(GetParam());
  for (const char* language : {"KO", "EN"}) {
    ReportSource source{root + u'/' + QString::fromLatin1(language) + u'/' + name + QStringLiteral(".ozr"),
                        root + u'/' + name + QStringLiteral(".txt"), QStringLiteral("^NVFIELD^"),
                        QStringLiteral("^NVLINE^")};
    OpenedReport opened = OpenReport(source);
    ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
    const report::ReportDocument& document = *opened.document;
    ASSERT_GT(document.recordCount(), 0);
    for (int page : {0, document.pageCount() - 1}) {
      QImage image((document.pageSizePoints() * 1.5).toSize(), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      document.paintPage(page, painter, QRectF(image.rect()));
      painter.end();
      EXPECT_GT(Ink(image), 0.01) << language << " page " << page;
      if (const char* dir = std::getenv("REPORTS_PNG_DIR"); dir && page == 0) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QStringLiteral("%1/sample-%2-%3.png").arg(QString::fromLocal8Bit(dir), name, QString::fromLatin1(language)));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SampleReport, ::testing::ValuesIn(kReports));
