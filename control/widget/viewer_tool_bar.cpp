#include "control/widget/viewer_tool_bar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "control/widget/tool_icons.h"

namespace widget {
namespace {

QString PercentText(double zoom) { return QStringLiteral("%1%").arg(std::lround(zoom * 100)); }

// The platform's standard key plus our own, each once: the same sequence
// twice on one action makes Qt treat the shortcut as ambiguous.
QList<QKeySequence> Keys(QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> extra) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
  for (const QKeySequence& key : extra)
    if (!keys.contains(key)) keys.append(key);
  return keys;
}

}  // namespace

const QList<double>& ViewerToolBar::zoomSteps() {
  static const QList<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
  return steps;
}

ViewerToolBar::ViewerToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("viewerToolBar"));
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(22, 22));

  m_actions.resize(static_cast<int>(ToolAction::FocusFind) + 1);
  addTool(ToolAction::FirstPage, "firstPage")->setShortcut(Qt::Key_Home);
  addTool(ToolAction::PreviousPage, "previousPage")->setShortcut(Qt::Key_PageUp);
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
  addTool(ToolAction::NextPage, "nextPage")->setShortcut(Qt::Key_PageDown);
  addTool(ToolAction::LastPage, "lastPage")->setShortcut(Qt::Key_End);
  addSeparator();

  addTool(ToolAction::ZoomOut, "zoomOut")->setShortcuts(Keys(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
  m_zoomBox = new QComboBox(this);
  m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
  m_zoomBox->setEditable(true);
  m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
  for (double step : zoomSteps()) m_zoomBox->addItem(PercentText(step), step);
  m_zoomBox->setMinimumContentsLength(5);
  addWidget(m_zoomBox);
  addTool(ToolAction::ZoomIn, "zoomIn")
      ->setShortcuts(Keys(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
  addTool(ToolAction::FitToFrame, "fitToFrame")->setCheckable(true);
  addTool(ToolAction::FitWidth, "fitWidth")->setCheckable(true);
  addSeparator();

  m_findBox = new QLineEdit(this);
  m_findBox->setObjectName(QStringLiteral("findBox"));
  m_findBox->setClearButtonEnabled(true);
  m_findBox->setMinimumWidth(120);
  m_findBox->setMaximumWidth(220);
  addWidget(m_findBox);
  addTool(ToolAction::FindPrevious, "findPrevious")->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  addTool(ToolAction::FindNext, "findNext")->setShortcut(Qt::Key_F3);
  QAction* matchCase = addTool(ToolAction::MatchCase, "matchCase");
  matchCase->setCheckable(true);
  matchCase->setText(QStringLiteral("Aa"));
  QAction* highlight = addTool(ToolAction::Highlight, "highlight");
  highlight->setCheckable(true);
  highlight->setChecked(true);
  m_findStatus = new QLabel(this);
  m_findStatus->setObjectName(QStringLiteral("findStatus"));
  m_findStatus->setContentsMargins(6, 0, 6, 0);
  addWidget(m_findStatus);
  addSeparator();
  addTool(ToolAction::Print, "print")->setShortcut(QKeySequence::Print);
  addTool(ToolAction::Export, "export");

  // Ctrl+F puts the cursor in the find box; the action is not on the bar.
  QAction* focusFind = new QAction(this);
  focusFind->setObjectName(QStringLiteral("focusFind"));
  focusFind->setShortcut(QKeySequence::Find);
  m_actions[static_cast<int>(ToolAction::FocusFind)] = focusFind;
  connect(focusFind, &QAction::triggered, this, [this] {
    m_findBox->setFocus(Qt::ShortcutFocusReason);
    m_findBox->selectAll();
  });

  for (QAction* action : m_actions) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
    if (!m_updating && value > 0) emit pageRequested(value - 1);
  });
  connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
    emit zoomRequested(m_zoomBox->itemData(index).toDouble());
  });
  connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    QString text = m_zoomBox->currentText().trimmed();
    text.remove(u'%');
    bool ok = false;
    const double percent = text.toDouble(&ok);
    if (ok && percent > 0) emit zoomRequested(percent / 100.0);
  });
  setReportActionsEnabled(false);
  setLanguage(MessageLanguage::English);
}

QAction* ViewerToolBar::addTool(ToolAction which, const char* name) {
  static const QHash<int, ToolIcon> icons{
      {int(ToolAction::FirstPage), ToolIcon::FirstPage},   {int(ToolAction::PreviousPage), ToolIcon::PreviousPage},
      {int(ToolAction::NextPage), ToolIcon::NextPage},     {int(ToolAction::LastPage), ToolIcon::LastPage},
      {int(ToolAction::ZoomIn), ToolIcon::ZoomIn},         {int(ToolAction::ZoomOut), ToolIcon::ZoomOut},
      {int(ToolAction::FitToFrame), ToolIcon::FitToFrame}, {int(ToolAction::FitWidth), ToolIcon::FitWidth},
      {int(ToolAction::FindNext), ToolIcon::FindNext},     {int(ToolAction::FindPrevious), ToolIcon::FindPrevious},
      {int(ToolAction::Print), ToolIcon::Print},           {int(ToolAction::Export), ToolIcon::Export},
  };
  QAction* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  if (icons.contains(int(which))) action->setIcon(MakeToolIcon(icons.value(int(which))));
  addAction(action);
  m_actions[static_cast<int>(which)] = action;
  return action;
}

QAction* ViewerToolBar::action(ToolAction which) const { return m_actions.value(static_cast<int>(which)); }

void ViewerToolBar::setLanguage(MessageLanguage language) {
  // Icon actions carry the text too, for the overflow menu of a narrow bar;
  // the two find options keep their short labels.
  const auto set = [&](ToolAction which, TextId id) {
    QAction* a = action(which);
    a->setToolTip(ViewerText(id, language));
    if (!a->icon().isNull()) a->setText(ViewerText(id, language));
  };
  set(ToolAction::FirstPage, TextId::FirstPage);
  set(ToolAction::PreviousPage, TextId::PreviousPage);
  set(ToolAction::NextPage, TextId::NextPage);
  set(ToolAction::LastPage, TextId::LastPage);
  set(ToolAction::ZoomIn, TextId::ZoomIn);
  set(ToolAction::ZoomOut, TextId::ZoomOut);
  set(ToolAction::FitToFrame, TextId::FitToFrame);
  set(ToolAction::FitWidth, TextId::FitWidth);
  set(ToolAction::FindNext, TextId::FindNext);
  set(ToolAction::FindPrevious, TextId::FindPrevious);
  set(ToolAction::MatchCase, TextId::MatchCase);
  set(ToolAction::Highlight, TextId::Highlight);
  set(ToolAction::Print, TextId::Print);
  set(ToolAction::Export, TextId::Export);
  action(ToolAction::Highlight)->setText(language == MessageLanguage::Korean ? QStringLiteral("강조") : QStringLiteral("Mark"));
  m_pageBox->setToolTip(ViewerText(TextId::PageNumber, language));
  m_zoomBox->setToolTip(ViewerText(TextId::ZoomPercent, language));
  m_findBox->setToolTip(ViewerText(TextId::FindText, language));
  m_findBox->setPlaceholderText(ViewerText(TextId::FindText, language));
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

void ViewerToolBar::showZoom(double zoom) {
  m_updating = true;
  m_zoomBox->setCurrentIndex(-1);
  m_zoomBox->setEditText(PercentText(zoom));
  m_updating = false;
}

void ViewerToolBar::setReportActionsEnabled(bool enabled) {
  for (QAction* a : m_actions) a->setEnabled(enabled);
  m_pageBox->setEnabled(enabled);
  m_zoomBox->setEnabled(enabled);
  m_findBox->setEnabled(enabled);
  if (!enabled) {
    m_zoomBox->setCurrentIndex(-1);
    m_zoomBox->setEditText(QString());
  }
}

}  // namespace widget
