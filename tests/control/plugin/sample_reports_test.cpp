// The sample installation's reports shown by the hosted control: a table, a
// grouped and a chart report in Korean and English, grabbed to PNG files in
// this run's screenshot folder for a person to look at; and the tool bar driven on
// /reports12.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "hosted_control.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

// Share of pixels in `area` that are neither white nor the page shadow's grey.
double InkShare(const QImage& image, const QRect& area) {
  // Samples every second pixel in each direction, so all counts sampled points, not the area. For
  // example, a 100x40 area gives 50x20 = 1000 samples. A grey level below 200 counts as ink, and
  // an empty area returns 0 instead of dividing by zero.
  qint64 ink = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2, ++all)
      if (qGray(image.pixel(x, y)) < 200) ++ink;
  return all ? double(ink) / double(all) : 0;
}

// One sample run: selector prefixes the PNG name, name is the sample report, and language is KO or
// EN as passed to SampleParameterText.
struct SampleCase {
  const char* selector;
  const char* name;
  const char* language;
};

// Lets gtest print a case as its report name and language in failure messages.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name << " " << c.language; }

}  // namespace

class SampleReport : public ::testing::TestWithParam<SampleCase> {};

// Checks the state each sample opens in: the report view on page 1, fitted to the frame, in the
// requested language, with the tool bar shown and the status line hidden. It then grabs the window
// and checks for ink.
TEST_P(SampleReport, ShowsToolBarAndFirstPage) {
  const SampleCase c = GetParam();
  HostedControl hosted(QSize(900, 1100));
  ASSERT_TRUE(hosted.control) << ControlRuntime::Instance().LastError().toStdString();
  const QString language = QString::fromLatin1(c.language);
  ASSERT_TRUE(hosted.open(SampleParameterText(QString::fromLatin1(c.name), language)));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  QWidget* viewer = hosted.viewer();
  ASSERT_EQ(viewer->property("viewerState").toString(), QStringLiteral("report"))
      << viewer->property("messageText").toString().toStdString();
  EXPECT_GE(viewer->property("pageCount").toInt(), 1);
  EXPECT_EQ(viewer->property("currentPage").toInt(), 1);
  EXPECT_EQ(viewer->property("fitMode").toString(), QStringLiteral("frame")) << "viewer.viewmode=fittoframe";
  EXPECT_EQ(viewer->property("language").toString(),
            language == QStringLiteral("KO") ? QStringLiteral("ko") : QStringLiteral("en"));

  auto* toolBar = viewer->findChild<QToolBar*>(QStringLiteral("viewerToolBar"));
  ASSERT_NE(toolBar, nullptr);
  EXPECT_TRUE(toolBar->isVisible()) << "toolbar.all=true";
  // The next-page tooltip has Hangul exactly when the report is Korean, so the tool bar follows
  // the report's language.
  EXPECT_EQ(HasHangul(FindAction(viewer, "nextPage")->toolTip()), language == QStringLiteral("KO"));
  EXPECT_FALSE(viewer->findChild<QWidget*>(QStringLiteral("statusLine"))->isVisible()) << "viewer.usestatusbar=false";

  // The 50 ms wait runs the event loop, so pending paints happen before the grab.
  QTest::qWait(50);
  const QString png =
      GrabToPng(&hosted.host, QStringLiteral("%1-%2").arg(QString::fromLatin1(c.selector), language.toLower()));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  // The page below the tool bar carries text; the tool bar its icons.
  const QRect page(0, toolBar->height() + 20, image.width(), image.height() - toolBar->height() - 40);
  EXPECT_GT(InkShare(image, page), 0.01);
  // The left 200 pixels of the tool bar are where its first icons sit.
  EXPECT_GT(InkShare(image, QRect(0, 0, 200, toolBar->height())), 0.01);
}

// Four reports in two languages make eight cases. Each test name is the selector and the language
// joined by an underscore, such as reports12_KO, which keeps the names unique.
INSTANTIATE_TEST_SUITE_P(TableGroupedChart, SampleReport,
                         ::testing::Values(SampleCase{"reports0", "TVR_Hardware", "KO"},
                                           SampleCase{"reports0", "TVR_Hardware", "EN"},
                                           SampleCase{"reports12", "TVR_Virus_Group", "KO"},
                                           SampleCase{"reports12", "TVR_Virus_Group", "EN"},
                                           SampleCase{"reports15", "TVR_Virus_Top10", "KO"},
                                           SampleCase{"reports15", "TVR_Virus_Top10", "EN"},
                                           SampleCase{"reports27", "TVR_Virus_Month", "KO"},
                                           SampleCase{"reports27", "TVR_Virus_Month", "EN"}),
                         [](const auto& info) { return std::string(info.param.selector) + "_" + info.param.language; });

// Drives the tool bar on the English /reports12 sample: page moves, the page box, zoom and the two
// fit modes, then Find.
TEST(SampleReportToolBar, PagesZoomsFitsAndFindsOnReports12) {
  HostedControl hosted(QSize(900, 1000));
  ASSERT_TRUE(hosted.control);
  ASSERT_TRUE(hosted.open(SampleParameterText(QStringLiteral("TVR_Virus_Group"), QStringLiteral("EN"))));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  QWidget* viewer = hosted.viewer();
  ASSERT_EQ(viewer->property("viewerState").toString(), QStringLiteral("report"));
  const int pages = viewer->property("pageCount").toInt();
  // At least three pages are needed so that next, last, previous and the page box value 3 each
  // land on a different page than a neighbouring step would.
  ASSERT_GE(pages, 3) << "the sample should span several pages";

  FindAction(viewer, "nextPage")->trigger();
  EXPECT_EQ(viewer->property("currentPage").toInt(), 2);
  FindAction(viewer, "lastPage")->trigger();
  EXPECT_EQ(viewer->property("currentPage").toInt(), pages);
  // On the last page next-page is disabled, so the tool bar follows the position.
  EXPECT_FALSE(FindAction(viewer, "nextPage")->isEnabled());
  FindAction(viewer, "previousPage")->trigger();
  EXPECT_EQ(viewer->property("currentPage").toInt(), pages - 1);
  FindAction(viewer, "firstPage")->trigger();
  EXPECT_EQ(viewer->property("currentPage").toInt(), 1);
  viewer->findChild<QSpinBox*>(QStringLiteral("pageBox"))->setValue(3);
  EXPECT_EQ(viewer->property("currentPage").toInt(), 3);

  // The fitted zoom is kept so the zoom-in step can be compared with it. Zooming in also drops the
  // fit mode to none.
  const int fitted = viewer->property("zoomPercent").toInt();
  FindAction(viewer, "zoomIn")->trigger();
  EXPECT_GT(viewer->property("zoomPercent").toInt(), fitted);
  EXPECT_EQ(viewer->property("fitMode").toString(), QStringLiteral("none"));
  EXPECT_EQ(viewer->property("currentPage").toInt(), 3) << "zooming keeps the page";
  FindAction(viewer, "fitWidth")->trigger();
  EXPECT_EQ(viewer->property("fitMode").toString(), QStringLiteral("width"));
  const int width = viewer->property("zoomPercent").toInt();
  FindAction(viewer, "fitToFrame")->trigger();
  EXPECT_EQ(viewer->property("fitMode").toString(), QStringLiteral("frame"));
  // In a 900x1000 window the frame fit must zoom below the width fit, so the two modes give
  // different results.
  EXPECT_LT(viewer->property("zoomPercent").toInt(), width) << "a whole A4 page is smaller than its width in 900x1000";

  // Find walks through what the pages show: chart labels first, then the
  // records' cells in report order.
  auto* findBox = viewer->findChild<QLineEdit*>(QStringLiteral("findBox"));
  // Up to 30 steps of findNext are tried. A negative findPosition is a hit outside the records,
  // such as a chart label, and is not kept. Collecting stops at three record hits.
  findBox->setText(QStringLiteral("Trojan"));
  QList<qlonglong> records;
  for (int i = 0; i < 30 && records.size() < 3; ++i) {
    FindAction(viewer, "findNext")->trigger();
    // Each step waits until the viewer reports the search done, before findStatus and findPosition
    // are read.
    ASSERT_TRUE(WaitUntilSearched(viewer));
    ASSERT_FALSE(viewer->property("findStatus").toString().isEmpty());
    const qlonglong position = viewer->property("findPosition").toLongLong();
    if (position >= 0) records.append(position);
  }
  ASSERT_EQ(records.size(), 3) << viewer->property("findStatus").toString().toStdString();
  // Consecutive hits may share a record, so the checks use less-or-equal. First below third still
  // shows the search moved forward.
  EXPECT_LE(records[0], records[1]) << "forward through the report";
  EXPECT_LE(records[1], records[2]);
  EXPECT_LT(records[0], records[2]);
  QTest::qWait(50);
  GrabToPng(&hosted.host, QStringLiteral("reports12-en-find"));
}
