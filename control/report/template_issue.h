#pragma once
// One problem found in a report template, located by file and line so that a
// console team can fix it by hand.

#include <QList>
#include <QString>

namespace report {

struct TemplateIssue {
  QString file;     // as given by the caller (usually the template's path)
  int line = 0;     // 1-based; 0 when the problem concerns the whole file
  QString problem;  // English, one sentence without a final period

  // "file:line: problem", or "file: problem" for whole-file problems.
  QString message() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(problem)
                    : QStringLiteral("%1: %2").arg(file, problem);
  }
};

using TemplateIssues = QList<TemplateIssue>;

}  // namespace report
