#pragma once
// Helpers shared by the viewer's widget and plugin tests. They reach the
// control only through QObject (properties, object names), as a host does.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "tests/support/data_text.h"
#include "tests/support/temp_dir.h"

class QWidget;
class QAction;

namespace viewertest {

using testsupport::DataText;
using testsupport::kField;
using testsupport::kLine;

// The module's own thirteen-line text for a root, a report name (without the
// leading '/') and a data file.
QString ParameterText(const QString& root, const QString& reportName, const QString& dataFile);

// A report in a temporary directory: <dir>/Norvasta_Report/<language>/<name>.ozr
// and <dir>/Norvasta_Report/<name>.txt, with its parameter text.
struct WrittenReport {
  QString root;  // .../Norvasta_Report/<language>
  QString dataFile;
  QString text;  // the parameter text
};
WrittenReport WriteReport(const testsupport::TempDir& dir, const std::string& language, const std::string& name,
                          const std::string& templateText, const std::vector<std::vector<std::string>>& rows);

// Waits until the viewer has left the "loading" state; false on timeout.
bool WaitUntilLoaded(QObject* viewer, int timeoutMs = 20000);
// Waits until a find has finished; false on timeout.
bool WaitUntilSearched(QObject* viewer, int timeoutMs = 20000);

// Grabs the widget to <this run's control-pngs-XXXXXX folder>/<name>.png
// (tests/support/screenshot_folder.h); returns the path, empty when the
// folder could not be made.
QString GrabToPng(QWidget* widget, const QString& name);

// The tool bar action with this object name below `viewer`; null if none.
QAction* FindAction(QObject* viewer, const char* name);

bool HasHangul(const QString& text);

}  // namespace viewertest
