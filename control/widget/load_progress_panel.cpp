/*
 * Builds a centred column holding a label, a progress bar and a cancel button, and forwards the
 * button's click as cancelRequested. The bar stays busy (range 0 to 0) until setProgress gets a
 * known total. setLanguage sets the label and button texts, and the constructor runs it once with
 * English.
 */
#include "control/widget/load_progress_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace widget {

LoadProgressPanel::LoadProgressPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loadProgressPanel"));
  m_label = new QLabel(this);
  m_label->setAlignment(Qt::AlignCenter);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("loadProgress"));
  m_bar->setRange(0, 0);
  m_bar->setMaximumWidth(360);
  m_bar->setTextVisible(true);
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName(QStringLiteral("cancelLoad"));
  connect(m_cancel, &QPushButton::clicked, this, &LoadProgressPanel::cancelRequested);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(m_bar, 4);
  row->addWidget(m_cancel);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(m_label);
  layout->addLayout(row);
  layout->addStretch(1);
  setLanguage(MessageLanguage::English);
}

void LoadProgressPanel::setLanguage(MessageLanguage language) {
  m_label->setText(ViewerText(TextId::Loading, language));
  m_cancel->setText(ViewerText(TextId::Cancel, language));
}

void LoadProgressPanel::setProgress(qint64 done, qint64 total) {
  // A zero or negative total goes back to the busy bar, even after real progress was shown.
  if (total <= 0) {
    m_bar->setRange(0, 0);
    return;
  }
  // Per mille: byte counts do not fit the bar's int.
  m_bar->setRange(0, 1000);
  // For example, 3,500,000 of 7,000,000 bytes gives 500, and a done beyond total is held at 1000.
  m_bar->setValue(static_cast<int>(std::min<qint64>(1000, done * 1000 / total)));
}

}  // namespace widget
