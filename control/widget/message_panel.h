#pragma once
// What the control shows instead of a report it cannot open: a headline, the
// file concerned and the details, centred in the control's window.

#include <QWidget>

#include "control/engine/engine_error.h"

class QLabel;
class QPushButton;

namespace widget {

class MessagePanel : public QWidget {
  Q_OBJECT
 public:
  explicit MessagePanel(QWidget* parent = nullptr);

  void showError(const engine::EngineError& error, engine::MessageLanguage language);
  // Everything the panel shows, one line each.
  QString text() const;

 signals:
  // The Retry button: open the report's files again.
  void retryRequested();

 private:
  QLabel* m_headline;
  QLabel* m_file;
  QLabel* m_details;
  QPushButton* m_retry;
};

}  // namespace widget
