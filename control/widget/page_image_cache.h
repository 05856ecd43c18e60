#pragma once
// Rendered page images at the current zoom, a few pages' worth, so that
// scrolling back and forth does not paint the same page again. Any change
// of size or document empties it.

#include <QCache>
#include <QImage>
#include <QSize>

#include "control/report/report_document.h"

namespace widget {

class PageImageCache {
 public:
  // `budgetBytes` bounds the images kept; at least one page is always kept.
  explicit PageImageCache(qint64 budgetBytes = qint64(96) << 20);

  void setDocument(const report::ReportDocument* document);
  // Device pixels per page and the screen's pixel ratio.
  void setPageSize(const QSize& pixels, qreal devicePixelRatio);
  void clear();

  // The page painted at the current size; painted now when not cached.
  QImage page(int index);
  int paintedCount() const { return m_painted; }  // pages painted so far

 private:
  const report::ReportDocument* m_document = nullptr;
  QSize m_pixels;
  qreal m_ratio = 1;
  qint64 m_budget;
  QCache<int, QImage> m_images;
  int m_painted = 0;
};

}  // namespace widget
