#pragma once
// A find field that drops down under the tool bar when the bar is too narrow
// to show its own find box (which then sits hidden in the overflow). It edits
// the same text as the find box: Enter finds the next match, Shift+Enter the
// previous one, Esc or a click elsewhere closes it.

#include <QFrame>

class QLineEdit;

namespace widget {

class FindPopup : public QFrame {
  Q_OBJECT
 public:
  // `findBox` is the tool bar's own box; the popup keeps its text in step.
  FindPopup(QLineEdit* findBox, QWidget* parent);

  // Shows the popup with its right edge at `topRight` (global), the box's
  // text selected for typing over.
  void popUp(const QPoint& topRight);
  QLineEdit* field() const { return m_field; }

 signals:
  void findRequested(bool forward);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* m_findBox;
  QLineEdit* m_field;
};

}  // namespace widget
