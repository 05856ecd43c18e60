#pragma once
// Helpers shared by the viewer's widget and plugin tests. They reach the
// control only through QObject (properties, object names), as a host does.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

class QWidget;
class QAction;

namespace viewertest {

inline constexpr char kField[] = "^NVFIELD^";
inline constexpr char kLine[] = "^NVLINE^";

// The module's own thirteen-line text for a root, a report name (without the
// leading '/') and a data file.
QString ParameterText(const QString& root, const QString& reportName, const QString& dataFile);

// A report in a temporary directory: <dir>/Norvasta_Report/<language>/<name>.ozr
// and <dir>/Norvasta_Report/<name>.txt, with its parameter text.
struct WrittenReport {
  QString root;      // .../Norvasta_Report/<language>
  QString dataFile;
  QString text;      // the parameter text
};
WrittenReport WriteReport(const testsupport::TempDir& dir, const std::string& language, const std::string& name,
                          const std::string& templateText, const std::vector<std::vector<std::string>>& rows);

// Rows (header first) joined with the two tokens.
std::string DataText(const std::vector<std::vector<std::string>>& rows);

// Waits until the viewer has left the "loading" state; false on timeout.
bool WaitUntilLoaded(QObject* viewer, int timeoutMs = 20000);
// Waits until a find has finished; false on timeout.
bool WaitUntilSearched(QObject* viewer, int timeoutMs = 20000);

// Grabs the widget to /tmp/control-pngs/<name>.png; returns the path.
QString GrabToPng(QWidget* widget, const QString& name);

// The tool bar action with this object name below `viewer`; null if none.
QAction* FindAction(QObject* viewer, const char* name);

bool HasHangul(const QString& text);

}  // namespace viewertest
