/*
 * Builds the status bar's panes from a list of ids and keeps two parallel lists, ids and labels,
 * where a null label marks the message pane. GetPaneText and SetPaneText work by index and send
 * each call to the message pane or to the label. The lock indicators are refreshed from
 * QueryLockKeyState once when WatchLockKeys starts, and after that from an application-wide event
 * filter. The message pane installs an accessibility factory so that its current text is its name.
 */
#include "frame/status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "res/resource.h"
#include "res/string_table.h"

namespace frame {

namespace {

// The message pane as assistive technology reads it: a line of text named
// by what it says ("준비", "Ready", a command's prompt), not an empty filler.
class MessagePaneAccessible : public QAccessibleWidget {
 public:
  explicit MessagePaneAccessible(MessagePane* pane) : QAccessibleWidget(pane, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    // Line feeds become blanks so the name reads as one line, matching what paintEvent draws.
    if (t == QAccessible::Name) return OneLine(static_cast<MessagePane*>(widget())->Text());
    return QAccessibleWidget::text(t);
  }
  static QString OneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }
};

QAccessibleInterface* MessagePaneFactory(const QString& className, QObject* object) {
  // Matched by class name, so only MessagePane objects get this interface; for any other class it
  // returns null and Qt tries its other factories.
  if (className == QLatin1String("frame::MessagePane") && object && object->isWidgetType())
    return new MessagePaneAccessible(static_cast<MessagePane*>(object));
  return nullptr;
}

}  // namespace

MessagePane::MessagePane(QWidget* parent) : QWidget(parent) {
  // A static initialised by a lambda installs the factory once per process, when the first pane is
  // built.
  static const bool installed = [] {
    QAccessible::installFactory(MessagePaneFactory);
    return true;
  }();
  Q_UNUSED(installed);
  setObjectName(QStringLiteral("MessagePane"));
  // The ignored horizontal policy lets the pane shrink to any width, so a long message never
  // widens the bar; the text is elided instead.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MessagePane::SetText(const QString& text) {
  // Unchanged text returns early, so a repeated message causes no repaint and no NameChanged
  // event.
  if (text == m_text) return;
  m_text = text;
  update();
  // A screen reader hears the new message as the pane's new name.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QSize MessagePane::sizeHint() const { return {100, fontMetrics().height() + 4}; }
QSize MessagePane::minimumSizeHint() const { return {0, fontMetrics().height() + 4}; }

void MessagePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = rect().adjusted(3, 0, -3, 0);
  // One line, as a status pane: a line feed becomes a blank on screen only.
  const QString shown = fontMetrics().elidedText(QString(m_text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                 Qt::ElideRight, area.width());
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setProperty("controlId", AFX_IDW_STATUS_BAR);
  setSizeGripEnabled(true);
}

bool StatusBar::SetIndicators(std::span<const int> ids) {
  if (ids.empty()) return false;
  // The old panes are deleted before the rebuild, so a second call replaces the layout; an empty
  // list returns earlier and keeps the old panes.
  for (QLabel* label : m_indicators) delete label;
  delete m_message;
  m_message = nullptr;
  m_ids.clear();
  m_indicators.clear();

  for (int id : ids) {
    m_ids.append(id);
    // Only the first ID_SEPARATOR becomes the message pane; a later one becomes an ordinary label.
    // For {ID_SEPARATOR, ID_INDICATOR_CAPS}, pane 0 is the message pane with a null label and pane
    // 1 is a label.
    if (id == ID_SEPARATOR && m_message == nullptr) {
      m_message = new MessagePane(this);
      addWidget(m_message, 1);
      m_indicators.append(nullptr);
      continue;
    }
    auto* pane = new QLabel(this);
    pane->setObjectName(QStringLiteral("Indicator%1").arg(id));
    // Named by what it shows while its lock is on, also while it is empty.
    pane->setAccessibleName(res::LoadResourceString(id));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFrameShadow(QFrame::Sunken);
    // Sized for its text whether or not the text shows, like a fixed pane.
    const QString text = res::LoadResourceString(id);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
    addPermanentWidget(pane);
    m_indicators.append(pane);
  }
  return true;
}

int StatusBar::PaneId(int index) const { return index >= 0 && index < m_ids.size() ? m_ids[index] : -1; }

QString StatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= m_ids.size()) return {};
  // The null entry stands for the message pane; an index out of range gives an empty string.
  if (m_indicators[index] == nullptr) return m_message != nullptr ? m_message->Text() : QString();
  return m_indicators[index]->text();
}

bool StatusBar::SetPaneText(int index, const QString& text) {
  if (index < 0 || index >= m_ids.size()) return false;
  if (m_indicators[index] == nullptr) {
    if (m_message == nullptr) return false;
    m_message->SetText(text);
  } else {
    m_indicators[index]->setText(text);
  }
  return true;
}

void StatusBar::UpdateLockIndicators(const std::optional<LockKeyState>& state) {
  for (int i = 0; i < m_ids.size(); ++i) {
    QLabel* pane = m_indicators[i];
    if (pane == nullptr) continue;
    bool on = false;
    // Without a state every indicator is cleared, and any id other than the three locks always
    // stays empty.
    if (state) {
      switch (m_ids[i]) {
        case ID_INDICATOR_CAPS: on = state->caps; break;
        case ID_INDICATOR_NUM: on = state->num; break;
        case ID_INDICATOR_SCRL: on = state->scroll; break;
        default: break;
      }
    }
    pane->setText(on ? res::LoadResourceString(m_ids[i]) : QString());
  }
}

void StatusBar::WatchLockKeys() {
  // Reads the state once now, because the filter only reacts to later events.
  UpdateLockIndicators(QueryLockKeyState());
  qApp->installEventFilter(this);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) {
        UpdateLockIndicators(QueryLockKeyState());
      }
      break;
    }
    case QEvent::ApplicationActivate:
      UpdateLockIndicators(QueryLockKeyState());
      break;
    default:
      break;
  }
  // Events pass on unconsumed, so the lock keys still reach their widgets.
  return QStatusBar::eventFilter(watched, event);
}

}  // namespace frame
