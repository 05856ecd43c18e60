/*
 * Splits one template line into a keyword and its arguments, treating only spaces and tabs as
 * blanks. A line that is empty, blank, or starts with '#' after its blanks gives an empty keyword.
 * Otherwise the first blank-delimited run becomes the keyword. Each following argument is first
 * probed for a name= prefix, and its value is then read by ReadValue in quoted or bare form. The
 * first error stops the line and is returned in LexResult::error.
 */
#include "control/report/template_line_lexer.h"

namespace report {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Reads a value starting at `pos`; advances `pos` past it.
std::optional<QString> ReadValue(const QString& text, qsizetype& pos, control::DetailText& error) {
  // A quoted value ends at the next unescaped quote, and that quote must be followed by a blank or
  // the end of the line. For example, "a b" c reads a b as the value, while "a b"c is an error.
  if (pos < text.size() && text[pos] == u'"') {
    QString value;
    ++pos;
    while (pos < text.size()) {
      const QChar c = text[pos];
      if (c == u'"') {
        ++pos;
        if (pos < text.size() && !IsBlank(text[pos])) {
          error = control::DetailText(control::DetailId::TextAfterClosingQuote);
          return std::nullopt;
        }
        return value;
      }
      if (c == u'\\' && pos + 1 < text.size() && (text[pos + 1] == u'"' || text[pos + 1] == u'\\')) {
        value += text[pos + 1];
        pos += 2;
        continue;
      }
      value += c;
      ++pos;
    }
    error = control::DetailText(control::DetailId::MissingClosingQuote);
    return std::nullopt;
  }
  const qsizetype start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) {
    // A quote inside a bare value, as in a"b, is rejected instead of starting a quoted part.
    if (text[pos] == u'"') {
      error = control::DetailText(control::DetailId::QuoteInUnquotedValue);
      return std::nullopt;
    }
    ++pos;
  }
  return text.mid(start, pos - start);
}

}  // namespace

LexResult LexTemplateLine(const QString& text) {
  LexResult result;
  qsizetype pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
  };
  skipBlanks();
  // '#' starts a comment only as the first non-blank character; anywhere later it is part of a
  // value.
  if (pos >= text.size() || text[pos] == u'#') return result;

  const qsizetype keywordStart = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  result.line.keyword = text.mid(keywordStart, pos - keywordStart);

  while (true) {
    skipBlanks();
    if (pos >= text.size()) break;
    TemplateArgument argument;
    // A name is letters, digits and '-' directly followed by '='.
    qsizetype probe = pos;
    // The unicode() < 128 test limits names to ASCII, because isLetterOrNumber also accepts
    // letters of other scripts. A run that is not directly followed by '=' is no name at all: "=x"
    // and "a.b=c" are read whole as positional values.
    while (probe < text.size() && (text[probe].isLetterOrNumber() || text[probe] == u'-') &&
           text[probe].unicode() < 128)
      ++probe;
    if (probe > pos && probe < text.size() && text[probe] == u'=') {
      argument.name = text.mid(pos, probe - pos);
      pos = probe + 1;
      // name= followed by a blank or by the end of the line is an error; an empty value has to be
      // written as name="".
      if (pos >= text.size() || IsBlank(text[pos])) {
        result.error = control::DetailText(control::DetailId::NoValueAfter, {argument.name});
        return result;
      }
    }
    std::optional<QString> value = ReadValue(text, pos, result.error);
    if (!value) return result;
    argument.value = *value;
    result.line.arguments.append(argument);
  }
  return result;
}

}  // namespace report
