/*
 * A popup frame with one line edit that stands in for the tool bar's find box. popUp copies the
 * box's text, placeholder, tool tip and accessible texts in, and each edit typed here is written
 * back to the box. The box stays the one text the viewer searches. Enter and Shift+Enter become
 * findRequested, and Esc closes the popup.
 */
#include "control/widget/find_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace widget {

FindPopup::FindPopup(QLineEdit* findBox, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_findBox(findBox), m_field(new QLineEdit(this)) {
  setObjectName(QStringLiteral("findPopup"));
  setFrameShape(QFrame::StyledPanel);
  m_field->setObjectName(QStringLiteral("findPopupField"));
  m_field->setClearButtonEnabled(true);
  m_field->setMinimumWidth(220);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(m_field);

  // One text: what is typed here is what the viewer searches for.
  connect(m_field, &QLineEdit::textEdited, m_findBox, &QLineEdit::setText);
  m_field->installEventFilter(this);
}

bool FindPopup::eventFilter(QObject* watched, QEvent* event) {
  // Esc closes this field first; the viewer's own Esc (clear the find) is
  // for the next press.
  if (watched == m_field && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void FindPopup::popUp(const QPoint& topRight) {
  m_field->setText(m_findBox->text());
  m_field->setPlaceholderText(m_findBox->placeholderText());
  m_field->setToolTip(m_findBox->toolTip());
  m_field->setAccessibleName(m_findBox->accessibleName());
  m_field->setAccessibleDescription(m_findBox->accessibleDescription());
  adjustSize();
  // This comes after adjustSize so that width() is the final one and the right edge lands on
  // `topRight`.
  move(topRight - QPoint(width(), 0));
  show();
  m_field->setFocus(Qt::ShortcutFocusReason);
  m_field->selectAll();
}

void FindPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit findRequested(!(event->modifiers() & Qt::ShiftModifier)); return;
    case Qt::Key_Escape: close(); return;
    default: QFrame::keyPressEvent(event);
  }
}

}  // namespace widget
