#pragma once
// Says at an input box why what was typed into it was refused: a tip-like
// note under the box that stays until the next key typed into the box, the
// box losing the focus, or a few seconds. (Qt's own tool tip would vanish
// when the Enter that caused it is let go.)

#include <QLabel>

namespace widget {

class RefusalTip : public QLabel {
  Q_OBJECT
 public:
  // Shows `why` under `box`, replacing what the box's tip said before.
  static void Show(QWidget* box, const QString& why);
  // The tip of `box` when one is shown, else null.
  static RefusalTip* Shown(const QWidget* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit RefusalTip(QWidget* box);
  void watch(QObject* object);

  QWidget* m_box;
  int m_timer = 0;
  void timerEvent(QTimerEvent* event) override;
};

}  // namespace widget
