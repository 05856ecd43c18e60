#include "control/engine/pdf_export.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace engine {

EngineError ExportPdf(const report::ReportDocument& document, const QString& path, const Progress& progress) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {EngineErrorKind::ExportFailed, path, {file.errorString()}};

  const int pages = document.pageCount();
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setTitle(document.reportTemplate().title);
    writer.setCreator(QStringLiteral("Reports"));
    const QSizeF size = document.pageSizePoints();
    writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     // The size already has the page's shape; Landscape would turn it again.
                                     QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return {EngineErrorKind::ExportFailed, path, {control::DetailText(control::DetailId::PdfWriterCouldNotStart)}};
    }
    for (int page = 0; page < pages; ++page) {
      if (progress && !progress(page, pages)) {
        painter.end();
        file.cancelWriting();
        return {EngineErrorKind::Cancelled, path, {}};
      }
      if (page > 0) writer.newPage();
      document.paintPage(page, painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    }
    painter.end();
  }
  if (progress) progress(pages, pages);
  if (!file.commit()) return {EngineErrorKind::ExportFailed, path, {file.errorString()}};
  return {};
}

}  // namespace engine
