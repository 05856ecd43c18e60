#pragma once
// Shown while a report opens: what is happening, a progress bar and a button
// that cancels the load.

#include <QWidget>

#include "control/widget/viewer_texts.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace widget {

class LoadProgressPanel : public QWidget {
  Q_OBJECT
 public:
  explicit LoadProgressPanel(QWidget* parent = nullptr);

  void setLanguage(MessageLanguage language);
  // total 0: not known yet (a busy bar).
  void setProgress(qint64 done, qint64 total);

 signals:
  void cancelRequested();

 private:
  QLabel* m_label;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
};

}  // namespace widget
