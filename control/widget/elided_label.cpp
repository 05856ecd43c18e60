#include "control/widget/elided_label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <algorithm>

namespace widget {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text) {
  m_text = text;
  elide();
  // Assistive technology reads the whole text, not the elided one. Each text
  // set is announced as a change of name, the same one again too (a second
  // "Match 1 of 1"): a status line has no focus to be read on.
  const bool same = accessibleName() == m_text;
  setAccessibleName(m_text);
  if (same && !m_text.isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// One line high even when empty: the label is as tall with a text as without.
int ElidedLabel::lineHeight() const {
  return std::max(QLabel::sizeHint().height(), fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom());
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, lineHeight()); }

QSize ElidedLabel::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(m_text) + contentsMargins().left() + contentsMargins().right(),
               lineHeight());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const int room = contentsRect().width();
  const QString shown = fontMetrics().elidedText(m_text, Qt::ElideMiddle, std::max(0, room));
  QLabel::setText(shown);
  setToolTip(m_text);
}

}  // namespace widget
