// Pages painted into images: structure is asserted (ink where the title,
// chart and rows go; the page number in the footer), not pixels. Set
// REPORTS_PNG_DIR to keep the images for a look.
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

#include "control/report/page_layout.h"
#include "control/report/page_painter.h"
#include "control/report/page_texts.h"
#include "report_test_support.h"

using namespace report;
using reporttest::OpenReport;

namespace {

// Image pixels per point, shared by Render, Ink and HasColour, so a rectangle given in page points
// lands on the same pixels in all three; a 100-point-wide area covers 200 pixels.
constexpr double kScale = 2.0;  // image pixels per point

// Paints one page at kScale into an image that was filled grey first, so any pixel the page
// painting does not reach stays grey rather than white. When REPORTS_PNG_DIR is set, it creates
// the folder if needed and saves the image there as the given name plus .png.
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
  // The area is scaled to pixels and rounded outward to whole pixels, then clipped to the image so
  // pixel() never reads outside it; e.g. (10.3, 5, 2, 1) points becomes (20.6, 10, 4, 2), which
  // aligns to x 20, y 10, width 5, height 2.
  const QRect pixels = QRectF(area.topLeft() * kScale, area.size() * kScale).toAlignedRect() & image.rect();
  qint64 inked = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  // An area wholly off the image clips to an empty rect, and the guard returns 0 instead of
  // dividing by zero; the loops above use the inclusive bottom() and right().
  return pixels.isEmpty() ? 0 : double(inked) / (qint64(pixels.width()) * pixels.height());
}

// Looks for an exact RGB match with no tolerance, so only solidly filled pixels count; antialiased
// edges blended with other colours do not.
bool HasColour(const QImage& image, const QRectF& area, QRgb colour) {
  const QRect pixels = QRectF(area.topLeft() * kScale, area.size() * kScale).toAlignedRect() & image.rect();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

// Builds a header row with the field names that the templates' data= refer to, then count records
// whose fields cycle with i. For example, i=3 gives 인사팀, 최지훈, virus index 9%5=4
// (Ransom.Win32.Locky.a), date 2026-10-04 10:03:00 (month 1+21%12) and count 4.
std::vector<std::vector<std::string>> Detections(int count) {
  const char* departments[] = {"영업부", "개발팀", "총무부", "인사팀"};
  const char* users[] = {"김철수", "이영희", "박민수", "최지훈", "정수진", "강동원"};
  const char* viruses[] = {"Trojan.Win32.Agent.abc", "Worm.Win32.Conficker.b", "Backdoor.Win32.Rbot.x",
                           "Exploit.JS.Pdfka.c", "Ransom.Win32.Locky.a"};
  std::vector<std::vector<std::string>> rows = {{"Department", "UserName", "VirusName", "DetectedAt", "Count"}};
  for (int i = 0; i < count; ++i) {
    char date[32];
    // The date text has 19 characters, well inside the 32-byte buffer.
    std::snprintf(date, sizeof date, "2026-%02d-%02d 10:%02d:00", 1 + (i * 7) % 12, 1 + i % 28, i % 60);
    rows.push_back({departments[i % 4], users[i % 6], viruses[(i * i) % 5], date, std::to_string(1 + i % 9)});
  }
  return rows;
}

}  // namespace

TEST(PageRender, TablePageHasTitleCaptionsRowsAndPageNumber) {
  testsupport::TempDir dir;
  auto opened =
      OpenReport(dir,
                 "ozr 1\ntitle \"바이러스 탐지 목록\"\nsubtitle \"전체 PC\"\n"
                 "column data=DetectedAt caption=\"탐지 일시\" width=18 format=date date=\"yyyy-MM-dd HH:mm\"\n"
                 "column data=Department caption=\"부서\" width=12\ncolumn data=UserName caption=\"사용자\" width=12\n"
                 "column data=VirusName caption=\"바이러스 이름\" width=30\n"
                 "column data=Count caption=\"건수\" width=8 format=number\n"
                 "sort data=DetectedAt\ntotals label=\"합계 {count}건\" sum=Count\n",
                 Detections(130));
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  // At 130 records the table is expected to run over at least three pages, so the first and last
  // pages are different pages.
  ASSERT_GE(doc.pageCount(), 3);
  const PageGeometry& g = doc.layout().geometry();
  const QImage first = Render(doc, 0, "table-ko-page1");
  // Pixel (1,1) lies in the page margin; it would still be grey if the page background were not
  // painted over the whole target rectangle.
  EXPECT_EQ(first.pixel(1, 1), qRgb(255, 255, 255)) << "the page is painted white edge to edge";
  // Title and subtitle are expected in the left half of the title block, with at least 2% of its
  // pixels inked.
  EXPECT_GT(Ink(first, QRectF(g.content.left(), g.content.top(), g.content.width() / 2, g.titleBlockHeight)), 0.02);
  const double top = doc.layout().tableTop(0);
  // The caption band must be more than half non-white, which text alone would not reach.
  EXPECT_GT(Ink(first, QRectF(g.content.left(), top, g.content.width(), g.headerRowHeight)), 0.5)
      << "the caption band is shaded";
  // The check covers the first two rows and the last row that fits on page 0. Column 3 is
  // VirusName, the widest text, and trimming 2 points from the top and bottom of each row keeps
  // the row separator lines out of the count.
  for (int row : {0, 1, doc.layout().capacity(0) - 1}) {
    const double y = top + g.headerRowHeight + row * g.rowHeight;
    EXPECT_GT(Ink(first, QRectF(g.columnLeft[3], y + 2, g.columnWidth[3], g.rowHeight - 4)), 0.01) << "row " << row;
  }
  // The footer area leaves out the band's top 4 points, so only what is painted inside the band
  // counts, such as the page number.
  const QRectF footer(g.content.left(), g.content.bottom() - g.footerHeight + 4, g.content.width(), g.footerHeight - 4);
  EXPECT_GT(Ink(first, footer), 0.001);
  const QImage last = Render(doc, doc.pageCount() - 1, "table-ko-last");
  EXPECT_GT(Ink(last, footer), 0.001);
}

TEST(PageRender, ChartsDrawInTheirAreaOnTheFirstPage) {
  testsupport::TempDir dir;
  for (const char* type : {"bar", "pie", "line"}) {
    // A line chart groups DetectedAt by month; bar and pie charts keep the five largest VirusName
    // categories.
    const std::string extra = std::string(type) == "line" ? " by=month" : " top=5";
    const std::string category = std::string(type) == "line" ? "DetectedAt" : "VirusName";
    auto opened =
        OpenReport(dir,
                   "ozr 1\ntitle \"Virus detections\"\ncolumn data=VirusName caption=\"Virus\"\n"
                   "column data=Department caption=\"Department\"\n"
                   "chart type=" +
                       std::string(type) + " title=\"Detections\" category=" + category + extra + " height=80\n",
                   Detections(200));
    ASSERT_TRUE(opened.document) << opened.failure.toStdString();
    const ReportDocument& doc = *opened.document;
    const PageGeometry& g = doc.layout().geometry();
    const QImage page = Render(doc, 0, (std::string("chart-en-") + type).c_str());
    // The chart is expected directly below the title block and to be exactly its height=80 tall,
    // converted from millimetres to points.
    const QRectF chart(g.content.left(), g.content.top() + g.titleBlockHeight, g.content.width(), MmToPoints(80));
    // The area is inset 4 points at the sides and bottom and 30 at the top, so the 3% of ink must
    // come from below the chart's top strip.
    EXPECT_GT(Ink(page, chart.adjusted(4, 30, -4, -4)), 0.03) << type;
    // The exact first series colour must appear somewhere in the chart area, whatever the chart
    // type.
    EXPECT_TRUE(HasColour(page, chart, qRgb(0x3B, 0x6E, 0xA8))) << type << ": the first series colour";
  }
}

TEST(PageRender, GroupedPageShowsGroupBands) {
  testsupport::TempDir dir;
  auto opened =
      OpenReport(dir,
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
  // This is the top of the first line under the caption band, where the first group's header band
  // sits.
  const double firstRow = doc.layout().tableTop(0) + g.headerRowHeight;
  // Line 0 is the first group's header band, line 11 its footer (10 records each).
  EXPECT_TRUE(HasColour(page, QRectF(g.content.right() - 20, firstRow + 2, 10, 4), qRgb(0xD9, 0xE3, 0xEE)));
  const double footer = firstRow + 11 * g.rowHeight;
  // The footer band uses a different fill from the header band; the exact colour tells the two
  // apart.
  EXPECT_TRUE(HasColour(page, QRectF(g.content.right() - 80, footer + 2, 10, 4), qRgb(0xEE, 0xF2, 0xF6)));
}

namespace {

// Gathers the displayed string of each text that PageTexts reports for the page, in the order
// given; a cut value appears here in its shortened form.
QStringList ShownTexts(const ReportDocument& document, int page) {
  QStringList shown;
  for (const PaintedText& text : PageTexts(document, page)) shown.append(text.shown);
  return shown;
}

}  // namespace

// A data file with its header only says so in the report's language, in
// place of empty chart frames and an empty table.
TEST(PageRender, AnEmptyReportSaysNoData) {
  // Each case pairs the language switch with the exact phrase expected on the page.
  struct Case {
    bool korean;
    const char* words;
  };
  for (const Case c : {Case{true, "데이터가 없습니다"}, Case{false, "No data"}}) {
    testsupport::TempDir dir;
    auto opened =
        OpenReport(dir,
                   "ozr 1\ntitle \"Detections\"\n"
                   "column data=UserName caption=\"User\"\ncolumn data=Count caption=\"Count\" format=number\n"
                   "totals label=\"Total {count}\" sum=Count\n"
                   "chart type=bar title=\"By user\" category=UserName\n",
                   {{"Department", "UserName", "VirusName", "DetectedAt", "Count"}});
    ASSERT_TRUE(opened.document) << opened.failure.toStdString();
    // The language is switched after opening; the page count and texts checked below are read
    // afterwards.
    opened.document->setKorean(c.korean);
    ASSERT_EQ(opened.document->pageCount(), 1);
    const QStringList shown = ShownTexts(*opened.document, 0);
    EXPECT_TRUE(shown.contains(QString::fromUtf8(c.words))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Detections")));
    // A dash would stand in an empty chart frame, so its absence shows no chart frame was painted.
    EXPECT_FALSE(shown.contains(QStringLiteral("—"))) << "no empty chart frame with a dash";
    // The caption User would head the table, so its absence means no caption band was painted.
    EXPECT_FALSE(shown.contains(QStringLiteral("User"))) << "no table of no rows";
    // This call only saves the image when REPORTS_PNG_DIR is set; it asserts nothing.
    Render(*opened.document, 0, c.korean ? "empty-ko" : "empty-en");
  }
}

// What a page shows is listed whole: titles, captions, cells, group bands,
// footers, totals; a value cut to fit its cell keeps its whole text.
TEST(PageRender, PageTextsListEverythingPaintedWithCutValuesWhole) {
  testsupport::TempDir dir;
  auto rows = Detections(8);
  // rows[1] is the first record, since row 0 holds the field names, and field 2 is VirusName,
  // whose column here is only 10 wide.
  rows[1][2] = "Trojan.Win32.Agent.with-a-name-far-too-long-for-its-narrow-column";
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"부서별 탐지\"\n"
                           "column data=UserName caption=\"사용자\" width=12\n"
                           "column data=VirusName caption=\"바이러스 이름\" width=10\n"
                           "column data=Count caption=\"건수\" width=8 format=number\n"
                           "group data=Department header=\"부서: {value} ({count}건)\" footer=\"소계\" sum=Count\n"
                           "totals label=\"합계 {count}건\" sum=Count\n",
                           rows);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const QList<PaintedText> texts = PageTexts(*opened.document, 0);
  QStringList shown;
  for (const PaintedText& text : texts) shown.append(text.shown);
  // Eight records spread over four departments, two each, give the group header "부서: 영업부 (2건)",
  // the totals "합계 8건" and the single page's number "1 / 1".
  for (const char* expected : {"부서별 탐지", "사용자", "부서: 영업부 (2건)", "소계", "합계 8건", "1 / 1"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << " in " << shown.join(u'|').toStdString();
  // The cut text is found by its full value, because its shown value differs.
  const auto cut = std::find_if(texts.begin(), texts.end(),
                                [&](const PaintedText& t) { return t.full == QString::fromStdString(rows[1][2]); });
  ASSERT_NE(cut, texts.end());
  EXPECT_TRUE(cut->shown.endsWith(QStringLiteral("…"))) << cut->shown.toStdString();
  const QRectF page(QPointF(0, 0), opened.document->pageSizePoints());
  // Every reported rectangle must lie within the page's point size, the cut cell included.
  for (const PaintedText& text : texts) EXPECT_TRUE(page.contains(text.rect)) << text.shown.toStdString();
}

// A pie's share stands inside its slice only where it fits between the
// slice's edges; a legend name is cut only when the page has no room left.
TEST(PageRender, PieSharesStayInsideTheirSlicesAndLegendNamesWhole) {
  testsupport::TempDir dir;
  std::vector<std::vector<std::string>> rows = {{"Department", "UserName", "VirusName", "DetectedAt", "Count"}};
  const std::string longName = "Backdoor.Win32.Rbot.with-a-rather-long-family-name";
  // 50 %, 30 %, 18 %, 2 % of 50 records.
  for (const auto& [name, count] :
       std::vector<std::pair<std::string, int>>{{"Big", 25}, {"Mid", 15}, {"Small", 9}, {longName, 1}})
    for (int i = 0; i < count; ++i) rows.push_back({"D", "U", name, "2026-01-01 10:00:00", "1"});
  // A landscape A4 page leaves the legend room, so the long name need not be cut.
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"Shares\"\npage size=A4 orientation=landscape\n"
                           "column data=VirusName caption=\"Virus\"\n"
                           "chart type=pie title=\"By virus\" category=VirusName height=90\n",
                           rows);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  QStringList shown;
  for (const PaintedText& text : PageTexts(*opened.document, 0)) shown.append(text.shown);
  // Shares are shown with one decimal.
  EXPECT_TRUE(shown.contains(QStringLiteral("50.0%"))) << "a wide slice carries its share";
  // The 2% slice is too thin for its label to fit between its edges, so it has none.
  EXPECT_FALSE(shown.contains(QStringLiteral("2.0%"))) << "a thin slice's share would cross its edges";
  // The legend entry carries the count followed by the share in brackets, here 1 record and 2.0%.
  EXPECT_TRUE(shown.contains(QStringLiteral("1 (2.0%)"))) << "the legend has every share";
  EXPECT_TRUE(shown.contains(QString::fromStdString(longName)))
      << "room enough on a landscape page: " << shown.join(u'|').toStdString();
  Render(*opened.document, 0, "pie-shares");
}

// A value too wide for its column is set smaller, and so is every other
// value and sum of that column on the page: a column reads in one size.
TEST(PageRender, AColumnShrinksAsAWholeToFitItsWidestValue) {
  testsupport::TempDir dir;
  auto rows = Detections(12);
  rows[3][2] = "Trojan.Win32.Agent.abcdefgh";  // a little too wide: smaller, not cut
  // rows[5] is the fifth record and field 4 is Count; nine digits are too wide for an 8-wide
  // column and also widen the Count sum.
  rows[5][4] = "123456789";                    // wide in a narrow numeric column, and in its sum
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"Detections\"\n"
                           "column data=UserName caption=\"User\" width=12\n"
                           "column data=VirusName caption=\"Virus\" width=16\n"
                           "column data=Count caption=\"Count\" width=8 format=number\n"
                           "column data=DetectedAt caption=\"Detected\" width=34\n"
                           "totals label=\"Total {count}\" sum=Count\n",
                           rows);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  const PageGeometry& g = doc.layout().geometry();
  const double rowsTop = doc.layout().tableTop(0) + g.headerRowHeight;
  const QList<PaintedText> texts = PageTexts(doc, 0);
  const auto user = std::find_if(texts.begin(), texts.end(),
                                 [](const PaintedText& t) { return t.shown == QString::fromUtf8("김철수"); });
  ASSERT_NE(user, texts.end());
  // The size is taken from a UserName cell, a column with only short values, as the table's normal
  // size.
  const double normal = user->font.pointSizeF();  // a column of short values keeps the table's size
  // Column 1 is VirusName and column 2 is Count, the two columns widened above.
  for (int column : {1, 2}) {
    SCOPED_TRACE(column);
    QList<double> sizes;
    QStringList shown;
    for (const PaintedText& t : texts) {
      // The 0.01 point slack allows for rounding in the computed rectangle edges.
      const bool inColumn = t.rect.left() >= g.columnLeft[column] - 0.01 &&
                            t.rect.right() <= g.columnLeft[column] + g.columnWidth[column] + 0.01;
      // Only texts below the caption band and above the footer are counted, so the column caption
      // is left out.
      const bool inTable = t.rect.top() >= rowsTop && t.rect.bottom() <= g.content.bottom() - g.footerHeight;
      if (!inColumn || !inTable) continue;
      sizes.append(t.font.pointSizeF());
      shown.append(t.shown);
    }
    // Twelve records give twelve values; the Count column also holds the totals sum, which makes
    // 13.
    ASSERT_EQ(sizes.size(), column == 2 ? 13 : 12)
        << "the column's values (and total): " << shown.join(u'|').toStdString();
    // Every value in the column, and the sum, must share exactly one size.
    for (double size : sizes) EXPECT_DOUBLE_EQ(size, sizes.first()) << shown.join(u'|').toStdString();
    EXPECT_LT(sizes.first(), normal) << "the column is set smaller";
    EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("…")))
        << "and nothing is cut: " << shown.join(u'|').toStdString();
  }
  Render(doc, 0, "column-shrunk-whole");
}

// Widths measured once are reused when drawing and from page to page: every
// text still stands where its own width and its column's alignment put it,
// in columns set smaller too, however often and wherever pages were painted.
TEST(PageRender, TextsStandWhereTheirWidthAndAlignmentPutThem) {
  testsupport::TempDir dir;
  auto rows = Detections(30);
  rows[3][2] = "Trojan.Win32.Agent.abcdefgh";  // sets its column smaller
  rows[5][4] = "123456789";                    // sets the numeric column and its sums smaller
  rows[7][3] = "2026-01-01 10:00:00";
  auto opened = OpenReport(dir,
                           "ozr 1\ntitle \"부서별 탐지\"\n"
                           "column data=UserName caption=\"사용자\" width=12\n"
                           "column data=VirusName caption=\"바이러스 이름\" width=16 align=right\n"
                           "column data=Count caption=\"건수\" width=8 format=number\n"
                           "column data=DetectedAt caption=\"탐지 일시\" width=30 align=center\n"
                           "group data=Department header=\"부서: {value} ({count}건)\" footer=\"소계\" sum=Count\n"
                           "totals label=\"합계 {count}건\" sum=Count\n",
                           rows);
  ASSERT_TRUE(opened.document) << opened.failure.toStdString();
  const ReportDocument& doc = *opened.document;
  const PageGeometry& g = doc.layout().geometry();
  // The right alignment checked below is against the column's right edge less this cell padding.
  const double padding = CellPadding(doc);
  // The page is painted to an image before listing texts, so the positions below must not depend
  // on which device measured the widths first.
  Render(doc, 0, "widths-warm");  // another device's fonts first
  const QList<PaintedText> first = PageTexts(doc, 0);
  // A second listing must give the same texts and rectangles as the first.
  const QList<PaintedText> texts = PageTexts(doc, 0);
  ASSERT_EQ(texts.size(), first.size());
  const double rowsTop = doc.layout().tableTop(0) + g.headerRowHeight;
  int right = 0, centred = 0;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const PaintedText& t = texts[i];
    SCOPED_TRACE(t.shown.toStdString());
    EXPECT_EQ(t.shown, first[i].shown);
    EXPECT_EQ(t.rect, first[i].rect);
    // Each rectangle's width must equal exactly the advance its font measures for the shown text.
    EXPECT_DOUBLE_EQ(t.rect.width(), QFontMetricsF(t.font).horizontalAdvance(t.shown));
    // Only table rows are checked, which excludes titles, captions and the footer.
    if (t.rect.top() < rowsTop || t.rect.bottom() > g.content.bottom() - g.footerHeight) continue;
    for (int column : {1, 2}) {  // right-aligned: values and sums
      const double inner = g.columnLeft[column] + g.columnWidth[column] - padding;
      // A text counts as in the column when it starts at or after the column's left edge and ends
      // no further than the inner right edge; its right edge must then equal that edge.
      if (t.rect.left() >= g.columnLeft[column] && t.rect.right() <= inner + 0.01) {
        EXPECT_NEAR(t.rect.right(), inner, 1e-9);
        ++right;
      }
    }
    // The centre-aligned column is centred on its full width, without padding.
    const double centre = g.columnLeft[3] + g.columnWidth[3] / 2;
    if (t.rect.left() >= g.columnLeft[3] && t.rect.right() <= g.columnLeft[3] + g.columnWidth[3]) {
      EXPECT_NEAR(t.rect.center().x(), centre, 1e-9);
      ++centred;
    }
  }
  // 30 records in two right-aligned columns, plus group and total sums, give well over 40 checked
  // texts.
  EXPECT_GT(right, 40) << "values and sums of both right-aligned columns were checked";
  EXPECT_GT(centred, 20);
}
