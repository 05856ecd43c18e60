#pragma once
// Bookmarks (the PDF outline) for an exported report. Qt's PDF writer does
// not write them, so the finished pages are read back with qpdf, the outline
// is added and the whole file is written out again.

#include <QString>
#include <vector>

#include "control/text/detail_text.h"

class QIODevice;

namespace report {
class ReportDocument;
}

namespace engine {

struct PdfBookmark {
  QString title;
  int page = 0;  // 0-based
  std::vector<PdfBookmark> children;
};

// The report title on top (to the first page), the groups below it, each to
// the page of its header.
std::vector<PdfBookmark> ReportBookmarks(const report::ReportDocument& document);

// Reads the PDF at `pagesPath`, which must hold exactly `expectedPages`
// pages, adds `bookmarks` as its outline, shown when the file is opened, and
// writes the whole file to `out`. False, with the reason in `problem`, when
// the pages cannot be read or `out` cannot be written; `out` may then hold
// part of a file and must be discarded.
bool WritePdfWithBookmarks(const QString& pagesPath, int expectedPages, const std::vector<PdfBookmark>& bookmarks,
                           QIODevice& out, control::DetailText* problem);

}  // namespace engine
