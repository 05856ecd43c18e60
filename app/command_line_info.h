#pragma once
// What the framework makes of the command line: every argument that begins
// with '/' or '-' is a flag, and this build knows none of them, so all flags
// are ignored (the selector "/reports12" is one). The first other argument is
// a document to open instead of a new one. On Linux an absolute path also
// begins with '/': an argument with a second '/' in it is such a path, not a
// flag.

#include <QString>
#include <QStringList>

namespace app {

struct CCommandLineInfo {
  enum class ShellCommand { FileNew, FileOpen };
  ShellCommand m_nShellCommand = ShellCommand::FileNew;
  QString m_strFileName;

  // `arguments` without the program name.
  void ParseCommandLine(const QStringList& arguments);
};

}  // namespace app
