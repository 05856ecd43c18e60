/*
 * Gives the engine verbs a toolkit application that needs no display, and prints an engine error
 * to stderr as headline, file and details.
 */
#include "tools/reportctl/engine_verbs.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/reportctl/output.h"

namespace reportctl {

std::unique_ptr<QGuiApplication> OffscreenApplication() {
  // A QT_QPA_PLATFORM that is already set is kept, so a caller can choose the platform; otherwise
  // offscreen is set before the application is built.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because QGuiApplication keeps referring to argc and argv for as long as it exists, so
  // both must outlive the returned object.
  static int argc = 1;
  static char programName[] = "reportctl";
  static char* argv[] = {programName, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

void PrintEngineError(const engine::EngineError& error) {
  std::vector<std::string> lines{engine::ErrorHeadline(error.kind, engine::MessageLanguage::English).toStdString()};
  if (!error.file.isEmpty()) lines.push_back(error.file.toStdString());
  for (const QString& detail : control::Texts(error.details, control::TextLanguage::English))
    lines.push_back(detail.toStdString());
  PrintError(lines);
}

}  // namespace reportctl
