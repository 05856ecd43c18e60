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

#include "control/engine/report_export.h"
#include "control/widget/page_locator.h"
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
  std::vector<std::vector<std::string>> rows{{"Name", "Team", "Note", "Amount"}};
  static const char* const kTeams[] = {"영업", "Research", "지원"};
  static const char* const kNotes[] = {"=SUM(1,2)", "say \"hi\"\tthere", "a, b", "two\nlines", "  padded  ", "한글 메모"};
  for (int i = 0; i < records; ++i)
    rows.push_back({"PC-" + std::to_string(1000 + i), kTeams[i % 3], kNotes[i % 6], std::to_string(i * 1234)});
  return rows;
}

std::string TrickyTemplate(bool grouped) {
  std::string text =
      "ozr 1\n"
      "title \"Copied\"\n"
      "column data=Name caption=\"PC 이름\" width=12\n"
      "column data=Note caption=\"Note, text\" width=16\n"
      "column data=Amount caption=\"Amount\" width=10 format=number\n";
  if (grouped) {
    text += "sort data=Team\n";
    text += "group data=Team header=\"팀: {value}\" footer=\"Subtotal {count}\" sum=Amount\n";
  }
  return text;
}

struct CopyCase {
  const char* name;
  bool grouped;
  const char* language;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class Copy : public ViewerFixture {
 protected:
  void OpenTricky(bool grouped, const char* language, int records = 60) {
    report = WriteReport(dir, language, "Copied", TrickyTemplate(grouped), TrickyRows(records));
    OpenText(report.text);
    ASSERT_EQ(viewer->viewerState(), QStringLiteral("report")) << viewer->messageText().toStdString();
  }
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
  // The CSV export of the shown report, as text.
  QString ExportedCsv() {
    const QString path = QString::fromStdString((dir.path() / "export.csv").string());
    const engine::EngineError error = engine::ExportReport(*viewer->pageView()->document(), path);
    EXPECT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }
  // The viewport point over `column` of the record at `position`, scrolling
  // its page into view. Found by probing pageAt(), the view's own mapping.
  QPoint PointOf(qint64 position, int column) {
    const report::ReportDocument& document = *viewer->pageView()->document();
    const widget::RecordPlace place = widget::LocateRecord(document, position);
    EXPECT_TRUE(place.valid());
    const QRectF cell = widget::RecordRect(document, place, column);
    widget::PageView* view = viewer->pageView();
    view->showMatch(place.page, cell);
    view->clearMatch();
    QCoreApplication::processEvents();
    int page = -1;
    QPointF a, b;
    const QPoint pa(view->viewport()->width() / 2, view->viewport()->height() / 2);
    const QPoint pb = pa + QPoint(50, 50);
    EXPECT_TRUE(view->pageAt(pa, &page, &a) && page == place.page);
    EXPECT_TRUE(view->pageAt(pb, &page, &b));
    const double scale = 50.0 / (b.x() - a.x());
    const QPointF target = pa + (cell.center() - a) * scale;
    return target.toPoint();
  }
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(viewer->pageView()->viewport(), Qt::LeftButton, modifiers, at);
  }
  std::vector<widget::RecordRange> Selected() const { return viewer->rowSelection()->selection().ranges(); }
};

class CopyAll : public Copy, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyAll, CtrlAThenCtrlCGivesTheCsvExportsRowsTabSeparated) {
  OpenTricky(GetParam().grouped, GetParam().language);
  widget::PageView* view = viewer->pageView();
  view->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(viewer->rowSelection()->selection().count(), 60) << "every record, not only the page";
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QString copied = Clipboard();
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  ASSERT_EQ(csv.size(), 61);
  EXPECT_EQ(ReadDelimited(copied, u'\t'), csv.mid(1)) << "the rows, without the captions";
  // Line ends are CR LF throughout; the only bare LF is the one inside the
  // quoted two-line value.
  EXPECT_TRUE(copied.endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(copied.count(QStringLiteral("\r\n")), 60);
  EXPECT_EQ(copied.count(u'\n') - copied.count(QStringLiteral("\r\n")), 10) << "ten records say \"two\\nlines\"";
  EXPECT_TRUE(copied.contains(QStringLiteral("\t\"say \"\"hi\"\"\tthere\"\t"))) << "tab and quotes quoted";
  EXPECT_TRUE(copied.contains(QStringLiteral("\ta, b\t"))) << "a comma needs no quotes between tabs";
  EXPECT_TRUE(copied.contains(QStringLiteral("\t  padded  \t"))) << "spaces kept";
  EXPECT_TRUE(copied.contains(QStringLiteral("\t'=SUM(1,2)\t"))) << "a formula neutralised, as in the CSV";
  EXPECT_EQ(viewer->findStatus(), GetParam().language == std::string("KO") ? QStringLiteral("60개 행을 복사했습니다")
                                                                         : QStringLiteral("60 rows copied"));

  // With captions the first line is the CSV header, group column included.
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ReadDelimited(Clipboard(), u'\t'), csv);
  if (GetParam().grouped) {
    EXPECT_EQ(csv.first().first(), QStringLiteral("팀")) << "the group column comes first";
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, CopyAll,
                         ::testing::Values(CopyCase{"plain_en", false, "EN"}, CopyCase{"grouped_ko", true, "KO"},
                                           CopyCase{"grouped_en", true, "EN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Copy, ClicksShiftCtrlAndDragSelectRowsAndOnlyThoseAreCopied) {
  OpenTricky(false, "EN");
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  using R = widget::RecordRange;
  Click(PointOf(3, 0));
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 4}}));
  Click(PointOf(7, 2), Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 8}})) << "Shift extends from the clicked row";
  Click(PointOf(5, 1), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 5}, {6, 8}})) << "Ctrl takes one out";
  Click(PointOf(12, 0), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<R>{{3, 5}, {6, 8}, {12, 13}})) << "and adds one";

  viewer->pageView()->setFocus();
  QTest::keyClick(viewer->pageView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ReadDelimited(Clipboard(), u'\t'),
            (QList<QStringList>{csv[4], csv[5], csv[7], csv[8], csv[13]}))
      << "the selected records, in report order";

  // A drag from one row to another selects the rows between, either way.
  QWidget* viewport = viewer->pageView()->viewport();
  const QPoint from = PointOf(20, 0), to = PointOf(16, 0);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(Selected(), (std::vector<R>{{16, 21}}));

  // A click beside the table clears it; copying nothing leaves the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  Click(QPoint(2, 2));
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Action(ToolAction::Copy)->isEnabled());
  QTest::keyClick(viewer->pageView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
  viewer->pageView()->viewport()->repaint();
}

struct MenuCase {
  const char* language;
  QStringList texts;
};

class CopyMenu : public Copy, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CopyMenu, RightClickSelectsTheRowAndOffersCopyInTheReportsLanguage) {
  OpenTricky(true, GetParam().language);
  const QList<QStringList> csv = ReadDelimited(ExportedCsv(), u',');
  const QPoint at = PointOf(9, 2);  // the Amount cell
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewer->pageView()->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(viewer->pageView()->viewport(), &event);
  auto* menu = viewer->pageView()->findChild<QMenu*>(QStringLiteral("pageMenu"));
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts.append(action->text());
  EXPECT_EQ(texts, GetParam().texts);
  EXPECT_EQ(Selected(), (std::vector<widget::RecordRange>{{9, 10}})) << "the row under the pointer";
  GrabToPng(menu, QStringLiteral("widget-copy-menu-%1").arg(QString::fromLatin1(GetParam().language)));

  // Copy cell: that one value, as the export writes it (group column first).
  menu->actions().at(1)->trigger();
  EXPECT_EQ(Clipboard(), csv[10][3]);
  EXPECT_TRUE(Clipboard().contains(u',')) << "the number as the report shows it: " << Clipboard().toStdString();
  menu->close();
  viewer->pageView()->viewport()->repaint();
  GrabToPng(viewer.get(), QStringLiteral("widget-copy-selected-%1").arg(QString::fromLatin1(GetParam().language)));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CopyMenu,
    ::testing::Values(MenuCase{"EN", {QStringLiteral("Copy"), QStringLiteral("Copy cell"),
                                      QStringLiteral("Copy with captions"), QStringLiteral("Select all")}},
                      MenuCase{"KO", {QStringLiteral("복사"), QStringLiteral("셀 복사"),
                                      QStringLiteral("열 제목과 함께 복사"), QStringLiteral("모두 선택")}}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(Copy, CtrlAInTheFindBoxSelectsItsTextNotTheRows) {
  OpenTricky(false, "EN");
  QLineEdit* box = viewer->toolBar()->findBox();
  box->setText(QStringLiteral("PC-1"));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->selectedText(), QStringLiteral("PC-1"));
  EXPECT_TRUE(Selected().empty());
}

// A long copy runs behind the export's progress dialog; its cancel button
// stops it and leaves the clipboard as it was.
TEST_F(Copy, ALongCopyShowsProgressAndCancelKeepsTheClipboard) {
  for (const char* language : {"EN", "KO"}) {
    Open({.records = 100000, .language = language});
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QString label, title;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = viewer->findChild<QProgressDialog*>();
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
    poll.stop();
    EXPECT_EQ(label, language == std::string("KO") ? QStringLiteral("복사하는 중...") : QStringLiteral("Copying..."));
    EXPECT_EQ(title, language == std::string("KO") ? QStringLiteral("복사하는 중") : QStringLiteral("Copying"));
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
    EXPECT_TRUE(viewer->findStatus().isEmpty()) << "nothing was copied, nothing is said";
  }
}
