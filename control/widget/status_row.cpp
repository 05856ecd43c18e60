/*
 * Lays out a stretching, elided message label on the left and the host's status-line label on the
 * right. The whole row is shown only while something asks for it: the line is wanted, a report
 * reserves the room, or the message has text.
 */
#include "control/widget/status_row.h"

#include <QBoxLayout>
#include <QLabel>

#include "control/widget/elided_label.h"

namespace widget {

StatusRow::StatusRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("statusRow"));
  m_message = new ElidedLabel(this);
  m_message->setObjectName(QStringLiteral("statusMessage"));
  m_message->setContentsMargins(6, 2, 6, 2);
  m_line = new QLabel(this);
  m_line->setObjectName(QStringLiteral("statusLine"));
  m_line->setContentsMargins(6, 2, 6, 2);
  // The line label stays hidden until setLineShown turns it on.
  m_line->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_message, 1);
  layout->addWidget(m_line);
  hide();
}

void StatusRow::setMessage(const QString& text) {
  m_message->setFullText(text);
  updateShown();
}

QString StatusRow::message() const { return m_message->fullText(); }

void StatusRow::setLineShown(bool shown) {
  m_lineShown = shown;
  m_line->setVisible(shown);
  updateShown();
}

// Setting the text alone neither shows nor hides the row.
void StatusRow::setLine(const QString& text) { m_line->setText(text); }

void StatusRow::setReserved(bool reserved) {
  m_reserved = reserved;
  updateShown();
}

// Tests the message's full text rather than what the label shows, so the row's visibility does not
// depend on how the text is elided.
void StatusRow::updateShown() { setVisible(m_lineShown || m_reserved || !m_message->fullText().isEmpty()); }

}  // namespace widget
