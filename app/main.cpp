// The module's entry point: the console starts it with one selector, e.g.
//   reports /reports12

#include <QApplication>

#include "app/reports_app.h"
#include "platform/command_line.h"

namespace {
// A declined start ends the process with this status (and no window, no message).
constexpr int kExitDeclined = 2;
}  // namespace

int main(int argc, char** argv) {
  // The argument text as Windows hands it to a GUI program, taken before the
  // toolkit removes its own options from argv.
  const std::u16string commandLine = platform::ArgumentTextFromArgv(argc, argv);
  QApplication application(argc, argv);
  if (!app::theApp.InitInstance(commandLine, QCoreApplication::arguments().mid(1))) {
    app::theApp.ExitInstance();
    return kExitDeclined;
  }
  const int status = QApplication::exec();
  app::theApp.ExitInstance();
  return status;
}
