#include "control/engine/pdf_bookmarks.h"

#include <QFile>
#include <QIODevice>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <stdexcept>

#include "control/report/report_document.h"
#include "control/report/report_outline.h"

namespace engine {
namespace {

// qpdf's output stage writing into a QIODevice; a short write ends the
// writing with the device's reason.
class DevicePipeline final : public Pipeline {
 public:
  explicit DevicePipeline(QIODevice& device) : Pipeline("report export", nullptr), m_device(device) {}
  void write(unsigned char const* data, size_t length) override {
    if (length == 0) return;
    const qint64 wanted = static_cast<qint64>(length);
    if (m_device.write(reinterpret_cast<const char*>(data), wanted) != wanted)
      throw std::runtime_error(m_device.errorString().toStdString());
  }
  void finish() override {}

 private:
  QIODevice& m_device;
};

class OutlineBuilder {
 public:
  OutlineBuilder(QPDF& pdf, std::vector<QPDFPageObjectHelper> pages) : m_pdf(pdf), m_pages(std::move(pages)) {}

  // Adds `items` below `parent` (every item open); returns how many items
  // show below it, the /Count an open parent carries.
  int add(const std::vector<PdfBookmark>& items, QPDFObjectHandle parent) {
    std::vector<QPDFObjectHandle> made;
    made.reserve(items.size());
    int shown = 0;
    for (const PdfBookmark& item : items) {
      QPDFObjectHandle node = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      node.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.title.toStdString()));
      node.replaceKey("/Parent", parent);
      node.replaceKey("/Dest", destination(item.page));
      if (!made.empty()) {
        node.replaceKey("/Prev", made.back());
        made.back().replaceKey("/Next", node);
      }
      made.push_back(node);
      ++shown;
      if (!item.children.empty()) {
        const int below = add(item.children, node);
        node.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
        shown += below;
      }
    }
    if (!made.empty()) {
      parent.replaceKey("/First", made.front());
      parent.replaceKey("/Last", made.back());
    }
    return shown;
  }

 private:
  // The top of the page, zoom and left edge as the reader has them.
  QPDFObjectHandle destination(int page) {
    const std::size_t index = static_cast<std::size_t>(std::clamp<int>(page, 0, static_cast<int>(m_pages.size()) - 1));
    QPDFPageObjectHelper& target = m_pages[index];
    const QPDFObjectHandle::Rectangle box = target.getMediaBox().getArrayAsRectangle();
    QPDFObjectHandle dest = QPDFObjectHandle::newArray();
    dest.appendItem(target.getObjectHandle());
    dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
    dest.appendItem(QPDFObjectHandle::newNull());
    dest.appendItem(QPDFObjectHandle::newReal(box.ury, 2));
    dest.appendItem(QPDFObjectHandle::newNull());
    return dest;
  }

  QPDF& m_pdf;
  std::vector<QPDFPageObjectHelper> m_pages;
};

}  // namespace

std::vector<PdfBookmark> ReportBookmarks(const report::ReportDocument& document) {
  PdfBookmark top;
  top.title = document.reportTemplate().title.trimmed();
  if (top.title.isEmpty()) top.title = QStringLiteral("Report");
  for (const report::OutlineGroup& group : report::ReportOutline(document))
    top.children.push_back({group.name, group.page, {}});
  return {top};
}

bool WritePdfWithBookmarks(const QString& pagesPath, int expectedPages, const std::vector<PdfBookmark>& bookmarks,
                           QIODevice& out, control::DetailText* problem) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(pagesPath).constData());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    // qpdf repairs damaged files quietly: a file cut short by a full disk
    // could come back with fewer pages, which must not pass as an export.
    if (static_cast<int>(pages.size()) != expectedPages) {
      *problem = control::DetailText(control::DetailId::PdfPagesMissing,
                                     {static_cast<qint64>(pages.size()), static_cast<qint64>(expectedPages)});
      return false;
    }
    if (!pages.empty() && !bookmarks.empty()) {
      QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
      const int shown = OutlineBuilder(pdf, std::move(pages)).add(bookmarks, outlines);
      outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(shown));
      pdf.getRoot().replaceKey("/Outlines", outlines);
      pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    }
    DevicePipeline pipeline(out);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&pipeline);
    writer.write();
  } catch (const std::exception& error) {
    *problem = control::DetailText(control::DetailId::PdfBookmarksFailed, {QString::fromLocal8Bit(error.what())});
    return false;
  }
  return true;
}

}  // namespace engine
