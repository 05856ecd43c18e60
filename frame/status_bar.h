#pragma once
// The frame's status bar: a stretching message pane, then indicator panes
// (CAP, NUM, SCRL) that show their text while the key's lock is on.

#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <optional>
#include <span>

#include "frame/lock_key_state.h"

namespace frame {

// The message pane keeps its text whole (line feeds included) and draws it on one line.
class MessagePane : public QWidget {
  Q_OBJECT

 public:
  explicit MessagePane(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const { return m_text; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
};

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // Pane 0 for ID_SEPARATOR is the message pane; every other id an indicator
  // pane sized for its string-table text. False for an empty list.
  bool SetIndicators(std::span<const int> ids);

  int PaneCount() const { return static_cast<int>(m_ids.size()); }
  int PaneId(int index) const;
  QString GetPaneText(int index) const;
  bool SetPaneText(int index, const QString& text);

  // Shows each indicator's text while its lock is on; empty panes without a state.
  void UpdateLockIndicators(const std::optional<LockKeyState>& state);

  // Follows the lock keys from now on: a lock key pressed anywhere in the
  // application, or the application becoming active, refreshes the panes.
  void WatchLockKeys();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MessagePane* m_message = nullptr;
  QList<int> m_ids;
  QList<QLabel*> m_indicators;  // parallel to m_ids; null for the message pane
};

}  // namespace frame
