#include "control/widget/viewer_tool_bar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "control/widget/find_popup.h"
#include "control/widget/page_box.h"
#include "control/widget/tool_icons.h"
#include "control/widget/tool_table.h"
#include "control/widget/typed_number.h"

namespace widget {
namespace {

// "75%"; a zoom typed with a tenth shows it ("75.5%"), a fitted zoom shows
// whole percents.
QString PercentText(double zoom) {
  const double tenths = zoom * 1000;
  if (std::abs(tenths - std::round(tenths)) < 1e-6 && std::llround(tenths) % 10 != 0)
    return QStringLiteral("%1%").arg(std::round(tenths) / 10, 0, 'f', 1);
  return QStringLiteral("%1%").arg(std::lround(zoom * 100));
}

}  // namespace

const QList<double>& ViewerToolBar::zoomSteps() {
  static const QList<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
  return steps;
}

const QList<double>& ViewerToolBar::zoomChoices() {
  static const QList<double> choices{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 4.0};
  return choices;
}

ViewerToolBar::ViewerToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("viewerToolBar"));
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(22, 22));

  m_actions.resize(kToolCount);
  for (const ToolSpec& tool : ToolTable()) {
    // The input boxes and separators stand between the tools they belong to.
    switch (tool.which) {
      case ToolAction::FirstPage:
        if (!actions().isEmpty()) addSeparator();
        break;
      case ToolAction::NextPage: addPageBox(); break;
      case ToolAction::ZoomOut: addSeparator(); break;
      case ToolAction::ZoomIn: addZoomBox(); break;
      case ToolAction::FindPrevious:
        addSeparator();
        addFindBox();
        break;
      case ToolAction::Print: addSeparator(); break;
      case ToolAction::Reload: addSeparator(); break;
      default: break;
    }
    addTool(tool);
  }
  action(ToolAction::Highlight)->setChecked(true);

  // Ctrl+F puts the cursor in the find box, or in a find field dropped down
  // under the bar when a narrow bar has moved the box into its overflow.
  connect(action(ToolAction::FocusFind), &QAction::triggered, this, [this] {
    if (m_findBox->isVisible()) {
      m_findBox->setFocus(Qt::ShortcutFocusReason);
      m_findBox->selectAll();
      return;
    }
    m_findPopup->popUp(mapToGlobal(rect().bottomRight()));
  });
  connect(m_findPopup, &FindPopup::findRequested, this,
          [this](bool forward) { action(forward ? ToolAction::FindNext : ToolAction::FindPrevious)->trigger(); });

  for (QAction* action : m_actions) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
    if (!m_updating && value > 0) emit pageRequested(value - 1);
  });
  connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
    const QVariant data = m_zoomBox->itemData(index);
    // The fit entries carry the tool they stand for.
    if (data.typeId() == QMetaType::Int) {
      action(static_cast<ToolAction>(data.toInt()))->trigger();
      return;
    }
    emit zoomRequested(data.toDouble());
  });
  connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, &ViewerToolBar::takeTypedZoom);
  connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // Leaving the box without Enter keeps nothing half typed.
    if (!m_zoomBox->view()->isVisible()) showZoom(m_shownZoom);
  });
  setReportActionsEnabled(false);
  setLanguage(MessageLanguage::English);
}

void ViewerToolBar::addPageBox() {
  m_pageBox = new PageBox(this);
  m_pageBox->setObjectName(QStringLiteral("pageBox"));
  m_pageBox->setRange(0, 0);
  m_pageBox->setKeyboardTracking(false);
  m_pageBox->setMinimumWidth(64);
  addWidget(m_pageBox);
  m_pageCount = new QLabel(this);
  m_pageCount->setObjectName(QStringLiteral("pageCount"));
  m_pageCount->setContentsMargins(4, 0, 4, 0);
  addWidget(m_pageCount);
}

void ViewerToolBar::addZoomBox() {
  m_zoomBox = new QComboBox(this);
  m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
  m_zoomBox->setEditable(true);
  m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
  m_zoomBox->addItem(QString(), int(ToolAction::FitToFrame));
  m_zoomBox->addItem(QString(), int(ToolAction::FitWidth));
  for (double step : zoomChoices()) m_zoomBox->addItem(PercentText(step), step);
  m_zoomBox->setMaxVisibleItems(m_zoomBox->count());
  // Typed numbers are taken as typed: no completion from the list ("60"
  // would become "600%"). Anything may be typed: Enter takes it or says why not.
  m_zoomBox->setCompleter(nullptr);
  m_zoomBox->lineEdit()->setMaxLength(16);
  m_zoomBox->setMinimumContentsLength(5);
  addWidget(m_zoomBox);
  // Qt on Linux gives an editable box its text as name, so the name reaches
  // assistive technology through a label; the bar has no room to show it.
  m_zoomLabel = new QLabel(this);
  m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
  m_zoomLabel->setBuddy(m_zoomBox);
  m_zoomLabel->hide();
}

void ViewerToolBar::addFindBox() {
  m_findBox = new QLineEdit(this);
  m_findBox->setObjectName(QStringLiteral("findBox"));
  m_findBox->setClearButtonEnabled(true);
  m_findBox->setMinimumWidth(120);
  m_findBox->setMaximumWidth(220);
  addWidget(m_findBox);
  m_findPopup = new FindPopup(m_findBox, this);
}

QAction* ViewerToolBar::addTool(const ToolSpec& tool) {
  QAction* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(tool.objectName));
  if (tool.drawIcon) action->setIcon(MakeToolIcon(tool.drawIcon));
  action->setShortcuts(ToolShortcuts(tool));
  action->setCheckable(tool.checkable);
  action->setEnabled(tool.enabled != ToolEnabled::ByOwner);
  if (tool.onBar) {
    addAction(action);
    // Reachable with Tab like the boxes: no tool needs the mouse.
    if (QWidget* button = widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
  }
  m_actions[static_cast<int>(tool.which)] = action;
  return action;
}

QAction* ViewerToolBar::action(ToolAction which) const { return m_actions.value(static_cast<int>(which)); }

QSpinBox* ViewerToolBar::pageBox() const { return m_pageBox; }

void ViewerToolBar::setLanguage(MessageLanguage language) {
  m_language = language;
  // The full name is the action's text, which menus and the overflow menu
  // of a narrow bar show; a button without icon shows the short label, its
  // icon text.
  for (const ToolSpec& tool : ToolTable()) {
    QAction* a = action(tool.which);
    a->setToolTip(ToolTipText(tool, language));
    // A menu shows the key after a tab, also a key that another command carries.
    const bool keyOfAnother = tool.keysOfAnother && !tool.keys.isEmpty();
    a->setText(keyOfAnother ? ToolText(tool, language) + u'\t' + tool.keys.first().toString(QKeySequence::NativeText)
                            : ToolText(tool, language));
    a->setIconText(ToolLabel(tool, language));
  }
  m_pageBox->setLanguage(language);
  m_pageBox->setToolTip(ViewerText(TextId::PageNumber, language));
  m_zoomBox->setToolTip(ViewerText(TextId::ZoomPercent, language));
  m_findBox->setToolTip(ToolTipText(Tool(ToolAction::FocusFind), language));
  m_zoomBox->setItemText(0, ToolText(Tool(ToolAction::FitToFrame), language));
  m_zoomBox->setItemText(1, ToolText(Tool(ToolAction::FitWidth), language));
  m_findBox->setPlaceholderText(ToolText(Tool(ToolAction::FocusFind), language));
  applyAccessibleTexts();
}

void ViewerToolBar::applyAccessibleTexts() {
  const bool ko = m_language == MessageLanguage::Korean;
  for (const ToolSpec& tool : ToolTable()) {
    QWidget* button = widgetForAction(action(tool.which));
    if (!button) continue;  // a key or menu item only, not on the bar
    button->setAccessibleName(ToolText(tool, m_language));
    button->setAccessibleDescription(ToolDescription(tool, m_language));
  }
  setAccessibleName(ko ? QStringLiteral("보고서 도구 모음") : QStringLiteral("Report tools"));
  m_pageBox->setAccessibleName(ViewerText(TextId::PageNumber, m_language));
  m_pageBox->setAccessibleDescription(ko ? QStringLiteral("보여 줄 페이지 번호를 입력합니다.")
                                         : QStringLiteral("Type the number of the page to show."));
  m_zoomBox->setAccessibleName(ViewerText(TextId::ZoomPercent, m_language));
  m_zoomBox->lineEdit()->setAccessibleName(ViewerText(TextId::ZoomPercent, m_language));
  m_zoomLabel->setText(ViewerText(TextId::ZoomPercent, m_language));
  m_zoomBox->setAccessibleDescription(ko ? QStringLiteral("배율을 고르거나 10에서 800 사이의 백분율을 입력합니다.")
                                         : QStringLiteral("Choose a zoom or type a percentage from 10 to 800."));
  const ToolSpec& find = Tool(ToolAction::FocusFind);
  m_findBox->setAccessibleName(ToolText(find, m_language));
  m_findBox->setAccessibleDescription(ko ? QStringLiteral("찾을 내용을 입력하고 Enter 키를 누릅니다.")
                                         : QStringLiteral("Type the text to find and press Enter."));
  if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setAccessibleName(ViewerText(TextId::MoreTools, m_language));
    more->setAccessibleDescription(ViewerText(TextId::MoreToolsDescription, m_language));
  }
  // A find field's clear button is Qt's own and has no name of its own
  // (the box on the bar, and the field that drops down on a narrow bar).
  for (QLineEdit* edit : findChildren<QLineEdit*>())
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
      button->setAccessibleName(ko ? QStringLiteral("지우기") : QStringLiteral("Clear"));
      button->setAccessibleDescription(ko ? QStringLiteral("찾을 내용 칸을 비웁니다.")
                                          : QStringLiteral("Empties the find box."));
    }
}

void ViewerToolBar::showPage(int current, int count) {
  m_updating = true;
  m_pageBox->setRange(count > 0 ? 1 : 0, count);
  // Without pages the box stays blank rather than saying "0".
  m_pageBox->setSpecialValueText(count > 0 ? QString() : QStringLiteral(" "));
  m_pageBox->setValue(count > 0 ? current + 1 : 0);
  m_pageCount->setText(QStringLiteral("/ %1").arg(count));
  m_updating = false;
  action(ToolAction::FirstPage)->setEnabled(count > 0 && current > 0);
  action(ToolAction::PreviousPage)->setEnabled(count > 0 && current > 0);
  action(ToolAction::NextPage)->setEnabled(count > 0 && current + 1 < count);
  action(ToolAction::LastPage)->setEnabled(count > 0 && current + 1 < count);
}

void ViewerToolBar::takeTypedZoom() {
  const TypedNumber zoom = ReadTypedZoom(m_zoomBox->currentText(), m_language);
  if (!zoom.taken) {
    // The zoom in force stays, and the box says why.
    showZoom(m_shownZoom);
    m_zoomBox->lineEdit()->selectAll();
    ShowRefusal(m_zoomBox, zoom.why);
    return;
  }
  emit zoomRequested(zoom.value);
}

void ViewerToolBar::showZoom(double zoom) {
  m_shownZoom = zoom;
  m_updating = true;
  m_zoomBox->setCurrentIndex(-1);
  m_zoomBox->setEditText(PercentText(zoom));
  m_updating = false;
}

void ViewerToolBar::setReportActionsEnabled(bool enabled) {
  for (const ToolSpec& tool : ToolTable())
    if (tool.enabled == ToolEnabled::WithReport) action(tool.which)->setEnabled(enabled);
  m_pageBox->setEnabled(enabled);
  m_zoomBox->setEnabled(enabled);
  m_findBox->setEnabled(enabled);
  // The overflow button of a narrow bar is a tool like the others: a Tab
  // stop after the last one while the tools work (without a report it would
  // take the window's first focus from the pages).
  if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    if (QWidget* last = enabled ? widgetForAction(actions().constLast()) : nullptr) setTabOrder(last, more);
  }
  if (!enabled) {
    m_zoomBox->setCurrentIndex(-1);
    m_zoomBox->setEditText(QString());
  }
}

}  // namespace widget
