#pragma once
// Splits one template line into its keyword and arguments. An argument is
// either name=value or a bare value; a value is a run of non-blank characters
// or a double-quoted text in which \" and \\ stand for " and \.

#include <QList>
#include <QString>
#include <optional>

#include "control/text/detail_text.h"

namespace report {

struct TemplateArgument {
  QString name;  // empty for a positional value
  QString value;
};

struct TemplateLine {
  QString keyword;  // empty for a blank or comment line
  QList<TemplateArgument> arguments;
};

struct LexResult {
  TemplateLine line;
  control::DetailText error;  // non-empty when the line cannot be split
};

LexResult LexTemplateLine(const QString& text);

}  // namespace report
