#include <QFile>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/engine/parameter_text_export.h"
#include "platform/command_line.h"
#include "tools/reportctl/launch_configure.h"
#include "tools/reportctl/output.h"
#include "tools/reportctl/verbs.h"
#include "viewer/viewer_parameter_list.h"

namespace reportctl {

int RunExport(int argc, const char* const* argv) {
  // export [SELECTOR...] -o FILE: the words other than "-o FILE" form the argument text.
  std::vector<const char*> selectorArgv = {argv[0]};
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc && output == nullptr) {
      output = argv[++i];
    } else {
      selectorArgv.push_back(argv[i]);
    }
  }
  if (output == nullptr || *output == '\0') {
    PrintError("usage: reportctl export [SELECTOR...] -o FILE.pdf|FILE.csv|FILE.xlsx");
    return kExitUsage;
  }

  launch::LaunchConfiguration config;
  if (!Configure(static_cast<int>(selectorArgv.size()), selectorArgv.data(), config)) return kExitDeclined;
  const std::u16string text = viewer::ComposeViewerParameterList(
      config.m_strReportRoot, config.m_strReportName, config.m_strDataFile);

  // Painting needs the toolkit's fonts, not a screen.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  char programName[] = "reportctl";
  char* qtArgv[] = {programName, nullptr};
  QGuiApplication application(qtArgc, qtArgv);

  const engine::EngineError error =
      engine::ExportFromParameterText(QString::fromStdU16String(text), QFile::decodeName(output));
  if (!error.ok()) {
    PrintError(engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString());
    return kExitError;
  }
  // Written, so still a success; but the user learns what the format cut.
  const QString note = engine::ExportNote(error, engine::MessageLanguage::English);
  if (!note.isEmpty()) PrintError(QFile::decodeName(output).toStdString() + ": " + note.toStdString());
  return kExitOk;
}

}  // namespace reportctl
