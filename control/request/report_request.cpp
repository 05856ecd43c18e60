/*
 * Parses a request given as lines of key=value into a ReportRequest. Each line is split at its
 * first '=', and known keys set their fields; unknown keys and lines without '=' are skipped.
 * Numbered argument keys are collected during the scan and applied afterwards, in ascending
 * number, each split into a name and a value.
 */
#include "control/request/report_request.h"

#include <map>

namespace control {

namespace {

bool ParseBool(QStringView value, bool fallback) {
  const QStringView v = value.trimmed();
  if (v.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (v.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  return fallback;
}

QColor ParseColor(QStringView value) {
  // Anything but exactly six hex digits gives white, and so does a failed conversion.
  if (value.size() != 6) return QColor(Qt::white);
  bool ok = false;
  const uint rgb = value.toUInt(&ok, 16);
  // toUInt accepts a sign or "0x"; six plain digits are all we take.
  for (QChar c : value) {
    if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f')) return QColor(Qt::white);
  }
  // Alpha is forced to full, so "FF0000" is opaque red.
  return ok ? QColor::fromRgb(QRgb(0xFF000000u | rgb)) : QColor(Qt::white);
}

ViewMode ParseViewMode(QStringView value) {
  const QStringView v = value.trimmed();
  if (v.compare(u"fittowidth", Qt::CaseInsensitive) == 0) return ViewMode::FitToWidth;
  if (v.compare(u"actual", Qt::CaseInsensitive) == 0 ||
      v.compare(u"normal", Qt::CaseInsensitive) == 0) {
    return ViewMode::Actual;
  }
  // Any other value, including an empty one, falls back to FitToFrame.
  return ViewMode::FitToFrame;
}

// N of "connection.argsN", or 0 when the key is not one.
int ArgumentNumber(QStringView key) {
  static constexpr QStringView prefix = u"connection.args";
  // At most six digits after the prefix keep n within int. "connection.args" alone, any non-digit,
  // or "connection.args0" gives 0, so the line is not taken as an argument.
  if (!key.startsWith(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 6) {
    return 0;
  }
  int n = 0;
  for (QChar c : key.mid(prefix.size())) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

}  // namespace

ReportRequest ParseReportRequest(QStringView text) {
  ReportRequest request;
  std::map<int, QString> argumentsByNumber;  // ordered, so higher N is applied later
  qsizetype lineStart = 0;
  while (lineStart < text.size()) {
    qsizetype lineEnd = text.indexOf(u'\n', lineStart);
    if (lineEnd < 0) lineEnd = text.size();
    QStringView line = text.mid(lineStart, lineEnd - lineStart);
    // This skips past the '\n'. After the last line, lineStart passes the end and the loop stops;
    // a trailing '\r' from CRLF is dropped next.
    lineStart = lineEnd + 1;
    if (line.endsWith(u'\r')) line.chop(1);
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    // Only the key is trimmed. Values keep their spaces unless their own parser trims them.
    const QStringView key = line.left(equals).trimmed();
    const QStringView value = line.mid(equals + 1);

    if (key == u"repository_agent.type") {
      request.repositoryType = value.toString();
    } else if (key == u"repository_agent.local.root_path") {
      request.rootPath = value.toString();
    } else if (key == u"connection.reportname") {
      request.reportName = value.toString();
    } else if (key == u"connection.pcount") {
      bool ok = false;
      const int count = value.trimmed().toInt(&ok);
      // A count that is not a non-negative integer is stored as -1.
      request.parameterCount = ok && count >= 0 ? count : -1;
    } else if (const int n = ArgumentNumber(key); n > 0) {
      // A repeated argsN keeps the value from the later line.
      argumentsByNumber[n] = value.toString();
    } else if (key == u"viewer.useoutborder") {
      request.useOuterBorder = ParseBool(value, false);
    } else if (key == u"viewer.usestatusbar") {
      request.useStatusBar = ParseBool(value, false);
    } else if (key == u"viewer.bgcolor") {
      request.backgroundColor = ParseColor(value);
    } else if (key == u"viewer.viewmode") {
      request.viewMode = ParseViewMode(value);
    } else if (key == u"viewer.namespace") {
      request.nameSpace = value.toString();
    } else if (key == u"toolbar.all") {
      request.toolbarAll = ParseBool(value, true);
    }
  }
  for (const auto& [number, argument] : argumentsByNumber) {
    const qsizetype equals = argument.indexOf(u'=');
    // An argument without '=' is a name with an empty value.
    const QString name = equals < 0 ? argument : argument.left(equals);
    // Only the first '=' splits, so "a=b=c" gives the name "a" and the value "b=c".
    request.arguments.insert(name, equals < 0 ? QString() : argument.mid(equals + 1));
  }
  return request;
}

}  // namespace control
