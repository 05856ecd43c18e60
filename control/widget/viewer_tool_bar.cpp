#include "control/widget/viewer_tool_bar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <cmath>

#include "control/widget/find_popup.h"
#include "control/widget/tool_descriptions.h"
#include "control/widget/tool_icons.h"
#include "control/widget/tool_table.h"

namespace widget {
namespace {

QString PercentText(double zoom) { return QStringLiteral("%1%").arg(std::lround(zoom * 100)); }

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

  m_actions.resize(static_cast<int>(ToolAction::FocusFind) + 1);
  for (const ToolSpec& tool : ToolTable()) {
    // The input boxes and separators stand between the tools they belong to.
    switch (tool.which) {
      case ToolAction::FirstPage:
        if (!actions().isEmpty()) addSeparator();
        break;
      case ToolAction::NextPage: addPageBox(); break;
      case ToolAction::ZoomOut: addSeparator(); break;
      case ToolAction::ZoomIn: addZoomBox(); break;
      case ToolAction::FindPrevious: addSeparator(); addFindBox(); break;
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
  m_pageBox = new QSpinBox(this);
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
  // would become "600%"), digits only, at most one "%".
  m_zoomBox->setCompleter(nullptr);
  m_zoomBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(" *[0-9]{0,4} *%? *")), m_zoomBox));
  m_zoomBox->setMinimumContentsLength(5);
  addWidget(m_zoomBox);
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
  action->setShortcuts(tool.keys);
  action->setCheckable(tool.checkable);
  if (tool.onBar) {
    addAction(action);
    // Reachable with Tab like the boxes: no tool needs the mouse.
    if (QWidget* button = widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
  }
  m_actions[static_cast<int>(tool.which)] = action;
  return action;
}

QAction* ViewerToolBar::action(ToolAction which) const { return m_actions.value(static_cast<int>(which)); }

void ViewerToolBar::setLanguage(MessageLanguage language) {
  // Every action carries its text too, for the overflow menu of a narrow bar;
  // tools without an icon show their short label.
  for (const ToolSpec& tool : ToolTable()) {
    QAction* a = action(tool.which);
    a->setToolTip(ToolTipText(tool, language));
    a->setText(tool.drawIcon ? ToolText(tool, language) : ToolLabel(tool, language));
  }
  m_pageBox->setToolTip(ViewerText(TextId::PageNumber, language));
  m_zoomBox->setToolTip(ViewerText(TextId::ZoomPercent, language));
  m_findBox->setToolTip(ToolTipText(Tool(ToolAction::FocusFind), language));
  m_zoomBox->setItemText(0, ToolText(Tool(ToolAction::FitToFrame), language));
  m_zoomBox->setItemText(1, ToolText(Tool(ToolAction::FitWidth), language));
  m_findBox->setPlaceholderText(ToolText(Tool(ToolAction::FocusFind), language));
  ApplyAccessibleTexts(*this, language);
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
  QString text = m_zoomBox->currentText().trimmed();
  if (text.endsWith(u'%')) text.chop(1);
  bool ok = false;
  const int percent = text.trimmed().toInt(&ok);
  if (!ok || percent < std::lround(kMinZoom * 100) || percent > std::lround(kMaxZoom * 100)) {
    showZoom(m_shownZoom);  // refused: the zoom in force stays, and says so
    m_zoomBox->lineEdit()->selectAll();
    return;
  }
  emit zoomRequested(percent / 100.0);
}

void ViewerToolBar::showZoom(double zoom) {
  m_shownZoom = zoom;
  m_updating = true;
  m_zoomBox->setCurrentIndex(-1);
  m_zoomBox->setEditText(PercentText(zoom));
  m_updating = false;
}

void ViewerToolBar::setReportActionsEnabled(bool enabled) {
  for (QAction* a : m_actions) a->setEnabled(enabled);
  // Full screen, and reload as the retry of a report that failed, serve
  // every screen.
  action(ToolAction::FullScreen)->setEnabled(true);
  action(ToolAction::Reload)->setEnabled(true);
  m_pageBox->setEnabled(enabled);
  m_zoomBox->setEnabled(enabled);
  m_findBox->setEnabled(enabled);
  if (!enabled) {
    m_zoomBox->setCurrentIndex(-1);
    m_zoomBox->setEditText(QString());
  }
}

}  // namespace widget
