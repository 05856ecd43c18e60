/*
 * Runs the export verb. It pulls -o and --raw-values out of the arguments and hands every other
 * word to Configure as the selector. The resulting configuration is composed into viewer parameter
 * text, and the engine exports that to the output file. The toolkit application is created before
 * the engine runs. Engine errors and any note about what the format dropped go to stderr.
 */
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/engine/parameter_text_export.h"
#include "platform/command_line.h"
#include "tools/reportctl/engine_verbs.h"
#include "tools/reportctl/launch_configure.h"
#include "tools/reportctl/output.h"
#include "tools/reportctl/verbs.h"
#include "viewer/viewer_parameter_list.h"

namespace reportctl {

int RunExport(int argc, const char* const* argv) {
  // export [SELECTOR...] [--raw-values] -o FILE: the other words form the argument text.
  std::vector<const char*> selectorArgv = {argv[0]};
  const char* output = nullptr;
  // Guarded unless --raw-values appears anywhere among the arguments.
  control::CellValues values = control::CellValues::Guarded;
  for (int i = 1; i < argc; ++i) {
    // Only the first -o that has a word after it is taken; a second -o, or one at the very end,
    // falls through as a selector word for Configure to judge.
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc && output == nullptr) {
      output = argv[++i];
    } else if (std::strcmp(argv[i], "--raw-values") == 0) {
      values = control::CellValues::Raw;
    } else {
      selectorArgv.push_back(argv[i]);
    }
  }
  // An empty file name counts as missing and gives the usage error.
  if (output == nullptr || *output == '\0') {
    PrintError("usage: reportctl export [SELECTOR...] [--raw-values] -o FILE.pdf|FILE.csv|FILE.xlsx");
    return kExitUsage;
  }

  launch::LaunchConfiguration config;
  // A false from Configure ends the verb with kExitDeclined before any toolkit application is
  // created.
  if (!Configure(static_cast<int>(selectorArgv.size()), selectorArgv.data(), config)) return kExitDeclined;
  const std::u16string text = viewer::ComposeViewerParameterList(
      config.m_strReportRoot, config.m_strReportName, config.m_strDataFile);

  // Held in a local until the function returns, so the application exists for the whole export.
  const std::unique_ptr<QGuiApplication> application = OffscreenApplication();

  const engine::EngineError error =
      engine::ExportFromParameterText(QString::fromStdU16String(text), QFile::decodeName(output), {}, values);
  if (!error.ok()) {
    PrintEngineError(error);
    return kExitError;
  }
  // Written, so still a success; but the user learns what the format cut.
  const QString note = engine::ExportNote(error, engine::MessageLanguage::English);
  if (!note.isEmpty()) PrintError(QFile::decodeName(output).toStdString() + ": " + note.toStdString());
  return kExitOk;
}

}  // namespace reportctl
