// The viewer.* and toolbar.* entries of the parameter text, the language of
// the control's own texts, and cancelling a load.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// One parameter of the options test: the entry `from`, as found in the generated report's text, is
// swapped for `to`, and `label` both names the case and picks which check below expects a changed
// result.
struct OptionCase {
  const char* label;
  const char* from;  // entry of the module's text
  const char* to;    // what the case puts in its place
};

// gtest finds this printer by argument lookup in the struct's namespace, so failure messages show
// the swapped-in entry instead of the struct's raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.to; }

// The trailing newline makes the match cover the whole entry, so "viewer.bgcolor=ffffff\n" becomes
// "viewer.bgcolor=203040\n". If the generated text lacks the entry, the EXPECT fails and the text
// comes back unchanged.
QString Replaced(QString text, const OptionCase& c) {
  const QString from = QString::fromLatin1(c.from) + u'\n';
  EXPECT_TRUE(text.contains(from)) << c.from;
  return text.replace(from, QString::fromLatin1(c.to) + u'\n');
}

}  // namespace

// Runs EntryChangesWhatTheControlShows once for each OptionCase given to INSTANTIATE_TEST_SUITE_P
// below.
class ViewerOptions : public ViewerFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ViewerOptions, EntryChangesWhatTheControlShows) {
  const OptionCase c = GetParam();
  // The report is written here instead of through Open, so its text can be edited before the
  // viewer reads it.
  report = WriteGeneratedReport(dir, {.records = 100});
  OpenText(Replaced(report.text, c));
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("report"));
  auto* statusLine = viewer->findChild<QLabel*>(QStringLiteral("statusLine"));
  const QString label = QString::fromLatin1(c.label);
  // The viewport's Window colour is read once and compared below with both the expected entry
  // value and a grabbed pixel.
  const QColor background = viewer->pageView()->viewport()->palette().color(QPalette::Window);

  // Each case checks its own effect and that the module's defaults hold otherwise.
  EXPECT_EQ(statusLine->isVisible(), label == QStringLiteral("statusbar"));
  EXPECT_EQ(viewer->frameShape(), label == QStringLiteral("border") ? QFrame::Box : QFrame::NoFrame);
  EXPECT_EQ(background, label == QStringLiteral("bgcolor") ? QColor(0x20, 0x30, 0x40) : QColor(Qt::white));
  // And that colour is what shows beside the page, not only what is set.
  const QImage shown = viewer->pageView()->viewport()->grab().toImage();
  // The pixel 6 px in and 8 px up from the viewport's bottom-left corner is a spot the check
  // expects the background, not the page, to cover.
  EXPECT_EQ(QColor(shown.pixel(6, shown.height() - 8)), background);
  EXPECT_EQ(viewer->toolBar()->isVisible(), label != QStringLiteral("notoolbar"));
  // With the generated entry the view opens fit to frame; only "viewer.viewmode=fittowidth"
  // switches it to width.
  EXPECT_EQ(viewer->fitModeName(), label == QStringLiteral("fitwidth") ? QStringLiteral("width") : QStringLiteral("frame"));
  if (label == QStringLiteral("statusbar")) {
    EXPECT_TRUE(statusLine->text().contains(QStringLiteral("Page 1 of %1").arg(viewer->pageCount())))
        << statusLine->text().toStdString();
    EXPECT_TRUE(statusLine->text().contains(QStringLiteral("100 records"))) << statusLine->text().toStdString();
    // Paging forward shows that the status line follows the current page, not only what it showed
    // at load.
    Trigger(ToolAction::NextPage);
    EXPECT_TRUE(statusLine->text().contains(QStringLiteral("Page 2 of"))) << statusLine->text().toStdString();
  }
}

// The last argument names each instance by its label, e.g.
// Entries/ViewerOptions.EntryChangesWhatTheControlShows/bgcolor, so labels must stay unique.
// "defaults" replaces an entry with itself, so every check in that case expects the module's
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Entries, ViewerOptions,
    ::testing::Values(OptionCase{"defaults", "toolbar.all=true", "toolbar.all=true"},
                      OptionCase{"statusbar", "viewer.usestatusbar=false", "viewer.usestatusbar=true"},
                      OptionCase{"border", "viewer.useoutborder=false", "viewer.useoutborder=true"},
                      OptionCase{"bgcolor", "viewer.bgcolor=ffffff", "viewer.bgcolor=203040"},
                      OptionCase{"notoolbar", "toolbar.all=true", "toolbar.all=false"},
                      OptionCase{"fitwidth", "viewer.viewmode=fittoframe", "viewer.viewmode=fittowidth"}),
    [](const auto& info) { return std::string(info.param.label); });

class ViewerLanguage : public ViewerFixture {};

TEST_F(ViewerLanguage, ToolTipsFollowTheRootsLanguageFolder) {
  for (const std::string language : {"KO", "EN"}) {
    Open({.records = 10, .language = language});
    const bool korean = language == "KO";
    for (ToolAction which : {ToolAction::FirstPage, ToolAction::ZoomIn, ToolAction::FitWidth, ToolAction::FindNext,
                             ToolAction::MatchCase, ToolAction::Print, ToolAction::Export}) {
      const QString tip = Action(which)->toolTip();
      EXPECT_FALSE(tip.isEmpty());
      EXPECT_EQ(HasHangul(tip), korean) << tip.toStdString();
    }
    EXPECT_EQ(HasHangul(viewer->toolBar()->findBox()->toolTip()), korean);
  }
}

// The folder name is matched whole: "KOR" is not taken as Korean although it begins with "KO".
TEST_F(ViewerLanguage, AnyOtherFolderIsEnglish) {
  for (const std::string language : {"ko", "JP", "KOR"}) {
    Open({.records = 10, .language = language});
    EXPECT_EQ(viewer->languageName(), language == "ko" ? QStringLiteral("ko") : QStringLiteral("en")) << language;
  }
}

class ViewerLoading : public ViewerFixture {};

TEST_F(ViewerLoading, CancelShowsCancelledAndDropsTheLoad) {
  // 300000 records are meant to keep the load running past the cancel click. The viewer is opened
  // by hand because OpenText would wait for the load to end.
  report = WriteGeneratedReport(dir, {.records = 300000});
  viewer = std::make_unique<widget::ReportViewerWidget>();
  viewer->resize(600, 400);
  viewer->show();
  viewer->openReport(report.text);
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("loading"));
  auto* cancel = viewer->findChild<QPushButton*>(QStringLiteral("cancelLoad"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isVisible());
  GrabToPng(viewer.get(), QStringLiteral("widget-loading"));
  cancel->click();
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("message"));
  EXPECT_TRUE(viewer->messageText().startsWith(QStringLiteral("Cancelled"))) << viewer->messageText().toStdString();
  // The event loop runs for half a second, so a worker result arriving after the cancel would have
  // been handled by now.
  QTest::qWait(500);
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("message")) << "the worker's late result is dropped";
}

TEST_F(ViewerLoading, ASecondOpenReplacesTheFirst) {
  const WrittenReport big = WriteGeneratedReport(dir, {.records = 200000});
  testsupport::TempDir other;
  const WrittenReport small = WriteGeneratedReport(other, {.records = 10});
  viewer = std::make_unique<widget::ReportViewerWidget>();
  viewer->resize(600, 400);
  viewer->show();
  viewer->openReport(big.text);
  viewer->openReport(small.text);
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("report"));
  // The second open starts before the big load ends. This wait gives a late big result time to
  // arrive, and the count of 10 shows it did not replace the small report.
  QTest::qWait(300);
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 10);
}

TEST_F(ViewerLoading, TextWithoutAReportShowsNoReportMessage) {
  // The text names no report and its bgcolor is not a hex colour. The expected message is the
  // missing-report one.
  OpenText(QStringLiteral("nonsense\n\n=\nviewer.bgcolor=zzzzzz\n"));
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("message"));
  EXPECT_TRUE(viewer->messageText().startsWith(QStringLiteral("No report was named."))) << viewer->messageText().toStdString();
}
