/*
 * Runs start-up in a fixed order: control runtime, application name, document template, launch
 * configuration, toolkit translation, then the first document and the shown frame. Any failing
 * step returns false, and the caller then runs ExitInstance, which drops the template with its
 * frame and document, and the translator. After start-up OnCmdMsg routes the framework's commands,
 * and New and Open reach the same template call used at start. Windows are reached only through
 * the template, so MainFrame and Document return null before the template exists and after
 * ExitInstance.
 */
#include "app/reports_app.h"

#include <QApplication>
#include <QFileDialog>
#include <QTranslator>

#include "app/command_line_info.h"
#include "app/doc_template.h"
#include "app/framework_translation.h"
#include "frame/about_dlg.h"
#include "frame/main_frame.h"
#include "frame/message_box.h"
#include "launch/language_pack.h"
#include "launch/launch_sequence.h"
#include "res/resource.h"
#include "res/string_table.h"
#include "viewer/control_runtime.h"

namespace app {

CReportsApp theApp;

struct CReportsApp::Shell {
  std::unique_ptr<CSingleDocTemplate> docTemplate;
  std::unique_ptr<QTranslator> frameworkTexts;
};

CReportsApp::CReportsApp() : m_shell(std::make_unique<Shell>()) {}

CReportsApp::~CReportsApp() = default;

bool CReportsApp::InitInstance(const std::u16string& commandLine, const QStringList& arguments) {
  // OLE and control containment: the runtime that hosts the viewer control.
  const QString controlDirectory =
      m_controlDirectory.isEmpty() ? viewer::ControlRuntime::DefaultControlDirectory() : m_controlDirectory;
  // Done first: a failure declines the start before any window or configuration exists.
  if (!viewer::ControlRuntime::Instance().Initialize(controlDirectory)) {
    frame::AfxMessageBox(res::LoadResourceString(IDP_OLE_INIT_FAILED));
    return false;
  }

  // The framework's per-user store: ~/.config/Norvasta/Report.ini.
  QCoreApplication::setOrganizationName(QStringLiteral("Norvasta"));
  // Together with the organization name this places the per-user settings store.
  QCoreApplication::setApplicationName(res::LoadResourceString(AFX_IDS_APP_TITLE));

  // The frame and the view get from the application what they need of it.
  frame::FrameServices frameServices;
  // The lambdas capture this; ExitInstance destroys the template, and the frame with it, while the
  // application object still exists.
  frameServices.lookupText = [this](const char16_t* section, const char16_t* key) { return LookupText(section, key); };
  frameServices.routeCommand = [this](int commandId) { return OnCmdMsg(commandId); };
  // The template keeps a reference to m_config, which ConfigureLaunch fills only afterwards; the
  // view reads it when OpenDocumentFile creates it, which happens later.
  m_shell->docTemplate = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, std::move(frameServices), m_config);

  // The module's own steps: language, installation directory, report paths.
  const launch::LaunchOutcome outcome = launch::ConfigureLaunch(m_config, commandLine);
  // Any outcome other than Ready declines the start; the template exists but holds no frame yet.
  if (outcome.kind != launch::LaunchOutcome::Kind::Ready) return false;

  // The framework's own texts in the console's language, now that it is known.
  m_shell->frameworkTexts = InstallFrameworkTranslation(m_config.m_bKorean);

  CCommandLineInfo cmdInfo;
  cmdInfo.ParseCommandLine(arguments);
  // Without a document argument the path stays empty, which means New.
  const QString document =
      cmdInfo.m_nShellCommand == CCommandLineInfo::ShellCommand::FileOpen ? cmdInfo.m_strFileName : QString();
  if (!m_shell->docTemplate->OpenDocumentFile(document)) return false;

  // Non-null here, since OpenDocumentFile succeeded and stored the frame.
  frame::CMainFrame* frame = MainFrame();
  frame->show();
  frame->update();
  return true;
}

bool CReportsApp::OnCmdMsg(int commandId) {
  switch (commandId) {
    case ID_APP_ABOUT: {
      frame::CAboutDlg aboutDlg;
      aboutDlg.exec();
      return true;
    }
    case ID_FILE_NEW:
      OpenDocumentFile(QString());
      return true;
    case ID_FILE_OPEN: {
      const QString path = PromptFileName();
      // A cancelled dialog returns an empty path, which OpenDocumentFile would take as New, so it
      // is skipped.
      if (!path.isEmpty()) OpenDocumentFile(path);
      return true;
    }
    case ID_APP_EXIT:
      // Before start-up or after ExitInstance there is no frame, and the command still counts as
      // handled.
      if (frame::CMainFrame* frame = MainFrame()) frame->close();
      return true;
    default:
      return false;
  }
}

bool CReportsApp::OpenDocumentFile(const QString& path) {
  // False when no template exists yet, before InitInstance has built it.
  return m_shell->docTemplate && m_shell->docTemplate->OpenDocumentFile(path);
}

QString CReportsApp::PromptFileName() const {
  // The framework's Open dialog: no file filter in the document string, so all files.
  return QFileDialog::getOpenFileName(MainFrame(), QStringLiteral("열기"));
}

QString CReportsApp::LookupText(const char16_t* section, const char16_t* key) const {
  // The language-pack location comes from the configuration that start-up filled.
  return QString::fromStdU16String(launch::LookupText(section, key, m_config.m_strLanguagePack));
}

frame::CMainFrame* CReportsApp::MainFrame() const {
  return m_shell->docTemplate ? m_shell->docTemplate->Frame() : nullptr;
}

frame::CReportsDoc* CReportsApp::Document() const {
  return m_shell->docTemplate ? m_shell->docTemplate->Document() : nullptr;
}

void CReportsApp::ExitInstance() {
  m_shell->docTemplate.reset();
  m_shell->frameworkTexts.reset();
}

}  // namespace app
