#pragma once
// Full screen for the control: it asks its top-level window (the host's
// main window, or itself when it stands alone) to fill the screen, and to
// go back to the state it had before: normal or maximised.

#include <QObject>
#include <QPointer>

class QWidget;

namespace widget {

class FullScreen : public QObject {
  Q_OBJECT
 public:
  explicit FullScreen(QWidget* control);

  bool isOn() const;
  void setOn(bool on);

 signals:
  // The top-level window entered or left full screen, by us or otherwise.
  void changed(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* topLevel() const;

  QWidget* m_control;
  QPointer<QWidget> m_watched;
  Qt::WindowStates m_before = Qt::WindowNoState;
};

}  // namespace widget
