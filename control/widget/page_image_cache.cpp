/*
 * Keeps rendered page images in a QCache keyed by page index. A page missing from the cache is
 * painted on a white image and inserted with its size in KiB as its cost. Setting the document, or
 * a different pixel size or ratio, empties the cache and sets its limit again.
 */
#include "control/widget/page_image_cache.h"

#include <QPainter>
#include <algorithm>

namespace widget {

PageImageCache::PageImageCache(qint64 budgetBytes) : m_budget(budgetBytes) {}

void PageImageCache::setDocument(const report::ReportDocument* document) {
  m_document = document;
  clear();
}

void PageImageCache::setPageSize(const QSize& pixels, qreal devicePixelRatio) {
  if (pixels == m_pixels && devicePixelRatio == m_ratio) return;
  m_pixels = pixels;
  m_ratio = devicePixelRatio;
  clear();
}

void PageImageCache::clear() {
  m_images.clear();
  // Cost is counted in KiB so large zooms still fit QCache's int.
  const qint64 pageKiB = std::max<qint64>(1, qint64(m_pixels.width()) * m_pixels.height() * 4 / 1024);
  // The limit is the budget or one page, whichever is larger. At 2000 by 3000 pixels a page costs
  // 23,437 KiB, and the default 96 MiB gives 98,304 KiB, so four pages fit.
  m_images.setMaxCost(static_cast<int>(std::max(pageKiB, m_budget / 1024)));
}

QImage PageImageCache::page(int index) {
  if (m_document == nullptr || m_pixels.isEmpty() || index < 0 || index >= m_document->pageCount()) return {};
  if (const QImage* cached = m_images.object(index)) return *cached;
  QImage image(m_pixels, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};  // no memory for this zoom: the page stays blank
  image.setDevicePixelRatio(m_ratio);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    m_document->paintPage(index, painter, QRectF(QPointF(0, 0), QSizeF(m_pixels) / m_ratio));
  }
  ++m_painted;
  const int cost = static_cast<int>(std::max<qint64>(1, qint64(image.sizeInBytes()) / 1024));
  m_images.insert(index, new QImage(image), cost);
  return image;
}

}  // namespace widget
