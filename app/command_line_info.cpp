/*
 * Makes one pass over the arguments, skipping flags and keeping only the first other argument as
 * the document to open.
 */
#include "app/command_line_info.h"

namespace app {

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // "/home/u/a.rep" has its second '/' at index 7, so it is a path; "/reports12" has none, so it
    // is a flag.
    const bool isPath = argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) > 0;
    const bool isFlag =
        !isPath && (argument.startsWith(QLatin1Char('/')) || argument.startsWith(QLatin1Char('-')));
    if (isFlag || m_nShellCommand == ShellCommand::FileOpen) continue;
    m_nShellCommand = ShellCommand::FileOpen;
    m_strFileName = argument;
  }
}

}  // namespace app
