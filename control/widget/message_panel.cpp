/*
 * Lays out a bold headline, the file name, a muted block of details and a Retry button in a
 * centred column, and fills them from an engine error in showError. The file and details labels
 * hide themselves when empty. The button reads Reload for a changed data file and Retry otherwise.
 * text() joins the headline with whichever of the other two labels hold text, one per line.
 */
#include "control/widget/message_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "control/widget/viewer_texts.h"

namespace widget {
namespace {

// Plain text keeps characters in file names or messages that look like markup from being read as
// rich text. Selection by mouse lets the reader copy them.
QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

MessagePanel::MessagePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("messagePanel"));
  m_headline = MakeLabel(this, "messageHeadline");
  QFont bold = m_headline->font();
  bold.setBold(true);
  // A quarter larger than the label's font, so 10 pt becomes 12.5 pt.
  bold.setPointSizeF(bold.pointSizeF() * 1.25);
  m_headline->setFont(bold);
  m_file = MakeLabel(this, "messageFile");
  m_details = MakeLabel(this, "messageDetails");
  QPalette muted = m_details->palette();
  muted.setColor(QPalette::WindowText, QColor(0x55, 0x5B, 0x66));
  m_details->setPalette(muted);
  m_retry = new QPushButton(this);
  m_retry->setObjectName(QStringLiteral("messageRetry"));
  connect(m_retry, &QPushButton::clicked, this, &MessagePanel::retryRequested);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addStretch(1);
  layout->addWidget(m_headline);
  layout->addWidget(m_file);
  layout->addSpacing(8);
  layout->addWidget(m_details);
  layout->addSpacing(12);
  layout->addWidget(m_retry, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void MessagePanel::showError(const engine::EngineError& error, engine::MessageLanguage language) {
  m_headline->setText(engine::ErrorHeadline(error.kind, language));
  m_file->setText(error.file);
  m_file->setVisible(!error.file.isEmpty());
  // Very long detail lists (a template full of errors) are cut, not scrolled;
  // a detail that only repeats the headline is left out.
  const control::DetailTexts shown = engine::DetailsBesideHeadline(error);
  QStringList details = control::Texts(shown.mid(0, 12), language);
  // When fewer texts come back than details were found, as when 15 details are cut to 12, a line
  // of "..." marks the rest.
  if (shown.size() > details.size()) details.append(QStringLiteral("..."));
  m_details->setText(details.join(u'\n'));
  m_details->setVisible(!details.isEmpty());
  // A report whose file changed under it is read anew, not retried.
  m_retry->setText(
      ViewerText(error.kind == engine::EngineErrorKind::DataChanged ? TextId::Reload : TextId::Retry, language));
}

QString MessagePanel::text() const {
  // The headline is always the first line, even when it is empty.
  QStringList lines{m_headline->text()};
  if (!m_file->text().isEmpty()) lines.append(m_file->text());
  if (!m_details->text().isEmpty()) lines.append(m_details->text());
  return lines.join(u'\n');
}

}  // namespace widget
