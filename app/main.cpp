// The module's entry point: the console starts it with one selector, e.g.
//   reports /reports12

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/reports_app.h"
#include "platform/command_line.h"
#include "reports_version.h"

namespace {
// A declined start ends the process with this status (and no window, no message).
constexpr int kExitDeclined = 2;
}  // namespace

int main(int argc, char** argv) {
  // Answered before the toolkit starts: no window, no display needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("reports %s\n", kReportsVersion);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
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
