/*
 * A spin box whose validator lets any short text stand while it is typed, and judges it only on
 * Enter or when focus leaves. takeTyped reads the text with ReadTypedPage against the maximum
 * page. It then either sets that page, or shows the refusal and puts back the current page's text,
 * selected.
 */
#include "control/widget/page_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "control/widget/typed_number.h"

namespace widget {

PageBox::PageBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State PageBox::validate(QString& text, int& pos) const {
  const QValidator::State state = QSpinBox::validate(text, pos);
  // Text over 12 characters gets the spin box's own verdict, so it can be refused as it is typed.
  if (state == QValidator::Acceptable || text.size() > 12) return state;
  return QValidator::Intermediate;  // kept as typed, judged at Enter
}

bool PageBox::takeTyped() {
  if (maximum() < 1) return true;  // no report: nothing to take or refuse
  const TypedNumber page = ReadTypedPage(cleanText(), maximum(), m_language);
  if (page.taken) {
    setValue(static_cast<int>(page.value));
    return true;
  }
  ShowRefusal(this, page.why);
  lineEdit()->setText(textFromValue(value()));
  selectAll();
  return false;
}

void PageBox::keyPressEvent(QKeyEvent* event) {
  // A refused Enter is consumed so the spin box doesn't act on it.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !takeTyped()) {
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

void PageBox::focusOutEvent(QFocusEvent* event) {
  takeTyped();
  QSpinBox::focusOutEvent(event);
}

}  // namespace widget
