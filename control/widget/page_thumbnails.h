#pragma once
// Small pictures of the pages for the outline panel. A page is painted only
// when a view asks for it (the thumbnails on screen), on a worker, through
// the document's one painting path; until then a blank page stands in.
// The latest wishes are painted first, so scrolling quickly through a
// thousand pages never queues work for pages long scrolled past.

#include <QAbstractListModel>
#include <QCache>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QSize>

#include "control/widget/report_loader.h"

namespace widget {

class PageThumbnailModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Thumbnails are this wide (device-independent pixels); the height follows the page.
  static constexpr int kWidth = 96;

  explicit PageThumbnailModel(QObject* parent = nullptr);
  ~PageThumbnailModel() override;

  void setDocument(SharedDocument document);
  // The screen's pixel ratio: thumbnails are painted for it, so they stay sharp.
  void setDevicePixelRatio(qreal ratio);
  QSize thumbnailSize() const { return m_size; }
  // A text per page for assistive technology: "Page %1" in the report's language.
  void setPageLabel(const QString& label);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  bool isRendered(int page) const { return m_images.contains(page); }
  int renderedCount() const { return m_rendered; }  // pages painted since the document was set

 private:
  void request(int page) const;
  void startNext();
  void takeResult();
  QImage blankPage() const;

  SharedDocument m_document;
  QSize m_size;
  qreal m_ratio = 1;
  QString m_pageLabel = QStringLiteral("%1");
  mutable QCache<int, QImage> m_images;
  mutable QList<int> m_wanted;  // newest last
  QFutureWatcher<QImage> m_watcher;
  int m_running = -1;           // page being painted, or -1
  quint64 m_generation = 0;     // a result of an earlier document or size is dropped
  quint64 m_runningGeneration = 0;
  int m_rendered = 0;
  bool m_retryPending = false;
  QImage m_blank;
};

}  // namespace widget
