// Pages painted into images: structure is asserted (ink where the title,
// chart and rows go; the page number in the footer), not pixels. Set
// REPORTS_PNG_DIR to keep the images for a look.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

#include "control/report/page_layout.h"
#include "report_test_support.h"

using namespace report;
using reporttest::OpenReport;

namespace {

constexpr double kScale = 2.0;  // image pixels per point

QImage Render(const ReportDocument& document, int page, const char* name) {
  const QSizeF size = document.pageSizePoints() * kScale;
  QImage image(size.toSize(), QImage::Format_RGB32);
  image.fill(Qt::gray);
  QPainter painter(&image);
  document.paintPage(page, painter, QRectF(QPointF(0, 0), size));
  painter.end();
  if (const char* dir = std::getenv("REPORTS_PNG_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), QString::fromLatin1(name)));
  }
  return image;
}

// Fraction of pixels in `area` (points) that are not white.
double Ink(const QImage& image, const QRectF& area) {
  const QRect pixels = QRectF(area.topLeft() * kScale, area.size() * kScale).toAlignedRect() & image.rect();
  qint64 inked = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  return pixels.isEmpty() ? 0 : double(inked) / (qint64(pixels.width()) * pixels.height());
}

bool HasColour(const QImage& image, const QRectF& area, QRgb colour) {
  const QRect pixels = QRectF(area.topLeft() * kScale, area.size() * kScale).toAlignedRect() & image.rect();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

std::vector<std::vector<std::string>> Detections(int count) {
  const char* departments[] = {"영업부", "개발팀", "총무부", "인사팀"};
  const char* users[] = {"김철수", "이영희", "박민수", "최지훈", "정수진", "강동원"};
  const char* viruses[] = {"Trojan.Win32.Agent.abc", "Worm.Win32.Conficker.b", "Backdoor.Win32.Rbot.x",
                           "Exploit.JS.Pdfka.c", "Ransom.Win32.Locky.a"};
  std::vector<std::vector<std::string>> rows = {{"Department", "UserName", "VirusName", "DetectedAt", "Count"}};
  for (int i = 0; i < count; ++i) {
    char date[32];
    std::snprintf(date, sizeof date, "2026-%02d-%02d 10:%02d:00", 1 + (i * 7) % 12, 1 + i % 28, i % 60);
    rows.push_back({departments[i % 4], users[i % 6], viruses[(i * i) % 5], date, std::to_string(1 + i % 9)});
  }
  return rows;
}

}  // namespace

TEST(PageRender, TablePageHasTitleCaptionsRowsAndPageNumber) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"바이러스 탐지 목록\"\nsubtitle \"전체 PC\"\n"
                           "column data=DetectedAt caption=\"탐지 일시\" width=18 format=date date=\"yyyy-MM-dd HH:mm\"\n"
                           "column data=Department caption=\"부서\" width=12\ncolumn data=UserName caption=\"사용자\" width=12\n"
                           "column data=VirusName caption=\"바이러스 이름\" width=30\n"
                           "column data=Count caption=\"건수\" width=8 format=number\n"
                           "sort data=DetectedAt\ntotals label=\"합계 {count}건\" sum=Count\n",
                           Detections(130));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  ASSERT_GE(doc.pageCount(), 3);
  const PageGeometry& g = doc.layout().geometry();
  const QImage first = Render(doc, 0, "table-ko-page1");
  EXPECT_EQ(first.pixel(1, 1), qRgb(255, 255, 255)) << "the page is painted white edge to edge";
  EXPECT_GT(Ink(first, QRectF(g.content.left(), g.content.top(), g.content.width() / 2, g.titleBlockHeight)), 0.02);
  const double top = doc.layout().tableTop(0);
  EXPECT_GT(Ink(first, QRectF(g.content.left(), top, g.content.width(), g.headerRowHeight)), 0.5)
      << "the caption band is shaded";
  for (int row : {0, 1, doc.layout().capacity(0) - 1}) {
    const double y = top + g.headerRowHeight + row * g.rowHeight;
    EXPECT_GT(Ink(first, QRectF(g.columnLeft[3], y + 2, g.columnWidth[3], g.rowHeight - 4)), 0.01) << "row " << row;
  }
  const QRectF footer(g.content.left(), g.content.bottom() - g.footerHeight + 4, g.content.width(), g.footerHeight - 4);
  EXPECT_GT(Ink(first, footer), 0.001);
  const QImage last = Render(doc, doc.pageCount() - 1, "table-ko-last");
  EXPECT_GT(Ink(last, footer), 0.001);
}

TEST(PageRender, ChartsDrawInTheirAreaOnTheFirstPage) {
  testsupport::TempDir dir;
  for (const char* type : {"bar", "pie", "line"}) {
    const std::string extra = std::string(type) == "line" ? " by=month" : " top=5";
    const std::string category = std::string(type) == "line" ? "DetectedAt" : "VirusName";
    auto opened = OpenReport(dir,
                             "ozr 1\ntitle \"Virus detections\"\ncolumn data=VirusName caption=\"Virus\"\n"
                             "column data=Department caption=\"Department\"\n"
                             "chart type=" + std::string(type) + " title=\"Detections\" category=" + category + extra +
                                 " height=80\n",
                             Detections(200));
    ASSERT_TRUE(opened.document) << opened.failure.toStdString();
    const ReportDocument& doc = *opened.document;
    const PageGeometry& g = doc.layout().geometry();
    const QImage page = Render(doc, 0, (std::string("chart-en-") + type).c_str());
    const QRectF chart(g.content.left(), g.content.top() + g.titleBlockHeight, g.content.width(), MmToPoints(80));
    EXPECT_GT(Ink(page, chart.adjusted(4, 30, -4, -4)), 0.03) << type;
    EXPECT_TRUE(HasColour(page, chart, qRgb(0x3B, 0x6E, 0xA8))) << type << ": the first series colour";
  }
}

TEST(PageRender, GroupedPageShowsGroupBands) {
  testsupport::TempDir dir;
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"부서별 바이러스 탐지 현황\"\n"
                           "column data=Department caption=\"부서\" width=12\ncolumn data=UserName caption=\"사용자\" width=12\n"
                           "column data=VirusName caption=\"바이러스 이름\" width=30\n"
                           "column data=Count caption=\"건수\" width=8 format=number\n"
                           "group data=Department header=\"부서: {value} ({count}건)\" footer=\"소계\" sum=Count\n"
                           "totals label=\"합계 {count}건\" sum=Count\n",
                           Detections(40));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  const PageGeometry& g = doc.layout().geometry();
  const QImage page = Render(doc, 0, "grouped-ko-page1");
  const double firstRow = doc.layout().tableTop(0) + g.headerRowHeight;
  // Line 0 is the first group's header band, line 11 its footer (10 records each).
  EXPECT_TRUE(HasColour(page, QRectF(g.content.right() - 20, firstRow + 2, 10, 4), qRgb(0xD9, 0xE3, 0xEE)));
  const double footer = firstRow + 11 * g.rowHeight;
  EXPECT_TRUE(HasColour(page, QRectF(g.content.right() - 80, footer + 2, 10, 4), qRgb(0xEE, 0xF2, 0xF6)));
}
