#include "control/engine/pdf_export.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>

#include "control/engine/pdf_bookmarks.h"
#include "control/export/atomic_file.h"

namespace engine {
namespace {

// Whether everything written to `file` is on disk. A write that a full disk
// cuts short can slip through a file's buffer without an error (and a save
// file would then be committed short): the size on disk must be all of it.
bool WrittenWhole(QFileDevice& file, control::DetailText* reason) {
  const qint64 written = file.pos();
  const bool flushed = file.flush();
  const qint64 onDisk = file.size();
  if (flushed && file.error() == QFileDevice::NoError && onDisk == written) return true;
  // Qt says "Unknown error" where it lost the system's reason.
  if (file.error() != QFileDevice::NoError && file.errorString() != QLatin1String("Unknown error"))
    *reason = control::DetailText(file.errorString());
  else
    *reason = control::DetailText(control::DetailId::WrittenOnlyPart, {onDisk, written});
  return false;
}

}  // namespace

EngineError ExportPdf(const report::ReportDocument& document, const QString& path, const Progress& progress) {
  // Opened first, so that an unwritable target fails before any page is painted.
  control::ExportError error;
  control::AtomicFile file(path);
  if (!file.open(&error)) return {EngineErrorKind::ExportFailed, path, {error.message}};
  // The pages go to a scratch file first: bookmarks can only be added to a
  // finished PDF, which is then written into the export's file. The scratch
  // file is a temporary of the same kind, beside it: one that a killed
  // export leaves is removed by the next export to the folder, as the other.
  control::AtomicFile scratch(path);
  if (!scratch.open(&error)) return {EngineErrorKind::ExportFailed, path, {error.message}};
  QFile pagesFile;
  QFile out;
  if (!pagesFile.open(scratch.descriptor(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle) ||
      !out.open(file.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    return {EngineErrorKind::ExportFailed, path, {pagesFile.errorString() + out.errorString()}};

  const int pages = document.pageCount();
  {
    QPdfWriter writer(&pagesFile);
    writer.setResolution(600);
    writer.setTitle(document.reportTemplate().title);
    writer.setCreator(QStringLiteral("Reports"));
    const QSizeF size = document.pageSizePoints();
    writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     // The size already has the page's shape; Landscape would turn it again.
                                     QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
      return {EngineErrorKind::ExportFailed, path, {control::DetailText(control::DetailId::PdfWriterCouldNotStart)}};
    for (int page = 0; page < pages; ++page) {
      if (progress && !progress(page, pages)) {
        painter.end();
        return {EngineErrorKind::Cancelled, path, {}};
      }
      if (page > 0) writer.newPage();
      document.paintPage(page, painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    }
    painter.end();
  }
  // The PDF writer does not report a failed write; the file does.
  control::DetailText problem;
  if (!WrittenWhole(pagesFile, &problem)) return {EngineErrorKind::ExportFailed, path, {problem}};
  if (!WritePdfWithBookmarks(scratch.temporaryPath(), pages, ReportBookmarks(document), out, &problem) ||
      !WrittenWhole(out, &problem))
    return {EngineErrorKind::ExportFailed, path, {problem}};
  out.close();
  pagesFile.close();
  scratch.discard();
  if (progress && !progress(pages, pages)) return {EngineErrorKind::Cancelled, path, {}};
  if (!file.commit(&error)) return {EngineErrorKind::ExportFailed, path, {error.message}};
  return {};
}

}  // namespace engine
