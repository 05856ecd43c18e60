#pragma once
// The tool bar's page box. Any text may be typed into it; Enter (or leaving
// the box) takes a page of the report or refuses the text and says why,
// keeping the page shown. A spin box of its own would drop the digit that
// leaves its range, turning 99 in an 11-page report into page 9.

#include <QSpinBox>

#include "control/widget/viewer_texts.h"

namespace widget {

class PageBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit PageBox(QWidget* parent = nullptr);

  void setLanguage(MessageLanguage language) { m_language = language; }

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // False, after showing why and putting the page shown back, when the
  // typed text is no page of the report.
  bool takeTyped();

  MessageLanguage m_language = MessageLanguage::English;
};

}  // namespace widget
