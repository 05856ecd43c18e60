#pragma once
// One problem found in a report template, located by file and line so that a
// console team can fix it by hand.

#include <QList>
#include <QString>

#include "control/text/detail_text.h"

namespace report {

struct TemplateIssue {
  QString file;                 // as given by the caller (usually the template's path)
  int line = 0;                 // 1-based; 0 when the problem concerns the whole file
  control::DetailText problem;  // one sentence without a final period

  // "file:line: problem", or "file: problem" for whole-file problems.
  control::DetailText detail() const {
    using control::DetailId;
    using control::DetailText;
    return line > 0 ? DetailText(DetailId::AtFileLine, {file, line, problem})
                    : DetailText(DetailId::AtFile, {file, problem});
  }
  QString message(control::TextLanguage language = control::TextLanguage::English) const {
    return detail().text(language);
  }
};

using TemplateIssues = QList<TemplateIssue>;

}  // namespace report
