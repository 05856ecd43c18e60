#include "control/widget/reload_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

#include "control/widget/elided_label.h"

namespace widget {

ReloadBar::ReloadBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("reloadBar"));
  setFrameShape(QFrame::StyledPanel);
  // An information bar's usual pale yellow, readable under any style.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCE));
  palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  setPalette(palette);

  m_label = new ElidedLabel(this);
  m_label->setObjectName(QStringLiteral("reloadBarText"));
  m_reload = new QPushButton(this);
  m_reload->setObjectName(QStringLiteral("reloadBarReload"));
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName(QStringLiteral("reloadBarCancel"));
  m_close = new QPushButton(this);
  m_close->setObjectName(QStringLiteral("reloadBarClose"));
  connect(m_reload, &QPushButton::clicked, this, &ReloadBar::reloadRequested);
  connect(m_cancel, &QPushButton::clicked, this, &ReloadBar::cancelRequested);
  connect(m_close, &QPushButton::clicked, this, &QWidget::hide);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 3, 4, 3);
  layout->addWidget(m_label, 1);
  layout->addWidget(m_reload);
  layout->addWidget(m_cancel);
  layout->addWidget(m_close);
  setMode(false);
  setLanguage(MessageLanguage::English);
  hide();
}

void ReloadBar::setLanguage(MessageLanguage language) {
  m_language = language;
  m_reload->setText(ViewerText(TextId::Reload, language));
  m_cancel->setText(ViewerText(TextId::Cancel, language));
  m_close->setText(ViewerText(TextId::CloseBar, language));
}

void ReloadBar::setMode(bool busy) {
  m_reload->setVisible(!busy);
  m_close->setVisible(!busy);
  m_cancel->setVisible(busy);
}

void ReloadBar::showChanged(const QStringList& files) {
  QStringList names;
  for (const QString& file : files) names.append(QFileInfo(file).fileName());
  m_label->setFullText(ViewerText(TextId::FileChanged, m_language).arg(names.join(QStringLiteral(", "))));
  setMode(false);
  show();
}

void ReloadBar::showBusy(qint64 done, qint64 total) {
  QString text = ViewerText(TextId::Reloading, m_language);
  if (total > 0) text += QStringLiteral(" %1%").arg(std::min<qint64>(100, done * 100 / total));
  m_label->setFullText(text);
  setMode(true);
  show();
}

void ReloadBar::showFailed(const engine::EngineError& error) {
  // One line to act on that gives the reason once: the headline and the
  // first detail that says more, or that detail alone where it is the
  // headline's reason with its figures. The file goes by its name (the
  // folder is the report's own); the label's tool tip holds the whole line
  // when it is cut to fit.
  const QString name = QFileInfo(error.file).fileName();
  const control::DetailTexts details = engine::DetailsBesideHeadline(error);
  QString why;
  if (!details.isEmpty()) {
    QString detail = details.first().text(m_language);
    if (!error.file.isEmpty() && !name.isEmpty()) detail.replace(error.file, name);
    why = engine::WeightAgainstHeadline(error.kind, details.first()) == engine::DetailWeight::Figures
              ? detail
              : engine::ErrorHeadline(error.kind, m_language) + u' ' + detail;
  } else {
    why = engine::ErrorHeadline(error.kind, m_language);
    if (!name.isEmpty()) why += QStringLiteral(" (%1)").arg(name);
  }
  m_label->setFullText(ViewerText(TextId::ReloadFailed, m_language).arg(why));
  setMode(false);
  show();
}

QString ReloadBar::text() const { return m_label->fullText(); }

}  // namespace widget
