#pragma once
// The row under the pages: on the left what find, copy, export and print
// have to say (elided, never widening anything), on the right the page,
// zoom and record count where the host asked for a status bar. While a
// report is shown it keeps its room even when it says nothing, so that a
// message coming and going never shrinks a fitted page.

#include <QWidget>

class QLabel;

namespace widget {

class ElidedLabel;

class StatusRow : public QWidget {
  Q_OBJECT
 public:
  explicit StatusRow(QWidget* parent = nullptr);

  void setMessage(const QString& text);
  QString message() const;
  // The host's status bar: shown or not, and its text.
  void setLineShown(bool shown);
  void setLine(const QString& text);
  // A report is shown: the row keeps its room.
  void setReserved(bool reserved);

 private:
  void updateShown();

  ElidedLabel* m_message;
  QLabel* m_line;
  bool m_lineShown = false;
  bool m_reserved = false;
};

}  // namespace widget
