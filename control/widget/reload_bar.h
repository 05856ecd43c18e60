#pragma once
// The bar above the pages that says the report's files changed on disk and
// offers to reload them, shows a reload in progress, or says why one failed
// while the previous report stays on screen. It never reloads by itself:
// the reader's place is theirs to give up.

#include <QFrame>
#include <QStringList>

#include "control/engine/engine_error.h"
#include "control/widget/viewer_texts.h"

class QPushButton;

namespace widget {

class ElidedLabel;

class ReloadBar : public QFrame {
  Q_OBJECT
 public:
  explicit ReloadBar(QWidget* parent = nullptr);

  void setLanguage(MessageLanguage language);
  void showChanged(const QStringList& files);
  void showBusy(qint64 done, qint64 total);
  void showFailed(const engine::EngineError& error);
  // The whole text the bar shows (its label may be cut to fit).
  QString text() const;

 signals:
  void reloadRequested();
  void cancelRequested();

 private:
  void setMode(bool busy);

  MessageLanguage m_language = MessageLanguage::English;
  ElidedLabel* m_label;
  QPushButton* m_reload;
  QPushButton* m_cancel;
  QPushButton* m_close;
};

}  // namespace widget
