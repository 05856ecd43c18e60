/*
 * Presents each page of a shared document as a list row whose picture is rendered on demand, one
 * page at a time on a worker thread. data() returns a cached thumbnail, or a shared white blank
 * while it queues the page as wanted. startNext takes the newest wish that is ready and paints it
 * through QtConcurrent. takeResult stores the image, signals its row and starts the next. A
 * generation counter, raised on each document or ratio change, lets takeResult drop images made
 * for old settings.
 */
#include "control/widget/page_thumbnails.h"

#include <QPainter>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace widget {
namespace {

// Enough for the thumbnails on screen and a good deal of scrolling back.
constexpr int kKeptImages = 400;
// Wishes beyond this many are forgotten, oldest first.
constexpr int kMaxWanted = 48;

}  // namespace

PageThumbnailModel::PageThumbnailModel(QObject* parent) : QAbstractListModel(parent), m_images(kKeptImages) {
  connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, &PageThumbnailModel::takeResult);
}

PageThumbnailModel::~PageThumbnailModel() {
  // The worker holds its own share of the document: nothing to wait for.
  m_watcher.disconnect(this);
}

void PageThumbnailModel::setDocument(SharedDocument document) {
  beginResetModel();
  m_document = std::move(document);
  ++m_generation;
  m_images.clear();
  m_wanted.clear();
  m_rendered = 0;
  // The default height is kWidth × 297 / 210. A document's page size replaces it with the same
  // width-to-height ratio, rounded and at least 1.
  m_size = QSize(kWidth, kWidth * 297 / 210);
  if (m_document) {
    const QSizeF page = m_document->pageSizePoints();
    if (page.width() > 0) m_size.setHeight(std::max(1, static_cast<int>(std::lround(kWidth * page.height() / page.width()))));
  }
  m_blank = QImage();
  endResetModel();
}

void PageThumbnailModel::setDevicePixelRatio(qreal ratio) {
  // A new ratio voids every cached and queued thumbnail and the blank, then asks views to fetch
  // all pictures again.
  if (ratio <= 0 || ratio == m_ratio) return;
  m_ratio = ratio;
  ++m_generation;
  m_images.clear();
  m_wanted.clear();
  m_blank = QImage();
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

void PageThumbnailModel::setPageLabel(const QString& label) {
  m_pageLabel = label;
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleTextRole, Qt::ToolTipRole});
}

int PageThumbnailModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_document ? 0 : m_document->pageCount();
}

QVariant PageThumbnailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int page = index.row();
  switch (role) {
    case Qt::DisplayRole: return QString::number(page + 1);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return m_pageLabel.arg(page + 1);
    case Qt::TextAlignmentRole: return int(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::SizeHintRole: return QSize(m_size.width() + 16, m_size.height() + 28);
    case Qt::DecorationRole: {
      if (const QImage* image = m_images.object(page)) return *image;
      request(page);
      return blankPage();
    }
    default: return {};
  }
}

QImage PageThumbnailModel::blankPage() const {
  if (m_blank.isNull()) {
    QImage blank(m_size * m_ratio, QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(m_ratio);
    blank.fill(Qt::white);
    // Built once per size and ratio and shared by every row still waiting for its render. The
    // const_cast is there because data() is const.
    const_cast<PageThumbnailModel*>(this)->m_blank = blank;
  }
  return m_blank;
}

void PageThumbnailModel::request(int page) const {
  // The page being rendered isn't queued again. Any other page moves to the newest end, and the
  // oldest wishes beyond kMaxWanted are dropped.
  if (page == m_running) return;
  m_wanted.removeOne(page);
  m_wanted.append(page);
  while (m_wanted.size() > kMaxWanted) m_wanted.removeFirst();
  // Started from the event loop: data() is called while a view paints.
  if (m_running < 0) QMetaObject::invokeMethod(const_cast<PageThumbnailModel*>(this), &PageThumbnailModel::startNext, Qt::QueuedConnection);
}

void PageThumbnailModel::startNext() {
  if (m_running >= 0 || !m_document) return;
  QList<int> notReady;
  const auto keepForLater = [&] {
    if (notReady.isEmpty()) return;
    // Pages whose records' order is still being completed would hold a
    // worker waiting; they are asked for again in a moment.
    m_wanted = notReady + m_wanted;
    // Only one retry timer runs at a time, so passes that meet unready pages don't stack retries.
    if (!m_retryPending) {
      m_retryPending = true;
      QTimer::singleShot(250, this, [this] {
        m_retryPending = false;
        startNext();
      });
    }
  };
  while (!m_wanted.isEmpty()) {
    const int page = m_wanted.takeLast();
    // Pages outside the current rows, and pages already cached, are dropped.
    if (page < 0 || page >= rowCount() || m_images.contains(page)) continue;
    if (!m_document->isPageReady(page)) {
      notReady.prepend(page);
      continue;
    }
    // This must run before returning, or the unready pages already taken off the list would be
    // lost.
    keepForLater();
    m_running = page;
    m_runningGeneration = m_generation;
    // The lambda copies the document share, the size and the ratio, so the worker never reads the
    // model's members while they change.
    const SharedDocument document = m_document;
    const QSize size = m_size;
    const qreal ratio = m_ratio;
    m_watcher.setFuture(QtConcurrent::run([document, page, size, ratio] {
      QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      document->paintPage(page, painter, QRectF(QPointF(0, 0), QSizeF(size)));
      painter.setPen(QColor(0x90, 0x90, 0x90));
      painter.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
      return image;
    }));
    return;
  }
  keepForLater();
}

void PageThumbnailModel::takeResult() {
  const int page = m_running;
  m_running = -1;
  // A result from an old generation, or for a page now beyond the rows, is thrown away, but the
  // queue still moves on.
  if (page >= 0 && m_runningGeneration == m_generation && page < rowCount()) {
    m_images.insert(page, new QImage(m_watcher.result()));
    ++m_rendered;
    const QModelIndex at = index(page);
    emit dataChanged(at, at, {Qt::DecorationRole});
  }
  startNext();
}

}  // namespace widget
