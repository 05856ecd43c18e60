#include "app/command_line_info.h"

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    const bool isFlag = argument.startsWith(QLatin1Char('/')) || argument.startsWith(QLatin1Char('-'));
    if (isFlag || m_nShellCommand == ShellCommand::FileOpen) continue;
    m_nShellCommand = ShellCommand::FileOpen;
    m_strFileName = argument;
  }
}
