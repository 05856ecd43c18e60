/*
 * Builds report files on disk and the viewer's parameter text for them, and lets tests wait on,
 * inspect and picture a viewer control reached only as a QObject. WriteReport writes the template
 * and data file, then passes their paths to ParameterText, which runs them through
 * viewer::ComposeViewerParameterList in UTF-16. The wait helpers poll the control's properties
 * through QTest::qWaitFor, so events keep being processed while they wait.
 */
#include "viewer_test_support.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "tests/support/screenshot_folder.h"

#include "viewer/viewer_parameter_list.h"

namespace viewertest {

QString ParameterText(const QString& root, const QString& reportName, const QString& dataFile) {
  // Each argument goes to UTF-16 and the result comes back unchanged, so the text is exactly what
  // the module composes.
  return QString::fromStdU16String(viewer::ComposeViewerParameterList(
      root.toStdU16String(), reportName.toStdU16String(), dataFile.toStdU16String()));
}

WrittenReport WriteReport(const testsupport::TempDir& dir, const std::string& language, const std::string& name,
                          const std::string& templateText, const std::vector<std::vector<std::string>>& rows) {
  // The template goes in the language folder and the data file one level up, beside it; both paths
  // are relative to dir.
  dir.WriteFile("Norvasta_Report/" + language + "/" + name + ".ozr", templateText);
  const auto data = dir.WriteFile("Norvasta_Report/" + name + ".txt", DataText(rows));
  WrittenReport report;
  const QString base = QString::fromStdString(dir.path().string());
  // The module joins with backslashes; the control turns them into slashes.
  report.root = base + QStringLiteral("\\Norvasta_Report\\") + QString::fromStdString(language);
  report.dataFile =
      base + QStringLiteral("\\Norvasta_Report\\") + QString::fromStdString(name) + QStringLiteral(".txt");
  // The report name gets the .ozr extension here, though name itself has none: for example, name
  // "sales" gives the report name "sales.ozr".
  report.text = ParameterText(report.root, QString::fromStdString(name) + QStringLiteral(".ozr"), report.dataFile);
  return report;
}

bool WaitUntilLoaded(QObject* viewer, int timeoutMs) {
  // Any state other than "loading" ends the wait, an error state included. A missing property
  // reads as empty text, which also ends the wait at once.
  return QTest::qWaitFor([viewer] { return viewer->property("viewerState").toString() != QStringLiteral("loading"); },
                         timeoutMs);
}

bool WaitUntilSearched(QObject* viewer, int timeoutMs) {
  // A missing "searching" property reads as false, so the wait then ends at once.
  return QTest::qWaitFor([viewer] { return !viewer->property("searching").toBool(); }, timeoutMs);
}

QString GrabToPng(QWidget* widget, const QString& name) {
  const QString folder = QString::fromStdString(testsupport::ScreenshotFolder("control-pngs"));
  // An empty folder means no screenshot is taken, and the caller gets an empty path.
  if (folder.isEmpty()) return {};
  const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
  // The result of save is not checked; the path is returned either way.
  widget->grab().save(path);
  return path;
}

QAction* FindAction(QObject* viewer, const char* name) {
  return viewer->findChild<QAction*>(QString::fromLatin1(name));
}

bool HasHangul(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
  return false;
}

}  // namespace viewertest
