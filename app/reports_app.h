#pragma once
// The module's application object. It holds the launch configuration and runs
// the start-up sequence; `theApp` is the one instance.

#include <QString>
#include <QStringList>
#include <memory>

#include "launch/launch_configuration.h"

namespace frame {
class CMainFrame;
class CReportsDoc;
}  // namespace frame

namespace app {

class CReportsApp {
 public:
  CReportsApp();
  ~CReportsApp();
  CReportsApp(const CReportsApp&) = delete;
  CReportsApp& operator=(const CReportsApp&) = delete;

  // Runs start-up with the argument text (the command line without the
  // program name, as Windows hands it over) and the same line split into
  // arguments, without the toolkit's own options. False: the start is
  // declined and no window remains.
  bool InitInstance(const std::u16string& commandLine, const QStringList& arguments);

  // Where the control runtime looks for controls; by default the module's
  // own control directory beside its executable.
  void SetControlDirectory(const QString& directory) { m_controlDirectory = directory; }

  // Routes a command of the application's message map: About (57664),
  // New (57600), Open (57601), and Exit (57665, closes the main window).
  // Returns false for commands it does not handle.
  bool OnCmdMsg(int commandId);

  // New (empty path) or Open of a document, as the framework's commands do.
  bool OpenDocumentFile(const QString& path);

  // The language-pack text for a window element, read anew at every call.
  QString LookupText(const char16_t* section, const char16_t* key) const;

  frame::CMainFrame* MainFrame() const;

  // Written by start-up only, read by the windows afterwards.
  launch::LaunchConfiguration m_config;

  frame::CReportsDoc* Document() const;

  // Closes the main window and releases the document; used at exit and by tests.
  void ExitInstance();

 private:
  QString PromptFileName() const;

  QString m_controlDirectory;

  struct Shell;
  std::unique_ptr<Shell> m_shell;
};

extern CReportsApp theApp;

}  // namespace app
