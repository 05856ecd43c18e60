/*
 * Collects the texts a page shows by running the document's own paint path onto a device whose
 * engine discards every drawing, while a ScopedTextRecorder gathers each text into the list. The
 * device reports 72 dpi, so the recorded positions come out in page points for any page size.
 * ShownSpanRect measures a recorded text with metrics from the same kind of device, so its spans
 * line up with the recorded positions.
 */
#include "control/report/page_texts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "control/report/report_document.h"

namespace report {
namespace {

// Accepts every drawing and keeps none of it.
class NullPaintEngine final : public QPaintEngine {
 public:
  NullPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  Type type() const override { return QPaintEngine::User; }
};

// A page-sized device at 72 dpi: one device unit is one page point.
class PointDevice final : public QPaintDevice {
 public:
  // The page size is rounded to whole points, since device metrics are integers.
  explicit PointDevice(QSizeF size) : m_size(size.toSize()) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return m_size.width();
      case PdmHeight: return m_size.height();
      case PdmWidthMM: return qRound(m_size.width() * 25.4 / 72);
      case PdmHeightMM: return qRound(m_size.height() * 25.4 / 72);
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 72;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize m_size;
  mutable NullPaintEngine m_engine;
};

}  // namespace

QList<PaintedText> PageTexts(const ReportDocument& document, int page) {
  QList<PaintedText> texts;
  if (page < 0 || page >= document.pageCount()) return texts;
  const QSizeF size = document.pageSizePoints();
  PointDevice device(size);
  QPainter painter(&device);
  // The recorder is created before painting and lives through the whole paintPage call, so every
  // text painted on the page lands in texts.
  const ScopedTextRecorder recorder(&texts);
  document.paintPage(page, painter, QRectF(QPointF(0, 0), size));
  return texts;
}

QRectF ShownSpanRect(const PaintedText& text, qsizetype from, qsizetype to) {
  // Only the device's 72 dpi matters for the metrics, so a one-point device is enough.
  const PointDevice device(QSizeF(1, 1));
  const QFontMetricsF metrics(text.font, &device);
  // Indices are clamped to the shown text, and to is never below from: from 5, to 2 gives a
  // zero-width rect at the advance of the first five characters.
  from = std::clamp<qsizetype>(from, 0, text.shown.size());
  to = std::clamp<qsizetype>(to, from, text.shown.size());
  const double left = text.x + metrics.horizontalAdvance(text.shown.left(from));
  const double right = text.x + metrics.horizontalAdvance(text.shown.left(to));
  // The span takes its height and top from the whole text's rect; only left and width come from
  // the advances.
  return QRectF(left, text.rect.top(), right - left, text.rect.height());
}

}  // namespace report
