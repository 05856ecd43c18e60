#include "control/widget/refusal_tip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <algorithm>

namespace widget {

RefusalTip::RefusalTip(QWidget* box) : QLabel(box, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), m_box(box) {
  setObjectName(QStringLiteral("refusalTip"));
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(4);
  setWordWrap(true);
  setAttribute(Qt::WA_ShowWithoutActivating);
  watch(box);
  for (QObject* child : box->findChildren<QWidget*>()) watch(child);  // a combo box's line edit
}

void RefusalTip::watch(QObject* object) { object->installEventFilter(this); }

void RefusalTip::Show(QWidget* box, const QString& why) {
  RefusalTip* tip = box->findChild<RefusalTip*>(QString(), Qt::FindDirectChildrenOnly);
  if (!tip) tip = new RefusalTip(box);
  tip->setText(why);
  // One line where it fits, wrapped past the wider of the box and 360 px.
  const int oneLine = tip->fontMetrics().horizontalAdvance(why) + 2 * (tip->margin() + tip->frameWidth()) + 2;
  tip->setFixedWidth(std::min(oneLine, std::max(box->width(), 360)));
  tip->setFixedHeight(tip->heightForWidth(tip->width()));
  tip->move(box->mapToGlobal(QPoint(0, box->height() + 2)));
  tip->show();
  tip->raise();
  if (tip->m_timer) tip->killTimer(tip->m_timer);
  tip->m_timer = tip->startTimer(8000);
}

RefusalTip* RefusalTip::Shown(const QWidget* box) {
  RefusalTip* tip = box->findChild<RefusalTip*>(QString(), Qt::FindDirectChildrenOnly);
  return tip && tip->isVisible() ? tip : nullptr;
}

bool RefusalTip::eventFilter(QObject*, QEvent* event) {
  // Typing again, leaving the box or the box going away ends what the tip
  // says. The Enter that refused does not, as it travels on from the line
  // edit to its box, nor does letting go of it.
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) hide();
      break;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::MouseButtonPress: hide(); break;
    default: break;
  }
  return false;
}

void RefusalTip::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timer) return QLabel::timerEvent(event);
  killTimer(m_timer);
  m_timer = 0;
  hide();
}

}  // namespace widget
