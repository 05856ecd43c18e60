// Reloading a report from its files: the bar that says they changed on disk,
// Reload keeping page and zoom, a broken replacement keeping the old report,
// and Retry on the error screens. Files are really rewritten and renamed.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QThreadPool>
#include <filesystem>
#include <fstream>

#include "control/widget/reload_bar.h"
#include "control/widget/reload_watch.h"
#include "tests/support/mapping_fault.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;
namespace fs = std::filesystem;

namespace {

// Writes `bytes` beside `target` and renames it over `target`, as generators
// and editors replace a file.
void ReplaceByRename(const fs::path& target, const std::string& bytes) {
  // The temporary is made beside the target, so the rename stays within one directory and the
  // target path then names a new file instead of one written over in place.
  const fs::path temporary = target.string() + ".new";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the rename moves the file.
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, target);
}

// Builds a header row and then one row per record, named New-0, New-1 and so on with the same
// number as Value. For example, 3 gives three data rows after the header. The record counts
// checked after each reload (900, 40, 10, 5) rest on this one-row-per-record shape.
std::string GeneratedData(int records) {
  std::vector<std::vector<std::string>> rows{{"Name", "Department", "Note", "Value"}};
  for (int i = 0; i < records; ++i) rows.push_back({"New-" + std::to_string(i), "Sales", "plain", std::to_string(i)});
  return DataText(rows);
}

}  // namespace

class Reload : public ViewerFixture {
 protected:
  // The data file sits above the language folders, while each template lives inside its language
  // folder, so TemplatePath("KO") and the default EN path are different files.
  fs::path DataPath() const { return dir.path() / "Norvasta_Report" / "Generated.txt"; }
  fs::path TemplatePath(const std::string& language = "EN") const {
    return dir.path() / "Norvasta_Report" / language / "Generated.ozr";
  }
  // The bar is looked up by object name on each call; BarShown and the click helpers dereference
  // the result, so the viewer must already hold a child with that name.
  widget::ReloadBar* Bar() { return viewer->findChild<widget::ReloadBar*>(QStringLiteral("reloadBar")); }
  bool BarShown() { return Bar()->isVisible(); }
  void ClickBarReload() {
    // The spy is attached before the click, so a reloaded signal that is emitted inside click() is
    // still counted.
    QSignalSpy done(viewer.get(), &widget::ReportViewerWidget::reloaded);
    Bar()->findChild<QPushButton*>(QStringLiteral("reloadBarReload"))->click();
    // wait() only reports emissions during the wait; if the reload already ended inside click(),
    // the wait runs out its time and the count check still passes.
    ASSERT_TRUE(done.wait(20000) || done.count() > 0);
  }
};

// One view setup per instance: the language picks the report's folder and messages, and fitWidth
// chooses fit-to-width over a fixed zoom.
struct KeptViewCase {
  const char* label;
  std::string language;
  bool fitWidth;  // else a set zoom of 150 %
};

// gtest prints a parameter through PrintTo, so failures show the label and not the raw struct.
void PrintTo(const KeptViewCase& c, std::ostream* os) { *os << c.label; }

class ReloadKeepsView : public Reload, public ::testing::WithParamInterface<KeptViewCase> {};

TEST_P(ReloadKeepsView, ReplacedDataFileShowsTheBarAndReloadShowsTheNewData) {
  const KeptViewCase c = GetParam();
  // 300 records give the report enough pages for the jump to page index 2 below.
  Open({.records = 300, .language = c.language});
  if (c.fitWidth)
    Trigger(ToolAction::FitWidth);
  else
    viewer->pageView()->setZoom(1.5);
  // goToPage takes a zero-based index while currentPage() counts from one, so this page is later
  // checked as 3.
  viewer->pageView()->goToPage(2);
  QScrollBar* down = viewer->pageView()->verticalScrollBar();
  QScrollBar* across = viewer->pageView()->horizontalScrollBar();
  down->setValue(down->value() + 120);  // a little way down the page
  across->setValue(across->maximum() / 2);
  // Zoom and both scroll offsets are taken after every change to the view, so they are the values
  // a reload has to restore.
  const int zoom = viewer->zoomPercent();
  const int downBefore = down->value();
  const int acrossBefore = across->value();
  // Only the pointer is kept; comparing it later tells whether the view holds another document
  // object, not whether the contents differ.
  const auto* before = viewer->pageView()->document();
  EXPECT_FALSE(BarShown());

  ReplaceByRename(DataPath(), GeneratedData(900));
  // The change is found by the watch, not at once, so the event loop is spun for up to 10 s until
  // the bar appears.
  ASSERT_TRUE(QTest::qWaitFor([&] { return BarShown(); }, 10000));
  EXPECT_TRUE(Bar()->text().contains(QStringLiteral("Generated.txt"))) << Bar()->text().toStdString();
  // The bar's text contains Hangul exactly when the report's language is KO.
  EXPECT_EQ(HasHangul(Bar()->text()), c.language == "KO") << Bar()->text().toStdString();
  EXPECT_EQ(viewer->pageView()->document(), before) << "no reload before the reader asks";
  // Pending layout and paint events run first, so the picture shows the bar that just appeared.
  QCoreApplication::processEvents();
  GrabToPng(viewer.get(), QStringLiteral("reload-bar-%1").arg(QString::fromStdString(c.language)));

  ClickBarReload();
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("report"));
  ASSERT_NE(viewer->pageView()->document(), before);
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 900);
  EXPECT_EQ(viewer->currentPage(), 3) << "the page is kept";
  // A fit follows the window (its scroll bars may come or go with the page count).
  EXPECT_NEAR(viewer->zoomPercent(), zoom, c.fitWidth ? 3 : 0);
  // The fit mode itself survives the reload: width stays width, and a set zoom stays none.
  EXPECT_EQ(viewer->fitModeName(), c.fitWidth ? QStringLiteral("width") : QStringLiteral("none"));
  if (!c.fitWidth) {  // a fit may change by a pixel with the scroll bars
    EXPECT_EQ(down->value(), downBefore) << "the very spot on the page";
    EXPECT_EQ(across->value(), acrossBefore);
  }
  EXPECT_FALSE(BarShown());
  // The page box's upper limit follows the new document's page count, not the old one's.
  EXPECT_EQ(viewer->findChild<QSpinBox*>(QStringLiteral("pageBox"))->maximum(), viewer->pageCount());

  // The new file is watched in turn: a second replacement shows the bar again.
  ReplaceByRename(DataPath(), GeneratedData(40));
  ASSERT_TRUE(QTest::qWaitFor([&] { return BarShown(); }, 10000));
  ClickBarReload();
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 40);
  // 40 records leave fewer pages than the kept third page, so the view is expected to clamp to the
  // new last page.
  EXPECT_EQ(viewer->currentPage(), viewer->pageCount()) << "a page past the new end becomes the last";
}

// The two cases cover both view modes and both languages at once: EN with fit-width and KO with a
// zoom of 150 %. The name generator uses the label as the test's name.
INSTANTIATE_TEST_SUITE_P(Views, ReloadKeepsView,
                         ::testing::Values(KeptViewCase{"FitWidthEnglish", "EN", true},
                                           KeptViewCase{"ZoomKorean", "KO", false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct BrokenCase {
  const char* label;
  engine::EngineErrorKind kind;
  // A plain function pointer; the captureless lambdas in the instantiation convert to it.
  void (*breakFiles)(const fs::path& data, const fs::path& templateFile);
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class ReloadFails : public Reload, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ReloadFails, BrokenReplacementKeepsTheOldReportAndSaysWhy) {
  const BrokenCase c = GetParam();
  // No language is given, and the checks below break the EN template and look up the English
  // headline.
  Open({.records = 300});
  // Index 1 is shown as page 2, which the failed reload must keep.
  viewer->pageView()->goToPage(1);
  const auto* before = viewer->pageView()->document();
  // The files are damaged only after a good open, so the viewer holds a working report when the
  // reload fails.
  c.breakFiles(DataPath(), TemplatePath());

  // F5 anywhere in the control, as a reader would press it.
  QSignalSpy done(viewer.get(), &widget::ReportViewerWidget::reloaded);
  // The key is sent to the page view, a child of the viewer, and it still starts a reload.
  QTest::keyClick(viewer->pageView(), Qt::Key_F5);
  // The reloaded signal is awaited even though this reload fails, so the spy also covers the
  // failing outcome.
  ASSERT_TRUE(done.wait(20000) || done.count() > 0);

  EXPECT_EQ(viewer->viewerState(), QStringLiteral("report"));
  EXPECT_EQ(viewer->pageView()->document(), before) << "the old report stays";
  EXPECT_EQ(viewer->currentPage(), 2);
  // An enabled Next page action shows that navigation still works on the kept report.
  EXPECT_TRUE(Action(ToolAction::NextPage)->isEnabled()) << "and stays usable";
  ASSERT_TRUE(BarShown());
  // The expected headline comes from the engine's own wording for this error kind, so the check
  // follows that text.
  const QString headline = engine::ErrorHeadline(c.kind, engine::MessageLanguage::English);
  EXPECT_TRUE(Bar()->text().contains(headline)) << Bar()->text().toStdString() << " / " << headline.toStdString();
  // Either file name is accepted, because the broken file is the template in one case and the data
  // in the others.
  EXPECT_TRUE(Bar()->text().contains(DataPath().filename().string().c_str()) ||
              Bar()->text().contains(TemplatePath().filename().string().c_str()))
      << "names the file";
  QCoreApplication::processEvents();  // the bar's buttons settle before the picture
  GrabToPng(viewer.get(), QStringLiteral("reload-failed-%1").arg(QString::fromLatin1(c.label)));

  // Mended, the same report reloads.
  std::ofstream(TemplatePath(), std::ios::binary)
      << "ozr 1\ntitle \"Mended\"\ncolumn data=Name caption=\"Name\" width=12\n";
  ReplaceByRename(DataPath(), GeneratedData(10));
  QSignalSpy again(viewer.get(), &widget::ReportViewerWidget::reloaded);
  // The toolbar action is the third way to start a reload here, after the bar's button and F5.
  Trigger(ToolAction::Reload);
  ASSERT_TRUE(again.wait(20000) || again.count() > 0);
  EXPECT_NE(viewer->pageView()->document(), before);
  // A successful reload hides the bar that was showing the failure.
  EXPECT_FALSE(BarShown());
}

// Each breakage maps to the error kind the bar must name: a template column with no data binding,
// a data file that is gone, and a data file with no bytes.
INSTANTIATE_TEST_SUITE_P(Breakages, ReloadFails,
                         ::testing::Values(BrokenCase{"TemplateBroken", engine::EngineErrorKind::TemplateInvalid,
                                                      [](const fs::path&, const fs::path& t) {
                                                        ReplaceByRename(t, "ozr 1\ncolumn caption=\"no data\"\n");
                                                      }},
                                           BrokenCase{"DataRemoved", engine::EngineErrorKind::DataNotFound,
                                                      [](const fs::path& d, const fs::path&) { fs::remove(d); }},
                                           BrokenCase{
                                               "DataEmptied", engine::EngineErrorKind::DataEmpty,
                                               [](const fs::path& d, const fs::path&) { ReplaceByRename(d, ""); }}),
                         [](const auto& info) { return std::string(info.param.label); });

class RetryOnErrorScreen : public Reload, public ::testing::WithParamInterface<std::string> {};

TEST_P(RetryOnErrorScreen, RetryOpensTheMendedReport) {
  const std::string language = GetParam();
  // The report files are written but not opened, so the data file can be removed before the first
  // load.
  report = WriteGeneratedReport(dir, {.records = 50, .language = language});
  const std::string data = GeneratedData(50);
  // With the data file missing, the open ends on the message screen and not on a report.
  fs::remove(DataPath());
  OpenText(report.text);
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("message"));
  auto* retry = viewer->findChild<QPushButton*>(QStringLiteral("messageRetry"));
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->isVisible());
  // The Retry caption is in Korean exactly when the language is KO.
  EXPECT_EQ(HasHangul(retry->text()), language == "KO") << retry->text().toStdString();
  GrabToPng(viewer.get(), QStringLiteral("retry-%1").arg(QString::fromStdString(language)));

  retry->click();
  // WaitUntilLoaded returns once loading has ended, even when it ends on the message screen, as
  // the next check expects.
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("message")) << "still missing: the message again";

  // The data is written in place at the path the report names; the retry simply reads that path
  // again.
  std::ofstream(DataPath(), std::ios::binary) << data;
  // This time the key goes to the viewer itself, and it retries the open from the message screen.
  QTest::keyClick(viewer.get(), Qt::Key_F5);  // F5 retries too
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("report")) << viewer->messageText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, RetryOnErrorScreen, ::testing::Values("EN", "KO"));

// The report's data file is used in place and a writer takes its bytes away
// (one the lease did not hold back, or one that went around it): the pages
// fault from then on. The report makes way for a message that says so, and
// its button reads the file anew.
class DataTakenAway : public Reload, public ::testing::WithParamInterface<std::string> {};

TEST_P(DataTakenAway, TheReportMakesWayForAMessageAndReloadReadsTheFileAgain) {
  const std::string language = GetParam();
  Open({.records = 100000, .language = language});
  // Without in-place use there is no mapping of the file to cut, so the test is skipped rather
  // than failed.
  if (!viewer->pageView()->document()->data().usesFileInPlace()) GTEST_SKIP() << "this file system grants no leases";
  // At least one mapping of the data file must be cut, or the read below could not fault.
  ASSERT_GT(testsupport::CutMappingsOf(DataPath()), 0);

  // The reader pages on: the new page's records are read from the pages
  // that now fault.
  viewer->pageView()->goToPage(viewer->pageCount() / 2);
  // repaint() paints at once, so the read of the new page's records happens here and not at some
  // later paint.
  viewer->pageView()->viewport()->repaint();
  // The switch to the message screen is awaited, up to 10 s, after the faulting read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->viewerState() == QStringLiteral("message"); }, 10000));
  const QString message = viewer->messageText();
  EXPECT_TRUE(message.contains(language == "KO" ? QStringLiteral("데이터 파일이 바뀌었습니다")
                                                : QStringLiteral("The data file changed while it was shown.")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Generated.txt"))) << message.toStdString();
  auto* reload = viewer->findChild<QPushButton*>(QStringLiteral("messageRetry"));
  ASSERT_NE(reload, nullptr);
  // On this screen the same messageRetry button is captioned as a reload, in the report's
  // language.
  EXPECT_EQ(reload->text(), language == "KO" ? QStringLiteral("새로 고침") : QStringLiteral("Reload"));
  GrabToPng(viewer.get(), QStringLiteral("data-taken-away-%1").arg(QString::fromStdString(language)));

  reload->click();
  ASSERT_TRUE(WaitUntilLoaded(viewer.get()));
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("report")) << viewer->messageText().toStdString();
  // After the button reads the file anew, the report has all 100000 records again and reports its
  // data as intact.
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 100000);
  EXPECT_TRUE(viewer->pageView()->document()->dataIntact());
}

INSTANTIATE_TEST_SUITE_P(Languages, DataTakenAway, ::testing::Values("EN", "KO"));

// The watch on its own, on real files: every way a file is changed counts,
// looking without a change does not.
struct WatchCase {
  const char* label;
  void (*change)(const fs::path& file);
  // Says whether the watch must report the change; when false, no filesChanged signal may come at
  // all.
  bool changes;
};

void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.label; }

// No viewer fixture here: the watch is built and driven on its own.
class ReloadWatchChanges : public ::testing::TestWithParam<WatchCase> {};

TEST_P(ReloadWatchChanges, NoticesEveryKindOfChange) {
  const WatchCase c = GetParam();
  testsupport::TempDir dir;
  const fs::path file = dir.WriteFile("data.txt", "one two three");
  widget::ReloadWatch watch;
  // Polls every 300 ms; the later waits of 700 ms and 900 ms each span at least two polls.
  watch.setPollInterval(300);
  QSignalSpy changed(&watch, &widget::ReloadWatch::filesChanged);
  watch.watch({QString::fromStdString(file.string())});
  QTest::qWait(20);  // a rewrite within the same instant still differs in its stamps
  c.change(file);
  if (c.changes) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }, 5000));
    // changedFiles names exactly the one watched path.
    EXPECT_EQ(watch.changedFiles(), QStringList{QString::fromStdString(file.string())});
    // 700 ms more covers at least two further polls, so a signal repeated for the same change
    // would be counted.
    QTest::qWait(700);
    EXPECT_EQ(changed.count(), 1) << "said once";
  } else {
    // 900 ms is three poll intervals, enough for a change that was wrongly seen to show up.
    QTest::qWait(900);
    EXPECT_EQ(changed.count(), 0);
  }
}

// The changed cases differ in what moves: only the contents at the same size, the size, the file
// itself by rename, or its existence. Two cases must stay silent: reading the file, and writing a
// neighbour in the same folder.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReloadWatchChanges,
    ::testing::Values(WatchCase{"RewrittenSameSize",
                                [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "one two THREE"; }, true},
                      WatchCase{"Appended", [](const fs::path& f) { std::ofstream(f, std::ios::app) << " four"; },
                                true},
                      WatchCase{"ReplacedByRename", [](const fs::path& f) { ReplaceByRename(f, "other"); }, true},
                      WatchCase{"Removed", [](const fs::path& f) { fs::remove(f); }, true},
                      WatchCase{"OnlyRead",
                                [](const fs::path& f) {
                                  // Opening and reading the file writes nothing to it, so the
                                  // watch must not count this.
                                  std::ifstream in(f);
                                  std::string s;
                                  in >> s;
                                },
                                false},
                      WatchCase{"NeighbourWritten",
                                [](const fs::path& f) { std::ofstream(f.parent_path() / "other.txt") << "x"; }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Reload, TheOldReportStaysUsableWhileTheNewOneIsRead) {
  // 3000 records leave pages to step through while the reload is still running.
  Open({.records = 3000});
  const auto* before = viewer->pageView()->document();
  Trigger(ToolAction::Reload);
  // The outcome arrives through the event loop, so the reload is under way here.
  ASSERT_TRUE(viewer->isReloading());
  EXPECT_EQ(viewer->viewerState(), QStringLiteral("report"));
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(Bar()->text().startsWith(QStringLiteral("Reloading"))) << Bar()->text().toStdString();
  // While a reload runs, the bar hides its Reload button and shows Cancel.
  EXPECT_FALSE(Bar()->findChild<QPushButton*>(QStringLiteral("reloadBarReload"))->isVisible());
  EXPECT_TRUE(Bar()->findChild<QPushButton*>(QStringLiteral("reloadBarCancel"))->isVisible());
  // The viewer starts on page 1, so two Next page steps give page 3, all on the old document.
  Trigger(ToolAction::NextPage);
  Trigger(ToolAction::NextPage);
  EXPECT_EQ(viewer->currentPage(), 3);
  EXPECT_EQ(viewer->pageView()->document(), before);

  QSignalSpy done(viewer.get(), &widget::ReportViewerWidget::reloaded);
  // A plain wait is enough here, since the outcome can only arrive once the event loop runs inside
  // it.
  ASSERT_TRUE(done.wait(20000));
  EXPECT_NE(viewer->pageView()->document(), before);
  EXPECT_EQ(viewer->currentPage(), 3) << "where the reader went meanwhile";
  EXPECT_FALSE(BarShown());

  // Cancelled, the reload leaves the report and the bar as they were, also
  // once the worker it had started has ended and its outcome came back.
  const auto* shown = viewer->pageView()->document();
  Trigger(ToolAction::Reload);
  // Cancel is clicked straight after the start, before the event loop has delivered any outcome.
  Bar()->findChild<QPushButton*>(QStringLiteral("reloadBarCancel"))->click();
  EXPECT_FALSE(viewer->isReloading());
  EXPECT_FALSE(BarShown());
  // Waiting for the global pool to empty lets the cancelled reload's worker finish first.
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000)) << "the cancelled reload's worker ended";
  // 300 ms of event loop give any queued outcome from that worker time to arrive and be ignored.
  QTest::qWait(300);
  EXPECT_EQ(viewer->pageView()->document(), shown) << "the same report object, not the cancelled reload's";
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 3000);
  EXPECT_EQ(viewer->currentPage(), 3);
  EXPECT_FALSE(BarShown());

  // A change before a cancelled reload is still news afterwards.
  ReplaceByRename(DataPath(), GeneratedData(5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return BarShown(); }, 10000));
  Trigger(ToolAction::Reload);
  Bar()->findChild<QPushButton*>(QStringLiteral("reloadBarCancel"))->click();
  // The change to 5 records was never taken up, so after the cancel the bar shows that change
  // again.
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(Bar()->text().contains(QStringLiteral("Generated.txt"))) << Bar()->text().toStdString();
  // Still 3000, because the cancelled reload's document was not applied.
  EXPECT_EQ(viewer->pageView()->document()->recordCount(), 3000);
}
