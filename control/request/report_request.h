#pragma once
// The parameter text the module hands the report viewer control, read into
// typed values. The text is thirteen "key=value" lines; reading it never
// fails: whatever is missing or odd takes the default written next to each
// member.
//
// Reading rules:
// - Lines end at LF; a CR before the LF is dropped. Empty lines and lines
//   without '=' are ignored.
// - The key is everything before the first '=', blanks around it removed;
//   keys are case-sensitive. The value is everything after it, verbatim.
// - Unknown keys are ignored. When a key appears twice, the later line wins.
// - connection.argsN (N = 1, 2, ...) carries "name=value", split at its first
//   '='. All argsN present are read, whatever connection.pcount says; when
//   two arguments carry the same name, the one with the higher N wins.

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringView>

namespace control {

enum class ViewMode {
  FitToFrame,  // "fittoframe": the whole page fits the window (the default)
  FitToWidth,  // "fittowidth": the page width fits the window
  Actual,      // "actual" or "normal": 100 %
};

struct ReportRequest {
  QString repositoryType;  // repository_agent.type, e.g. "FROM_LOCAL"
  // repository_agent.local.root_path, as the module wrote it (backslashes).
  QString rootPath;
  // connection.reportname, verbatim, e.g. "/TVR_Hardware.ozr".
  QString reportName;
  // connection.pcount; -1 when missing or not a number. Informational only.
  int parameterCount = -1;
  // Template arguments by name (nvdata, nvfield, nvline, and any others).
  QMap<QString, QString> arguments;

  bool useOuterBorder = false;   // viewer.useoutborder, default false
  bool useStatusBar = false;     // viewer.usestatusbar, default false
  QColor backgroundColor = QColor(Qt::white);  // viewer.bgcolor "rrggbb", default white
  ViewMode viewMode = ViewMode::FitToFrame;    // viewer.viewmode, default fittoframe
  QString nameSpace;             // viewer.namespace, verbatim
  bool toolbarAll = true;        // toolbar.all, default true

  // The nvdata, nvfield and nvline arguments; empty when missing.
  QString dataPath() const { return arguments.value(QStringLiteral("nvdata")); }
  QString fieldToken() const { return arguments.value(QStringLiteral("nvfield")); }
  QString lineToken() const { return arguments.value(QStringLiteral("nvline")); }
};

// Booleans: "true" or "false" in any letter case, blanks around ignored.
// Colours: exactly six hexadecimal digits, either case. View modes: the names
// above in any letter case. Anything else gives the member's default.
ReportRequest ParseReportRequest(QStringView text);

}  // namespace control
