#pragma once
// A one-line label that never asks for more room than it has: a text too
// long for it ends in "…", and the whole text is its tool tip and its
// accessible name.

#include <QLabel>

namespace widget {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text);
  QString fullText() const { return m_text; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();
  int lineHeight() const;

  QString m_text;
};

}  // namespace widget
