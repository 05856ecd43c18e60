#include "control/widget/elided_label.h"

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
