// What assistive technology gets from the control: every tool named and
// described in the report's language, the page shown as a table of its
// rows, a visible focus, and icons that follow a high-contrast palette.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "control/report/page_texts.h"
#include "control/widget/find_results_panel.h"
#include "control/widget/outline_panel.h"
#include "control/widget/tool_icons.h"
#include "tests/support/accessible_events.h"
#include "viewer_fixture.h"

using namespace viewertest;
using widget::ToolAction;

namespace {

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The record names ("Item-00042") painted on `page`, top to bottom.
QStringList PaintedItemNames(const report::ReportDocument& document, int page) {
  QStringList names;
  const QRegularExpression item(QStringLiteral("^Item-\\d{5}$"));
  for (const report::PaintedText& text : report::PageTexts(document, page))
    if (item.match(text.full).hasMatch()) names.append(text.full);
  return names;
}

struct TableRead {
  QStringList headers;
  QList<QStringList> rows;
};

// The table as a screen reader walks it: the children, headers first.
TableRead ReadTable(QAccessibleInterface* table) {
  TableRead read;
  QAccessibleTableInterface* t = table->tableInterface();
  const int columns = t->columnCount();
  if (columns == 0) return read;
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* child = table->child(i);
    if (!child) {
      ADD_FAILURE() << "no child " << i;
      return read;
    }
    EXPECT_EQ(table->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), table);
    QAccessibleTableCellInterface* cell = child->tableCellInterface();
    if (!cell) {
      ADD_FAILURE() << "child " << i << " is not a cell";
      return read;
    }
    if (i < columns) {
      EXPECT_EQ(child->role(), QAccessible::ColumnHeader);
      read.headers.append(child->text(QAccessible::Name));
      continue;
    }
    EXPECT_EQ(child->role(), QAccessible::Cell);
    EXPECT_EQ(cell->rowIndex(), i / columns - 1);
    EXPECT_EQ(cell->columnIndex(), i % columns);
    EXPECT_EQ(cell->columnHeaderCells().value(0), table->child(i % columns));
    if (cell->columnIndex() == 0) read.rows.append(QStringList());
    read.rows.last().append(child->text(QAccessible::Name));
  }
  return read;
}

}  // namespace

class ToolAccessibility : public ViewerFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ToolAccessibility, EveryToolAndBoxHasANameAndDescriptionInTheReportsLanguage) {
  Open({.records = 50, .language = GetParam()});
  const bool korean = std::string(GetParam()) == "KO";
  widget::ViewerToolBar* bar = viewer->toolBar();
  QStringList names;
  for (const widget::ToolSpec& tool : widget::ToolTable()) {
    QWidget* button = bar->widgetForAction(bar->action(tool.which));
    if (!tool.onBar) {
      EXPECT_EQ(button, nullptr);
      continue;
    }
    ASSERT_TRUE(button) << tool.objectName;
    QAccessibleInterface* accessible = Accessible(button);
    ASSERT_TRUE(accessible);
    const QString name = accessible->text(QAccessible::Name);
    const QString description = accessible->text(QAccessible::Description);
    SCOPED_TRACE(tool.objectName);
    EXPECT_EQ(name, widget::ToolText(tool, korean ? engine::MessageLanguage::Korean : engine::MessageLanguage::English));
    EXPECT_GT(description.size(), name.size()) << "a description says more than the name";
    EXPECT_EQ(HasHangul(name), korean);
    EXPECT_EQ(HasHangul(description), korean);
    names.append(name);
  }
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "no two tools sound alike";
  // Buttons added to the bar outside the table (stopping a search) too.
  for (QToolButton* button : bar->findChildren<QToolButton*>()) {
    if (!button->defaultAction()) continue;  // the bar's own overflow button
    SCOPED_TRACE(button->defaultAction()->objectName().toStdString());
    EXPECT_FALSE(button->accessibleName().isEmpty());
    EXPECT_GT(button->accessibleDescription().size(), button->accessibleName().size());
    EXPECT_EQ(HasHangul(button->accessibleDescription()), korean);
  }
  for (QWidget* box : {static_cast<QWidget*>(bar->pageBox()), static_cast<QWidget*>(bar->zoomBox()),
                       static_cast<QWidget*>(bar->findBox())}) {
    SCOPED_TRACE(box->objectName().toStdString());
    // Qt on Linux reports an editable box's value as its accessible name
    // (the name travels as a relation there), so the widget's own is read.
    EXPECT_FALSE(box->accessibleName().isEmpty());
    EXPECT_FALSE(box->accessibleDescription().isEmpty());
    EXPECT_EQ(HasHangul(box->accessibleName()), korean);
    EXPECT_EQ(HasHangul(box->accessibleDescription()), korean);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolAccessibility, ::testing::Values("EN", "KO"));

// The names an interface gets through its Label relations.
QStringList LabelNames(QAccessibleInterface* accessible) {
  QStringList names;
  for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
    if (label) names.append(label->text(QAccessible::Name));
  return names;
}

TEST_P(ToolAccessibility, ZoomBoxOverflowButtonAndListsAreNamedInTheReportsLanguage) {
  Open({.records = 400, .grouped = true, .language = GetParam()});
  const auto language = std::string(GetParam()) == "KO" ? engine::MessageLanguage::Korean : engine::MessageLanguage::English;
  widget::ViewerToolBar* bar = viewer->toolBar();

  // The zoom box is named by what it is, not by the zoom it shows.
  const QString zoom = widget::ViewerText(widget::TextId::ZoomPercent, language);
  QAccessibleInterface* box = Accessible(bar->zoomBox());
  EXPECT_EQ(LabelNames(box), QStringList{zoom});
  EXPECT_EQ(Accessible(bar->zoomBox()->lineEdit())->text(QAccessible::Name), zoom);

  // The overflow button: named, described, and a Tab stop.
  auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_TRUE(more);
  EXPECT_EQ(Accessible(more)->text(QAccessible::Name), widget::ViewerText(widget::TextId::MoreTools, language));
  EXPECT_GT(Accessible(more)->text(QAccessible::Description).size(), Accessible(more)->text(QAccessible::Name).size());
  EXPECT_EQ(HasHangul(Accessible(more)->text(QAccessible::Description)), language == engine::MessageLanguage::Korean);
  EXPECT_TRUE(more->focusPolicy() & Qt::TabFocus);

  // The find results list is named, labelled by its count and described by it.
  Action(ToolAction::FindResults)->setChecked(true);
  bar->findBox()->setText(QStringLiteral("Item-0001"));
  Trigger(ToolAction::FindNext);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->findResults()->isSearching(); }, 20000));
  QAccessibleInterface* results = Accessible(viewer->findResults()->view());
  EXPECT_EQ(results->text(QAccessible::Name), widget::ViewerText(widget::TextId::FindResultsList, language));
  const QString count = viewer->findResults()->status();
  EXPECT_TRUE(count.contains(QStringLiteral("10"))) << count.toStdString();
  EXPECT_EQ(results->text(QAccessible::Description), count);

  // Each cell of a group's row says its own part: the name, then the count.
  QTreeView* groups = viewer->outlinePanel()->groupList();
  QAccessibleTableInterface* table = Accessible(groups)->tableInterface();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->columnCount(), 2);
  for (int row = 0; row < groups->model()->rowCount(); ++row) {
    SCOPED_TRACE(row);
    QAccessibleInterface* name = table->cellAt(row, 0);
    QAccessibleInterface* records = table->cellAt(row, 1);
    ASSERT_TRUE(name && records);
    EXPECT_EQ(name->text(QAccessible::Name), groups->model()->index(row, 0).data().toString());
    EXPECT_EQ(records->text(QAccessible::Name), QStringLiteral("100"));
  }
}

TEST_F(ToolAccessibility, OnANarrowBarTabReachesTheOverflowButtonAndFullScreenInItsMenu) {
  Open({.records = 50}, QSize(900, 700));
  widget::ViewerToolBar* bar = viewer->toolBar();
  auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_TRUE(more);
  ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }, 2000)) << "the bar is too narrow for every tool at 900 pixels";
  QAction* fullScreen = Action(ToolAction::FullScreen);
  ASSERT_FALSE(bar->widgetForAction(fullScreen)->isVisible());

  // Tab from the last tool the bar shows goes on to the overflow button.
  QWidget* lastShown = nullptr;
  for (QAction* action : bar->actions())
    if (QWidget* widget = bar->widgetForAction(action); widget && widget->isVisible() && widget->focusPolicy() & Qt::TabFocus)
      lastShown = widget;
  ASSERT_TRUE(lastShown);
  viewer->activateWindow();
  lastShown->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return lastShown->hasFocus(); }, 2000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(more->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();

  // Space opens its menu, and Full screen is in it.
  QStringList offered;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      shown = true;
      for (QAction* action : menu->actions()) offered.append(action->objectName());
      menu->close();
    }
  });
  QTest::keyClick(more, Qt::Key_Space);
  QTest::qWait(50);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(offered.contains(fullScreen->objectName())) << offered.join(' ').toStdString();
}

TEST_F(ToolAccessibility, TheStatusLineAnnouncesEachMessageWhole) {
  Open({.records = 1000}, QSize(300, 700));
  testsupport::AccessibleEvents events;
  auto* status = viewer->findChild<QLabel*>(QStringLiteral("statusMessage"));
  ASSERT_TRUE(status);
  // The third find says what the second said (both wrap to the start).
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    events.clear();
    viewer->toolBar()->findBox()->setText(QStringLiteral("Item-00777"));
    Trigger(ToolAction::FindNext);
    ASSERT_TRUE(WaitUntilSearched(viewer.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->findStatus().startsWith(QStringLiteral("Match 1 of 1")); }, 20000));
    EXPECT_GE(events.count(QAccessible::NameChanged, status), 1);
    EXPECT_EQ(Accessible(status)->text(QAccessible::Name), viewer->findStatus());
  }
  // Cut on a narrow row, the name is still the whole message.
  viewer->toolBar()->findBox()->setText(QStringLiteral("no such text anywhere in this report at all"));
  Trigger(ToolAction::FindNext);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  status->resize(40, status->height());
  EXPECT_NE(status->text(), viewer->findStatus());
  EXPECT_EQ(Accessible(status)->text(QAccessible::Name), viewer->findStatus());
}

class PageTableAccessibility : public ViewerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PageTableAccessibility, TheAccessibleTableListsTheRowsOfThePageShown) {
  const bool grouped = GetParam();
  Open({.records = 1000, .grouped = grouped});
  QAccessibleInterface* table = Accessible(viewer->pageView());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_TRUE(table->tableInterface());
  EXPECT_TRUE(table->text(QAccessible::Name).contains(QStringLiteral("Generated Items")));
  const report::ReportDocument& document = *viewer->pageView()->document();

  // The first page, a page in the middle (a group continued from the page
  // before when grouped), and the last (the totals).
  for (int page : {1, 6, viewer->pageCount()}) {
    SCOPED_TRACE(page);
    viewer->toolBar()->pageBox()->setValue(page);
    ASSERT_EQ(viewer->currentPage(), page);
    EXPECT_TRUE(table->text(QAccessible::Description).contains(QString::number(page)));
    const TableRead read = ReadTable(table);
    EXPECT_EQ(read.headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Department"), QStringLiteral("Note"),
                                         QStringLiteral("Value")}));
    EXPECT_EQ(read.rows.size(), table->tableInterface()->rowCount());
    QStringList records, bands;
    for (const QStringList& row : read.rows) {
      ASSERT_EQ(row.size(), 4);
      if (row[0].startsWith(QStringLiteral("Item-"))) {
        records.append(row[0]);
        // Value is the item's number, as the page shows it.
        EXPECT_EQ(row[3], QString::number(row[0].mid(5).toInt()));
      } else {
        bands.append(row[0]);
      }
    }
    EXPECT_EQ(records, PaintedItemNames(document, page - 1));
    if (grouped) {
      ASSERT_FALSE(bands.isEmpty());
      EXPECT_TRUE(bands.first().startsWith(QStringLiteral("Department "))) << bands.first().toStdString();
      if (page == 6) {
        EXPECT_TRUE(bands.first().endsWith(QStringLiteral("(continued)"))) << bands.first().toStdString();
      }
      if (page == viewer->pageCount()) {
        // The totals: label first, the sum of 0..999 under Value.
        EXPECT_EQ(read.rows.last(), (QStringList{QStringLiteral("Total 1,000"), {}, {}, QStringLiteral("499,500")}));
      }
    } else {
      EXPECT_TRUE(bands.isEmpty());
    }
    // The cells answer by row and column too.
    ASSERT_FALSE(read.rows.isEmpty());
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), read.rows[0][0]);
    EXPECT_EQ(table->tableInterface()->cellAt(read.rows.size(), 0), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, PageTableAccessibility, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Grouped" : "Plain"); });

TEST_F(ToolAccessibility, PageViewShowsWhereTheFocusIs) {
  Open({.records = 50});
  viewer->activateWindow();
  QWidget* outside = viewer->toolBar()->findBox();
  outside->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outside->hasFocus(); }, 2000));
  const QColor highlight = viewer->pageView()->palette().color(QPalette::Highlight);
  const auto edge = [&] {
    const QImage image = viewer->pageView()->viewport()->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 1));
  };
  EXPECT_NE(edge(), highlight);
  viewer->pageView()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->pageView()->hasFocus(); }, 2000));
  EXPECT_EQ(edge(), highlight);
}

// The items of an outline list that claim the keyboard focus.
int FocusedItems(QAbstractItemView* list) {
  QAccessibleInterface* accessible = Accessible(list);
  int focused = 0;
  for (int i = 0; i < accessible->childCount(); ++i)
    if (QAccessibleInterface* child = accessible->child(i); child && child->state().focused) ++focused;
  return focused;
}

class FocusStays : public ViewerFixture {
 protected:
  // Every focus event came from where the keyboard focus is, and no item of
  // a list without the focus says it has it.
  // `told` may also tell of focus: the page view announces a find match by
  // its cell while the keys stay in the find box.
  void ExpectFocusOnlyOn(QWidget* focused, QWidget* told = nullptr) {
    EXPECT_TRUE(focused->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    for (QObject* source : events.sources(QAccessible::Focus))
      if (source != told) EXPECT_EQ(source, focused) << (source ? source->objectName().toStdString() : "(gone)");
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(viewer->outlinePanel()->thumbnailList()),
                                    static_cast<QAbstractItemView*>(viewer->outlinePanel()->groupList())}) {
      if (list == focused) continue;
      EXPECT_EQ(FocusedItems(list), 0) << list->objectName().toStdString();
    }
  }
  void FocusOn(QWidget* widget) {
    viewer->activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 2000));
    events.clear();
  }

  testsupport::AccessibleEvents events;
};

TEST_F(FocusStays, PageChangesWithTheOutlineClosedLeaveTheFocusOnThePages) {
  Open({.records = 1000, .grouped = true});
  ASSERT_FALSE(viewer->outlinePanel()->isVisible());
  ASSERT_NO_FATAL_FAILURE(FocusOn(viewer->pageView()));
  for (int i = 0; i < 3; ++i) QTest::keyClick(viewer->pageView(), Qt::Key_PageDown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->currentPage() > 1; }, 2000));
  Trigger(ToolAction::LastPage);
  ExpectFocusOnlyOn(viewer->pageView());

  // Enter in the find box shows the match and keeps the cursor in the box.
  QLineEdit* find = viewer->toolBar()->findBox();
  ASSERT_NO_FATAL_FAILURE(FocusOn(find));
  find->setText(QStringLiteral("Item-00500"));
  QTest::keyClick(find, Qt::Key_Return);
  ASSERT_TRUE(WaitUntilSearched(viewer.get()));
  ASSERT_GT(viewer->findPosition(), 0);
  ExpectFocusOnlyOn(find, viewer->pageView());
}

TEST_F(FocusStays, EnterOnAGroupKeepsTheFocusInTheGroupsAndTheHiddenPagesListQuiet) {
  Open({.records = 1000, .grouped = true});
  viewer->setOutlineVisible(true);
  QTreeView* groups = viewer->outlinePanel()->groupList();
  ASSERT_TRUE(groups->isVisible());
  ASSERT_FALSE(viewer->outlinePanel()->thumbnailList()->isVisible()) << "the Pages tab is behind the Groups tab";
  ASSERT_NO_FATAL_FAILURE(FocusOn(groups));
  const int before = viewer->currentPage();
  QTest::keyClick(groups, Qt::Key_End);
  QTest::keyClick(groups, Qt::Key_Return);
  ASSERT_NE(viewer->currentPage(), before);
  ExpectFocusOnlyOn(groups);
  EXPECT_GT(FocusedItems(groups), 0) << "the row the user is on";
  // Closed and opened again, the lists still mark the page shown.
  Trigger(ToolAction::FirstPage);
  QListView* pages = viewer->outlinePanel()->thumbnailList();
  EXPECT_EQ(pages->selectionModel()->selectedIndexes().value(0).row(), 0);
  EXPECT_EQ(groups->selectionModel()->selectedRows().value(0).row(), 0);
}

struct PaletteCase {
  const char* name;
  QColor button;
  QColor buttonText;
  bool ownBlue;  // our blue ink stays
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class IconInks : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(IconInks, IconsFollowThePaletteWhereOurBlueWouldNotShow) {
  const PaletteCase c = GetParam();
  QPalette palette;
  palette.setColor(QPalette::Button, c.button);
  palette.setColor(QPalette::ButtonText, c.buttonText);
  const widget::IconInks inks = widget::InksFor(palette);
  EXPECT_GE(widget::ContrastRatio(inks.ink, c.button), 4.5);
  if (c.ownBlue) EXPECT_EQ(inks.ink, QColor(0x2F, 0x4A, 0x6D));
  else EXPECT_EQ(inks.ink, c.buttonText);

  // Drawn under that palette, the icon's lines are in the ink.
  const QPalette before = QGuiApplication::palette();
  QGuiApplication::setPalette(palette);
  const QImage image = widget::MakeToolIcon(widget::DrawFirstPageIcon).pixmap(QSize(22, 22), 1.0).toImage();
  QGuiApplication::setPalette(before);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() == 255 && pixel.rgb() == inks.ink.rgb()) ++inked;
    }
  EXPECT_GT(inked, 20);
}

INSTANTIATE_TEST_SUITE_P(Palettes, IconInks,
                         ::testing::Values(PaletteCase{"Light", QColor(0xEF, 0xEF, 0xEF), Qt::black, true},
                                           PaletteCase{"HighContrastBlack", Qt::black, Qt::white, false},
                                           PaletteCase{"HighContrastWhite", Qt::white, Qt::black, true},
                                           PaletteCase{"DarkGrey", QColor(0x35, 0x35, 0x35), QColor(0xE0, 0xE0, 0xE0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class IconScale : public ::testing::TestWithParam<double> {};

TEST_P(IconScale, IconsArePaintedForThePixelRatioNotScaledUp) {
  const double ratio = GetParam();
  const QIcon icon = widget::MakeToolIcon(widget::DrawZoomInIcon);
  const QPixmap sharp = icon.pixmap(QSize(22, 22), ratio);
  EXPECT_EQ(sharp.size(), QSize(22, 22) * ratio) << "device pixels for the ratio";
  EXPECT_NEAR(sharp.devicePixelRatio(), ratio, 0.05);
  // An image blown up from 1x would have its pixels in equal blocks; a
  // drawing made for the ratio has finer edges than that.
  const QImage small = icon.pixmap(QSize(22, 22), 1.0).toImage();
  const QImage blownUp = small.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  EXPECT_NE(sharp.toImage().convertToFormat(blownUp.format()), blownUp);
  // The same drawing, not another one: nearly as much ink per area.
  const auto inkShare = [](const QImage& image) {
    qint64 alpha = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) alpha += qAlpha(image.pixel(x, y));
    return double(alpha) / (255.0 * image.width() * image.height());
  };
  EXPECT_NEAR(inkShare(sharp.toImage()), inkShare(small), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Ratios, IconScale, ::testing::Values(1.25, 2.0, 3.0));

TEST(HighContrast, ChromeTakesTheDesktopPaletteAndPagesKeepTheirPrintColours) {
  // A black high-contrast palette as a desktop would hand it over.
  QPalette contrast;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
    contrast.setColor(role, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    contrast.setColor(role, Qt::white);
  contrast.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
  contrast.setColor(QPalette::HighlightedText, Qt::black);
  const QPalette before = QApplication::palette();
  QApplication::setPalette(contrast);

  testsupport::TempDir dir;
  const WrittenReport report = WriteGeneratedReport(dir, {.records = 300, .grouped = true});
  widget::ReportViewerWidget viewer;
  viewer.resize(900, 700);
  viewer.show();
  viewer.openReport(report.text);
  ASSERT_TRUE(WaitUntilLoaded(&viewer));
  viewer.setOutlineVisible(true);
  QApplication::processEvents();
  const QString png = GrabToPng(&viewer, QStringLiteral("high-contrast"));
  const QImage bar = viewer.toolBar()->grab().toImage();
  const QImage page = viewer.pageView()->viewport()->grab().toImage();
  const QImage panel = viewer.outlinePanel()->grab().toImage();
  QApplication::setPalette(before);

  // The bar is dark and its icons light.
  int light = 0, dark = 0;
  for (int y = 0; y < bar.height(); ++y)
    for (int x = 0; x < bar.width(); ++x) (qGray(bar.pixel(x, y)) > 200 ? light : dark)++;
  EXPECT_GT(dark, light * 3) << png.toStdString();
  EXPECT_GT(light, 100) << "icons and texts in the palette's light ink";
  EXPECT_LT(qGray(panel.pixel(panel.width() / 2, panel.height() - 5)), 60) << "the panel's list on the palette's base";
  // The page itself stays white paper with dark print.
  qint64 paper = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) paper += page.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(paper, qint64(page.width()) * page.height() / 4);
}
