#pragma once
// Bookmarks (the PDF outline) for an exported report. Qt's PDF writer does
// not write them, so the finished pages are copied over as they are and the
// outline is appended as an update of the file (a new catalog naming it, and
// a cross-reference section of its own): memory and time do not grow with
// the pages, whose contents are never read.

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

// Copies the PDF at `pagesPath` (as Qt's PDF writer leaves it), which must
// hold exactly `expectedPages` pages, to `out` and adds `bookmarks` as its
// outline, shown when the file is opened. False, with the reason in `problem`, when
// the pages cannot be read or `out` cannot be written; `out` may then hold
// part of a file and must be discarded.
bool WritePdfWithBookmarks(const QString& pagesPath, int expectedPages, const std::vector<PdfBookmark>& bookmarks,
                           QIODevice& out, control::DetailText* problem);

}  // namespace engine
