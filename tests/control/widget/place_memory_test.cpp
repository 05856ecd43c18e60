// The place each report was left at: a report opened again comes back at
// its zoom, fit mode and page; a changed data file starts at page 1; stored
// values that make no sense fall back to the defaults. Real settings in the
// test location, real files, a real viewer closed and opened again.
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSpinBox>
#include <filesystem>
#include <fstream>

#include "control/engine/report_source.h"
#include "control/widget/export_folder.h"
#include "control/widget/place_memory.h"
#include "control/widget/user_settings.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::FitMode;
using widget::ToolAction;
namespace fs = std::filesystem;

class PlaceMemory : public ViewerFixture {
 protected:
  // Closes the viewer (which keeps its place) and opens the same text again.
  void Reopen() {
    viewer.reset();
    OpenText(report.text);
    ASSERT_EQ(viewer->viewerState(), QStringLiteral("report"));
  }
  QString Key() const {
    const auto source = engine::SourceFromRequest(control::ParseReportRequest(report.text), nullptr);
    return widget::PlaceKey(source.templatePath);
  }
};

struct LeftCase {
  const char* label;
  void (*leave)(widget::ReportViewerWidget& viewer);  // how the reader left it
  const char* fitMode;
  int page;
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.label; }

class PlaceComesBack : public PlaceMemory, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(PlaceComesBack, ReportOpenedAgainIsWhereItWasLeft) {
  const LeftCase c = GetParam();
  Open({.records = 1000});
  c.leave(*viewer);
  ASSERT_EQ(viewer->currentPage(), c.page);
  const int zoom = viewer->zoomPercent();

  Reopen();
  EXPECT_EQ(viewer->fitModeName(), QString::fromLatin1(c.fitMode));
  EXPECT_EQ(viewer->zoomPercent(), zoom);
  EXPECT_EQ(viewer->currentPage(), c.page);
  EXPECT_EQ(viewer->findChild<QSpinBox*>(QStringLiteral("pageBox"))->value(), c.page);

  // The data file rewritten (another size and time): page 1, the view kept.
  const fs::path data = dir.path() / "Norvasta_Report" / "Generated.txt";
  std::ofstream(data, std::ios::app) << "Item-late^NVFIELD^Sales^NVFIELD^plain^NVFIELD^1^NVLINE^";
  Reopen();
  EXPECT_EQ(viewer->currentPage(), 1);
  EXPECT_EQ(viewer->fitModeName(), QString::fromLatin1(c.fitMode));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceComesBack,
    ::testing::Values(
        LeftCase{"ZoomedOnPage5",
                 [](widget::ReportViewerWidget& v) {
                   v.pageView()->setZoom(1.5);
                   v.pageView()->goToPage(4);
                 },
                 "none", 5},
        LeftCase{"FitWidthOnPage3",
                 [](widget::ReportViewerWidget& v) {
                   v.toolBar()->action(ToolAction::FitWidth)->trigger();
                   v.pageView()->goToPage(2);
                 },
                 "width", 3},
        LeftCase{"FitFrameOnPage2", [](widget::ReportViewerWidget& v) { v.pageView()->goToPage(1); }, "frame", 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlaceMemory, LastPageComesBack) {
  // The table above cannot know the page count; the last page is the edge.
  Open({.records = 1000});
  Trigger(ToolAction::LastPage);
  const int last = viewer->pageCount();
  ASSERT_GT(last, 5);
  Reopen();
  EXPECT_EQ(viewer->currentPage(), last);
}

struct BadValueCase {
  const char* label;
  const char* key;
  const char* value;
};

void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }

class PlaceBadValues : public PlaceMemory, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(PlaceBadValues, FallBackToTheDefaults) {
  const BadValueCase c = GetParam();
  Open({.records = 1000});
  viewer->pageView()->setZoom(2.0);
  viewer->pageView()->goToPage(3);
  viewer.reset();  // a sound place stored: page 4 at 200 %
  {
    QSettings settings = widget::ViewerUserSettings();
    settings.setValue(QStringLiteral("Places/%1/%2").arg(Key(), QString::fromLatin1(c.key)), QString::fromLatin1(c.value));
  }
  OpenText(report.text);
  ASSERT_EQ(viewer->viewerState(), QStringLiteral("report"));
  const bool viewBroken = std::string(c.key) != "page";
  // A broken view falls back to the host's fit to frame, a broken page to page 1;
  // the other half of the place still comes back.
  EXPECT_EQ(viewer->fitModeName(), viewBroken ? QStringLiteral("frame") : QStringLiteral("none"));
  if (!viewBroken) {
    EXPECT_EQ(viewer->zoomPercent(), 200);
  }
  EXPECT_EQ(viewer->currentPage(), viewBroken ? 4 : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, PlaceBadValues,
                         ::testing::Values(BadValueCase{"ZoomTooLarge", "zoom", "5000"},
                                           BadValueCase{"ZoomTooSmall", "zoom", "0.5"},
                                           BadValueCase{"ZoomGarbage", "zoom", "lots"},
                                           BadValueCase{"ZoomNotANumber", "zoom", "nan"},
                                           BadValueCase{"FitUnknown", "fitMode", "sideways"},
                                           BadValueCase{"PageBeyondTheEnd", "page", "99999"},
                                           BadValueCase{"PageNegative", "page", "-3"},
                                           BadValueCase{"PageGarbage", "page", "\x01\x02"},
                                           BadValueCase{"PageOverflow", "page", "99999999999999999999"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlaceMemory, OutlineStateAndExportFolderAreKeptPerReport) {
  Open({.records = 100});
  EXPECT_FALSE(viewer->rememberedOutlineVisible()) << "closed unless left open";
  Trigger(widget::ToolAction::Outline);  // the reader opens the outline
  ASSERT_TRUE(viewer->isOutlineVisible());
  Reopen();
  EXPECT_TRUE(viewer->rememberedOutlineVisible());
  EXPECT_TRUE(viewer->isOutlineVisible()) << "the report comes back with its outline open";

  // Another report (the same name in the other language folder) has its own place.
  testsupport::TempDir otherDir;
  const WrittenReport other = WriteGeneratedReport(otherDir, {.records = 100});
  viewer.reset();
  OpenText(other.text);
  EXPECT_FALSE(viewer->rememberedOutlineVisible());

  // The export folder: the report's own while it exists, else the last one of all.
  const QString folder = QString::fromStdString(dir.path().string());
  widget::ViewerPlace place = widget::LoadPlace(Key());
  place.exportFolder = folder;
  widget::SavePlace(Key(), place);
  EXPECT_EQ(widget::LoadPlace(Key()).exportFolder, folder);
  EXPECT_EQ(widget::ExportStartFolder(folder), folder);
  widget::RememberExportFolder(QDir(folder).filePath(QStringLiteral("Norvasta_Report/x.pdf")));
  EXPECT_EQ(widget::ExportStartFolder(folder + QStringLiteral("/gone")), QDir(folder).filePath(QStringLiteral("Norvasta_Report")));
}
