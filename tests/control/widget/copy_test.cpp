// Selecting rows on the pages and copying them: the clipboard holds the
// same table as the CSV export, tab-separated with CR LF line ends.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "control/engine/report_export.h"
#include "control/report/page_texts.h"
#include "control/report/page_locator.h"
#include "control/widget/row_selection_controller.h"
#include "delimited_text.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

// Values a spreadsheet paste must keep whole: a separator of either format,
// quotes, a line break, Korean text, spaces at the ends, and a formula that
// must stay text.
std::vector<std::vector<std::string>> TrickyRows(int records) {
  // The caption row is rows[0], so N records give N + 1 rows in all.
  std::vector<std::vector<std::string>> rows{{"Name", "Team", "Note", "Amount"}};
  static const char* const kTeams[] = {"영업", "Research", "지원"};
  static const char* const kNotes[] = {"=SUM(1,2)", "say \"hi\"\tthere", "a, b", "two\nlines", "  padded  ", "한글 메모"};
  for (int i = 0; i < records; ++i)
    rows.push_back({"PC-" + std::to_string(1000 + i), kTeams[i % 3], kNotes[i % 6], std::to_string(i * 1234)});
  return rows;
}

std::string TrickyTemplate(bool grouped) {
  // Only Name, Note and Amount are shown columns; Team reaches the table only through the grouping
  // added below.
  std::string text =
      "ozr 1\n"
      "title \"Copied\"\n"
      "column data=Name caption=\"PC 이름\" width=12\n"
      "column data=Note caption=\"Note, text\" width=16\n"
      "column data=Amount caption=\"Amount\" width=10 format=number\n";
  // Grouping sorts by Team first; CopyAll expects the export then to lead with a column captioned
  // "팀".
  if (grouped) {
    text += "sort data=Team\n";
    text += "group data=Team header=\"팀: {value}\" footer=\"Subtotal {count}\" sum=Amount\n";
  }
  return text;
}

// One CopyAll case: name labels the generated test, grouped picks the template and language goes
// to WriteReport.
struct CopyCase {
  const char* name;
  bool grouped;
  const char* language;
};

// gtest finds this overload by argument lookup and prints a case by its name instead of raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class Copy : public ViewerFixture {
 protected:
  // Every test in this fixture that uses the tricky rows opens them through here; the viewer's
  // message text is streamed so a failed open says why.
  void OpenTricky(bool grouped, const char* language, int records = 60) {
    report = WriteReport(dir, language, "Copied", TrickyTemplate(grouped), TrickyRows(records));
    OpenText(report.text);
    ASSERT_EQ(viewer->viewerState(), QStringLiteral("report")) << viewer->messageText().toStdString();
  }
  // Tests preset the clipboard to a known text such as "kept" so that a copy which did nothing can
  // be told from one that wrote.
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
  // The CSV export of the shown report, as text.
  QString ExportedCsv() {
    // The export goes to a fixed name in the fixture's directory and is read back as UTF-8, giving
    // the reference table the copies are compared with.
    const QString path = QString::fromStdString((dir.path() / "export.csv").string());
    const engine::EngineError error = engine::ExportReport(*viewer->pageView()->document(), path);
    // The error is rendered in English whatever language the report uses.
    EXPECT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }
  // The viewport point over `column` of the record at `position`, scrolling
  // its page into view. Found by probing pageAt(), the view's own mapping.
  QPoint PointOf(qint64 position, int column) {
    const report::ReportDocument& document = *viewer->pageView()->document();
    const report::RecordPlace place = report::LocateRecord(document, position);
    EXPECT_TRUE(place.valid());
    // LocateRecord gives the record's page and line, RecordRect its cell rectangle in page points,
    // and PointAt turns that into viewport pixels.
    return PointAt(place.page, report::RecordRect(document, place, column));
  }
  // The viewport point over the middle of `area` (page points) of `page`.
  QPoint PointAt(int onPage, const QRectF& area) {
    widget::PageView* view = viewer->pageView();
    // showMatch is used to scroll the area into view; processEvents lets the resulting scroll and
    // layout settle before pageAt is probed.
    view->showMatch(onPage, area);
    view->clearMatch();
    QCoreApplication::processEvents();
    int page = -1;
    QPointF a, b;
    // Two viewport points 50 px apart on both axes are mapped to page points; pa must land on the
    // wanted page.
    const QPoint pa(view->viewport()->width() / 2, view->viewport()->height() / 2);
    const QPoint pb = pa + QPoint(50, 50);
    EXPECT_TRUE(view->pageAt(pa, &page, &a) && page == onPage);
    EXPECT_TRUE(view->pageAt(pb, &page, &b));
    // Pixels per page point, from the x distance: if pb lies 25 points right of pa, scale is 2 and
    // a centre 10 points right of a ends up 20 px right of pa; the same scale is used for y.
    const double scale = 50.0 / (b.x() - a.x());
    const QPointF target = pa + (area.center() - a) * scale;
    return target.toPoint();
  }
  // Right-clicks at `at` and returns the menu that opens.
  QMenu* RightClick(QPoint at) {
    QWidget* viewport = viewer->pageView()->viewport();
    // A mouse-reason context menu event sent straight to the viewport stands for a right-click
    // there.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    return OpenMenu();
  }
  QMenu* OpenMenu() const {
    // Menus are found by object name among the page view's children, and hidden ones are skipped,
    // so only a menu that is open now counts.
    for (QMenu* menu : viewer->pageView()->findChildren<QMenu*>(QStringLiteral("pageMenu")))
      if (menu->isVisible()) return menu;
    return nullptr;
  }
  void CloseMenus() {
    // Flushing DeferredDelete destroys menus queued for deletion, so a later OpenMenu cannot meet
    // a stale one.
    for (QMenu* menu : viewer->pageView()->findChildren<QMenu*>(QStringLiteral("pageMenu"))) menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(viewer->pageView()->viewport(), Qt::LeftButton, modifiers, at);
  }
  // Ranges are half-open: {3, 4} is record 3 alone and {3, 8} records 3 to 7.
  std::vector<widget::RecordRange> Selected() const { return viewer->rowSelection()->selection().ranges(); }
};

// Runs the Ctrl+A copy test once for each CopyCase below.
class CopyAll : public Copy, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyAll, CtrlAThenCtrlCGivesTheCsvExportsRowsTabSeparated) {
  OpenTricky(GetParam().grouped, GetParam().language);
  widget::PageView* view = viewer->pageView();
  view->setFocus();
  // A preset text that must be replaced proves the copy actually wrote.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  // Sixty records span more than one page, so this shows Ctrl+A takes the whole report.
  ASSERT_EQ(viewer->rowSelection()->selection().count(), 60) << "every record, not only the page";
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QString copied = Clipboard();
  // The export holds one caption row plus 60 record rows, 61 in all.
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  ASSERT_EQ(csv.size(), 61);
  // A plain copy is the export without its caption row, read back with tabs as separators.
  EXPECT_EQ(ReadDelimited(copied, u'\t'), csv.mid(1)) << "the rows, without the captions";
  // Line ends are CR LF throughout; the only bare LF is the one inside the
  // quoted two-line value.
  EXPECT_TRUE(copied.endsWith(QStringLiteral("\r\n")));
  // One CR LF ends each of the 60 rows, the last included.
  EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 60);
  // count('\n') also counts the LF of every CR LF, so 70 − 60 = 10 bare LFs, one for each of
  // records 3, 9, …, 57.
  EXPECT_EQ(copied.count(u'\n') - copied.count(QStringLiteral("\r\n")), 10) << "ten records say \"two\\nlines\"";
  // The tab inside the value forces quoting, and its quotes are doubled.
  EXPECT_TRUE(copied.contains(QStringLiteral("\t\"say \"\"hi\"\"\tthere\"\t"))) << "tab and quotes quoted";
  EXPECT_TRUE(copied.contains(QStringLiteral("\ta, b\t"))) << "a comma needs no quotes between tabs";
  EXPECT_TRUE(copied.contains(QStringLiteral("\t  padded  \t"))) << "spaces kept";
  // An apostrophe is put before the formula so a spreadsheet keeps it as text.
  EXPECT_TRUE(copied.contains(QStringLiteral("\t'=SUM(1,2)\t"))) << "a formula neutralised, as in the CSV";
  // The status line uses the report's own language and counts the rows copied.
  EXPECT_EQ(viewer->findStatus(), GetParam().language == std::string("KO") ? QStringLiteral("60개 행을 복사했습니다")
                                                                         : QStringLiteral("60 rows copied"));

  // With captions the first line is the CSV header, group column included.
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  // Ctrl+Shift+C copies the full export, captions included.
  EXPECT_EQ(ReadDelimited(Clipboard(), u'\t'), csv);
  if (GetParam().grouped) {
    EXPECT_EQ(csv.first().first(), QStringLiteral("팀")) << "the group column comes first";
  }
}

// Generated test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Reports, CopyAll,
                         ::testing::Values(CopyCase{"plain_en", false, "EN"}, CopyCase{"grouped_ko", true, "KO"},
                                           CopyCase{"grouped_en", true, "EN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Copy, ClicksShiftCtrlAndDragSelectRowsAndOnlyThoseAreCopied) {
  OpenTricky(false, "EN");
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  using R = widget::RecordRange;
  // A plain click on record 3 makes it the only row selected and the anchor for Shift.
  Click(PointOf(3, 0));
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 4}}));
  // Shift extends from anchor 3 to record 7 inclusive, giving {3, 8}; the column clicked does not
  // matter.
  Click(PointOf(7, 2), Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 8}})) << "Shift extends from the clicked row";
  // Ctrl toggles record 5, splitting the range into two.
  Click(PointOf(5, 1), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 5}, {6, 8}})) << "Ctrl takes one out";
  Click(PointOf(12, 0), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 5}, {6, 8}, {12, 13}})) << "and adds one";

  viewer->pageView()->setFocus();
  QTest::keyClick(viewer->pageView(), Qt::Key_C, Qt::ControlModifier);
  // Export row k + 1 holds record k because row 0 holds captions, so records 3, 4, 6, 7 and 12 are
  // rows 4, 5, 7, 8 and 13.
  EXPECT_EQ(ReadDelimited(Clipboard(), u'\t'),
            (QList<QStringList>{csv[4], csv[5], csv[7], csv[8], csv[13]}))
      << "the selected records, in report order";

  // A drag from one row to another selects the rows between, either way.
  QWidget* viewport = viewer->pageView()->viewport();
  // The drag runs upward, from record 20 to 16, and must still give {16, 21}.
  const QPoint from = PointOf(20, 0), to = PointOf(16, 0);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
  // The move event is built by hand so the left button is reported held while the pointer moves.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Selected(), (std::vector<R>{{16, 21}}));

  // A click beside the table clears it; copying nothing leaves the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  // The viewport's top left corner lies beside the table, so a click there selects no record.
  Click(QPoint(2, 2));
  EXPECT_TRUE(Selected().empty());
  // With nothing selected the Copy action is disabled, and Ctrl+C must leave the clipboard
  // untouched.
  EXPECT_FALSE(Action(ToolAction::Copy)->isEnabled());
  QTest::keyClick(viewer->pageView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
  viewer->pageView()->viewport()->repaint();
}

// texts are the expected menu labels in order, separators left out; the three strings are the
// expected status lines.
struct MenuCase {
  const char* language;
  QStringList texts;
  QString rowCopied, cellCopied, nothingSelected;
};

class CopyMenu : public Copy, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CopyMenu, RightClickSelectsTheRowAndOffersCopyInTheReportsLanguage) {
  OpenTricky(true, GetParam().language);
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  // Column 2 is Amount in the template; the menu is opened on record 9.
  QMenu* menu = RightClick(PointOf(9, 2));  // the Amount cell
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts.append(action->text());
  EXPECT_EQ(texts, GetParam().texts);
  EXPECT_EQ(Selected(), (std::vector<widget::RecordRange>{{9, 10}})) << "the row under the pointer";
  GrabToPng(menu, QStringLiteral("widget-copy-menu-%1").arg(QString::fromLatin1(GetParam().language)));

  // Copy cell: that one value, as the export writes it (group column first),
  // and the status line says a cell was copied, not the rows copied before.
  menu->actions().at(0)->trigger();
  EXPECT_EQ(viewer->findStatus(), GetParam().rowCopied);
  menu->actions().at(1)->trigger();
  // Record 9 is export row 10; the group column comes first, so index 3 is Amount, 9 × 1234 =
  // 11106, which the report shows with a thousands separator.
  EXPECT_EQ(Clipboard(), csv[10][3]);
  EXPECT_TRUE(Clipboard().contains(u',')) << "the number as the report shows it: " << Clipboard().toStdString();
  // The cell status replaces the row status set just before.
  EXPECT_EQ(viewer->findStatus(), GetParam().cellCopied);
  menu->close();
  viewer->pageView()->viewport()->repaint();
  GrabToPng(viewer.get(), QStringLiteral("widget-copy-selected-%1").arg(QString::fromLatin1(GetParam().language)));

  // With nothing selected a copy key copies nothing and says so.
  for (const Qt::KeyboardModifiers modifiers :
       std::vector<Qt::KeyboardModifiers>{Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier}) {
    // Copying one row first puts a different status on the line, so the check below shows the
    // empty copy replaced it.
    Click(PointOf(2, 0));
    Trigger(ToolAction::Copy);
    ASSERT_EQ(viewer->findStatus(), GetParam().rowCopied);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Clicking beside the table clears the selection before the key is pressed.
    Click(QPoint(2, 2));
    ASSERT_TRUE(Selected().empty());
    QTest::keyClick(viewer->pageView(), Qt::Key_C, modifiers);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(viewer->findStatus(), GetParam().nothingSelected);
  }
  GrabToPng(viewer.get(), QStringLiteral("widget-copy-nothing-%1").arg(QString::fromLatin1(GetParam().language)));
}

// One case per report language; the menu labels and messages must follow it.
INSTANTIATE_TEST_SUITE_P(
    Languages, CopyMenu,
    ::testing::Values(MenuCase{"EN",
                               {QStringLiteral("Copy"), QStringLiteral("Copy cell"),
                                QStringLiteral("Copy with captions"), QStringLiteral("Select all")},
                               QStringLiteral("1 rows copied"),
                               QStringLiteral("Cell copied"),
                               QStringLiteral("Nothing selected to copy")},
                      MenuCase{"KO",
                               {QStringLiteral("복사"), QStringLiteral("셀 복사"),
                                QStringLiteral("열 제목과 함께 복사"), QStringLiteral("모두 선택")},
                               QStringLiteral("1개 행을 복사했습니다"),
                               QStringLiteral("셀을 복사했습니다"),
                               QStringLiteral("복사할 행을 선택하지 않았습니다")}),
    [](const auto& info) { return std::string(info.param.language); });

// A right-click on anything but a record's cell leaves Copy cell nothing to
// copy, however recently another row's cell was clicked.
namespace {

// A place to right-click: a page index and a rectangle on that page in page points.
struct Spot {
  int page = 0;
  QRectF area;  // page points
};

struct OffCellCase {
  const char* name;
  // Computed from the opened document, since where titles, captions and group lines fall depends
  // on its layout.
  std::function<Spot(const report::ReportDocument&)> spot;  // what is right-clicked
};

void PrintTo(const OffCellCase& c, std::ostream* os) { *os << c.name; }

class CopyCellOff : public Copy, public ::testing::WithParamInterface<OffCellCase> {};

TEST_P(CopyCellOff, OffersNothingToCopy) {
  // Two hundred grouped records with a chart provide each kind of spot tested: title, chart,
  // captions, group header and footer.
  Open({.records = 200, .grouped = true, .chart = true});
  const report::ReportDocument& document = *viewer->pageView()->document();
  // A clicked cell of record 150 gives Copy cell something it could wrongly copy later.
  Click(PointOf(150, 0));
  ASSERT_TRUE(Action(ToolAction::CopyCell)->isEnabled()) << "a clicked cell can be copied";
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

  const Spot spot = GetParam().spot(document);
  const QPoint at = PointAt(spot.page, spot.area);
  int page = -1;
  QPointF point;
  // Checked first so that a failure here is not mistaken for the menu's behaviour.
  ASSERT_TRUE(viewer->pageView()->pageAt(at, &page, &point) && page == spot.page) << "the spot is on its page";
  QMenu* menu = RightClick(at);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Action(ToolAction::CopyCell)->isEnabled());
  // The action is triggered even though disabled, to prove it writes nothing.
  Action(ToolAction::CopyCell)->trigger();
  EXPECT_EQ(Clipboard(), QStringLiteral("kept")) << "no cell of another row";
  // Right-clicking off the records keeps record 150 selected.
  EXPECT_TRUE(Action(ToolAction::Copy)->isEnabled()) << "the selection stays, and can be copied";
  GrabToPng(menu, QStringLiteral("widget-copy-cell-off-%1").arg(QString::fromLatin1(GetParam().name)));
  // Menus are closed so the next case starts with none open.
  CloseMenus();
}

// Where `text` is painted on the first page.
Spot TextOnFirstPage(const report::ReportDocument& document, const char* text) {
  // The first painted text on page 0 whose full string matches exactly is taken.
  for (const report::PaintedText& painted : report::PageTexts(document, 0))
    if (painted.full == QString::fromUtf8(text)) return {0, painted.rect};
  // ADD_FAILURE fails the test but continues, with an empty Spot on page 0.
  ADD_FAILURE() << "no " << text << " on the first page";
  return {};
}

// The second column of the first line of `kind`.
Spot FirstLineOf(const report::ReportDocument& document, report::LineKind kind) {
  const report::PageLayout& layout = document.layout();
  // Lines are scanned in layout order, so the earliest line of that kind wins, and its column 1
  // rectangle is returned.
  for (qint64 line = 0; line < layout.lineCount(); ++line) {
    if (layout.lineAt(line).kind != kind) continue;
    const int page = layout.pageOfLine(line);
    return {page, report::RecordRect(document, {page, line}, 1)};
  }
  ADD_FAILURE() << "no such line";
  return {};
}

INSTANTIATE_TEST_SUITE_P(
    Spots, CopyCellOff,
    ::testing::Values(
        OffCellCase{"title", [](const report::ReportDocument& d) { return TextOnFirstPage(d, "Generated Items"); }},
        OffCellCase{"chart", [](const report::ReportDocument& d) { return TextOnFirstPage(d, "Per department"); }},
        OffCellCase{
            "column_captions",
            [](const report::ReportDocument& d) {
              const report::PageGeometry& g = d.layout().geometry();
              // The caption row: column 1's left edge and width, from the table top on page 0, one
              // header row tall.
              return Spot{0, QRectF(g.columnLeft[1], d.layout().tableTop(0), g.columnWidth[1], g.headerRowHeight)};
            }},
        OffCellCase{"group_header",
                    [](const report::ReportDocument& d) { return FirstLineOf(d, report::LineKind::GroupHeader); }},
        OffCellCase{"group_footer",
                    [](const report::ReportDocument& d) { return FirstLineOf(d, report::LineKind::GroupFooter); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Rows from the keyboard: Shift+arrows extend from the first row in sight,
// Shift+Page keys by a page, and the row reached is kept in view.
TEST_F(Copy, ShiftArrowKeysSelectRowsAndCtrlCCopiesThem) {
  // A thousand records give many pages, so moves can cross page boundaries.
  Open({.records = 1000});
  const report::ReportDocument& document = *viewer->pageView()->document();
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  widget::PageView* view = viewer->pageView();
  // Whether the row of record `position` is wholly in the window.
  const auto inView = [&](qint64 position) {
    const report::RecordPlace place = report::LocateRecord(document, position);
    // True only when the whole row rectangle, mapped to the viewport, fits inside it.
    return view->viewport()->rect().contains(view->viewportRect(place.page, report::RecordRect(document, place)));
  };
  view->goToPage(3);
  view->setFocus();
  // The test needs at least two records before page 3 and needs them scrolled out of sight.
  const qint64 first = report::RecordsOnPage(document, 3).first;
  ASSERT_GT(first, 2);
  ASSERT_FALSE(inView(first - 2)) << "the page before is out of sight";
  using R = widget::RecordRange;
  // With no selection, Shift+Down starts at the first record of the page in view.
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first, first + 1}})) << "the first row of the page shown";
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first, first + 3}}));
  // The anchor stays at first while the active end goes first + 2 → first − 2, so records first −
  // 2 to first stay selected.
  for (int i = 0; i < 4; ++i) QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first - 2, first + 1}})) << "back past the first row, which stays selected";
  EXPECT_TRUE(inView(first - 2)) << "the view follows onto the page before";
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  // Records first − 2 to first are export rows first − 1 to first + 1.
  EXPECT_EQ(ReadDelimited(Clipboard(), u'\t'), csv.mid(first - 1, 3)) << "those rows, in report order";
  EXPECT_EQ(viewer->findStatus(), QStringLiteral("3 rows copied"));

  // Shift+Page Down goes on by as many rows as the page holds.
  const report::RecordPlace from = report::LocateRecord(document, first - 2);
  const report::PositionRange page = report::RecordsOnPage(document, from.page);
  // The active end moves on by the record count of the page holding first − 2; if that page holds
  // 40 records, end is first + 38 and the anchor first becomes the range's start.
  const qint64 end = first - 2 + (page.end - page.first);
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first, end + 1}}));
  EXPECT_TRUE(inView(end));
  // Page Up moves back by the same count, restoring the earlier range.
  QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first - 2, first + 1}}));

  // Keys choose rows, not a cell: Copy cell has nothing of a clicked row to copy.
  Click(PointOf(first + 5, 1));
  ASSERT_TRUE(Action(ToolAction::CopyCell)->isEnabled());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{first + 5, first + 7}}));
  EXPECT_FALSE(Action(ToolAction::CopyCell)->isEnabled());

  // The selection stops at the report's first and last records.
  Click(PointOf(997, 0));
  view->setFocus();
  for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{997, 1000}}));
  // From record 2, Page Up clamps at record 0 instead of going a page back.
  Click(PointOf(2, 0));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{0, 3}}));
}

// Shift+F10 and the Menu key open the right-click menu: below the row last
// reached, or at the window's top left corner when nothing is selected.
class KeyMenu : public Copy, public ::testing::WithParamInterface<const char*> {};

// Runs for an English and a Korean report.
TEST_P(KeyMenu, ShiftF10AndTheMenuKeyOpenTheMenuAtTheSelection) {
  Open({.records = 1000, .language = GetParam()});
  const report::ReportDocument& document = *viewer->pageView()->document();
  widget::PageView* view = viewer->pageView();
  QWidget* viewport = view->viewport();
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // Each key is checked twice: with nothing selected, then after selecting rows from the keyboard.
  for (const Key& key : {Key{Qt::Key_F10, Qt::ShiftModifier}, Key{Qt::Key_Menu, Qt::NoModifier}}) {
    Click(QPoint(2, 2));
    ASSERT_TRUE(Selected().empty());
    view->setFocus();
    QTest::keyClick(view, key.key, key.modifiers);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu for key " << key.key;
    // With nothing selected the menu opens at the viewport's top left corner, and Copy stays
    // disabled.
    EXPECT_EQ(menu->pos(), viewport->mapToGlobal(QPoint(0, 0)));
    EXPECT_FALSE(Action(ToolAction::Copy)->isEnabled());
    CloseMenus();

    // Three Shift+Downs select three rows, starting from the first record in view.
    for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, key.key, key.modifiers);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // end − 1 of the last range is the last selected record, the one the Downs reached.
    const report::RecordPlace reached = report::LocateRecord(document, Selected().back().end - 1);
    const QRect row = view->viewportRect(reached.page, report::RecordRect(document, reached));
    // The menu opens at the bottom left corner of that row's viewport rectangle.
    EXPECT_EQ(menu->pos(), viewport->mapToGlobal(row.bottomLeft()));
    EXPECT_TRUE(Action(ToolAction::Copy)->isEnabled());
    if (key.key == Qt::Key_Menu) {
      viewport->repaint();
      GrabToPng(viewer.get(), QStringLiteral("widget-key-selection-%1").arg(QString::fromLatin1(GetParam())));
      GrabToPng(menu, QStringLiteral("widget-key-menu-%1").arg(QString::fromLatin1(GetParam())));
    }
    CloseMenus();
  }

  // The platform's own request from the keyboard (the Menu key under X11,
  // Shift+F10 under Windows) reaches the view as a keyboard context menu event.
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(view, &request);
  EXPECT_NE(OpenMenu(), nullptr);
  CloseMenus();
}

// Generated names are the language codes.
INSTANTIATE_TEST_SUITE_P(Languages, KeyMenu, ::testing::Values("EN", "KO"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Copy, CtrlAInTheFindBoxSelectsItsTextNotTheRows) {
  OpenTricky(false, "EN");
  QLineEdit* box = viewer->toolBar()->findBox();
  box->setText(QStringLiteral("PC-1"));
  box->setFocus();
  // Ctrl+A in the find box selects its text, and the report's rows stay unselected.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->selectedText(), QStringLiteral("PC-1"));
  EXPECT_TRUE(Selected().empty());
}

// A long copy runs behind the export's progress dialog; its cancel button
// stops it and leaves the clipboard as it was.
TEST_F(Copy, ALongCopyShowsProgressAndCancelKeepsTheClipboard) {
  for (const char* language : {"EN", "KO"}) {
    // A hundred thousand records make the copy long enough to show the progress dialog.
    Open({.records = 100000, .language = language});
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QString label, title;
    // The timer fires only while events are processed during the copy; on the first tick that
    // finds the dialog it records the texts and presses the dialog's push button.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = viewer->findChild<QProgressDialog*>();
      // A non-empty label means the dialog was already handled, so later ticks return at once.
      if (!dialog || !label.isEmpty()) return;
      label = dialog->labelText();
      title = dialog->windowTitle();
      auto* cancel = dialog->findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr);
      cancel->click();
    });
    poll.start();
    viewer->pageView()->setFocus();
    QTest::keyClick(viewer->pageView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(viewer->pageView(), Qt::Key_C, Qt::ControlModifier);
    // By now the copy has returned, so later ticks must not touch the viewer.
    poll.stop();
    EXPECT_EQ(label, language == std::string("KO") ? QStringLiteral("복사하는 중...") : QStringLiteral("Copying..."));
    EXPECT_EQ(title, language == std::string("KO") ? QStringLiteral("복사하는 중") : QStringLiteral("Copying"));
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
    // A cancelled copy leaves the status line empty as well as the clipboard unchanged.
    EXPECT_TRUE(viewer->findStatus().isEmpty()) << "nothing was copied, nothing is said";
  }
}
