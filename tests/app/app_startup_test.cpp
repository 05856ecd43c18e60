// Start-up in process: the real application object, the real frame, the real
// viewer control loaded by class id from the build's control directory.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/reports_app.h"
#include "frame/about_dlg.h"
#include "frame/main_frame.h"
#include "frame/message_box.h"
#include "frame/reports_doc.h"
#include "res/resource.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using app::theApp;
using frame::CAboutDlg;
using frame::CMainFrame;
using frame::SetMessageBoxPresenter;

// Each test gets its own temporary folder, an XDG_CONFIG_DIRS that points into it, and a
// message-box presenter that records texts in m_messages instead of showing them. theApp is one
// global object, so the constructor and destructor reset what a previous test left in it.
class AppStartup : public ::testing::Test {
 protected:
  // The initializer reads m_dir.path() before the body runs. That works because m_dir is declared
  // above m_env and members are built in declaration order, so swapping the two fields would read
  // an unbuilt TempDir.
  AppStartup() : m_env("XDG_CONFIG_DIRS", (m_dir.path() / "xdg").string()) {
    // The store's InstDir points the installation at the sample directory built with the tests.
    m_dir.WriteFile("xdg/Norvasta/registry.ini",
                    std::string("[Software\\Norvasta\\Console]\nInstDir=") + REPORTS_SAMPLE_DIR + "\n");
    // Each test is a fresh start of the module.
    theApp.m_config = launch::LaunchConfiguration{};
    // An empty QString undoes a control directory set by an earlier test, such as the empty folder
    // used by the missing-control test.
    theApp.SetControlDirectory(QString());
    // The lambda captures this, so the destructor swaps in an empty presenter before the fixture
    // goes away.
    SetMessageBoxPresenter([this](const QString& text) { m_messages << text; });
  }
  ~AppStartup() override {
    // Ends whatever instance the test started; a test that already called ExitInstance itself gets
    // it called a second time here.
    theApp.ExitInstance();
    SetMessageBoxPresenter({});
  }

  // InitInstance gets the words twice: joined by single spaces into one UTF-16 command line, and
  // as the list. For example, {"/reports3", "/tmp/x.rpt"} gives the line "/reports3 /tmp/x.rpt".
  bool Start(const QStringList& arguments) {
    return theApp.InitInstance(arguments.join(QLatin1Char(' ')).toStdU16String(), arguments);
  }

  // Hidden top-level widgets do not count, so a declined start passes only if nothing was left on
  // screen.
  static int VisibleTopLevelWindows() {
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
    return visible;
  }

  // Finds the viewer control by object name under the frame's view; without a frame, as after a
  // declined start, it gives null instead of calling View().
  static QWidget* Control() {
    CMainFrame* frame = theApp.MainFrame();
    return frame ? frame->View()->findChild<QWidget*>(QStringLiteral("ReportViewerCtrl_1")) : nullptr;
  }

  testsupport::TempDir m_dir;
  testsupport::ScopedEnv m_env;
  QStringList m_messages;
};

TEST_F(AppStartup, OpensTheWindowWithTheControlFillingTheView) {
  ASSERT_TRUE(Start({QStringLiteral("/reports12")}));
  CMainFrame* frame = theApp.MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Norvasta 보고서"));
  // The selector /reports12 chooses this report name.
  EXPECT_EQ(theApp.m_config.m_strReportName, u"TVR_Virus_Group.ozr");

  QWidget* control = Control();
  ASSERT_NE(control, nullptr);
  // The sizes grow and shrink, so the control must follow the view both ways. processEvents
  // delivers the resize and layout events before the geometries are compared.
  for (const QSize size : {QSize(900, 700), QSize(640, 480), QSize(1200, 500)}) {
    frame->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(control->geometry(), frame->View()->rect());
  }
  EXPECT_TRUE(m_messages.isEmpty());
}

// The toolkit's dialogs and buttons follow the console's language; an
// English console shows the desktop's language, but never Korean.
TEST_F(AppStartup, FrameworkTextsFollowTheConsolesLanguage) {
  struct Case {
    const char* console;
    QLocale desktop;
    // The text expected for "Cancel" in the QPlatformTheme translation context under that console
    // and desktop language.
    const char* cancel;
  };
  const Case cases[] = {
      {"Korean", QLocale(QLocale::English, QLocale::UnitedStates), "취소"},
      {"Korean", QLocale(QLocale::German, QLocale::Germany), "취소"},
      {"English", QLocale(QLocale::Korean, QLocale::SouthKorea), "Cancel"},
      {"English", QLocale(QLocale::English, QLocale::UnitedKingdom), "Cancel"},
      {"English", QLocale(QLocale::German, QLocale::Germany), "Abbrechen"},
  };
  // QLocale::setDefault changes the default for the whole process, so the earlier default is kept
  // here and restored after the loop for the tests that follow.
  const QLocale before;
  for (const Case& c : cases) {
    // Each case gets an installation folder named after its console language, holding a
    // Console.ini that names that language; the store's InstDir is then repointed there before the
    // start.
    const auto install = m_dir.path() / c.console;
    m_dir.WriteFile(std::string(c.console) + "/Console.ini", std::string("[Language]\ndefault=") + c.console + "\n");
    m_dir.WriteFile("xdg/Norvasta/registry.ini", "[Software\\Norvasta\\Console]\nInstDir=" + install.string() + "\n");
    // The fixture resets the configuration only once per test, so each pass of the loop resets it
    // before its own start.
    theApp.m_config = launch::LaunchConfiguration{};
    QLocale::setDefault(c.desktop);
    ASSERT_TRUE(Start({})) << c.console;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel))
        << c.console << " console, " << c.desktop.name().toStdString() << " desktop";
    // Each case ends its instance before the next one starts; the destructor's ExitInstance then
    // runs once more after the last case.
    theApp.ExitInstance();
  }
  QLocale::setDefault(before);
  // After the last ExitInstance the lookup gives the untranslated source text again.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
      << "the translation goes with the application object";
}

TEST_F(AppStartup, StartsWithoutASelector) {
  ASSERT_TRUE(Start({}));
  // Without a selector no report name is chosen, yet the viewer control is still created.
  EXPECT_TRUE(theApp.m_config.m_strReportName.empty());
  EXPECT_NE(Control(), nullptr);
}

TEST_F(AppStartup, NewAndOpenLeaveTheReportUntouched) {
  ASSERT_TRUE(Start({QStringLiteral("/reports0")}));
  QWidget* control = Control();
  QWidget* view = theApp.MainFrame()->View();
  const QString caption = theApp.MainFrame()->windowTitle();

  // The command is handled (true) but must not replace the control or the view, nor mark the
  // document modified.
  EXPECT_TRUE(theApp.OnCmdMsg(ID_FILE_NEW));
  EXPECT_EQ(Control(), control);
  EXPECT_EQ(theApp.MainFrame()->View(), view);
  EXPECT_FALSE(theApp.Document()->IsModified());

  // Opening a file of arbitrary bytes only records its path in the document: the control and
  // caption stay, and the file's bytes read back unchanged.
  const auto file = m_dir.WriteFile("any.rpt", "whatever is in it");
  EXPECT_TRUE(theApp.OpenDocumentFile(QString::fromStdString(file.string())));
  EXPECT_EQ(Control(), control);
  EXPECT_EQ(theApp.MainFrame()->windowTitle(), caption);
  EXPECT_EQ(theApp.Document()->PathName(), QString::fromStdString(file.string()));
  QFile read(QString::fromStdString(file.string()));
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  EXPECT_EQ(read.readAll(), QByteArray("whatever is in it"));
}

TEST_F(AppStartup, DeclinesSilentlyForARefusedSelector) {
  // /console0 is refused with no frame, no visible window and no message.
  EXPECT_FALSE(Start({QStringLiteral("/console0")}));
  EXPECT_EQ(theApp.MainFrame(), nullptr);
  EXPECT_EQ(VisibleTopLevelWindows(), 0);
  EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(AppStartup, DeclinesWithTheFrameworksMessageWhenTheControlIsMissing) {
  testsupport::TempDir emptyControls;
  // A control directory with nothing in it leaves the control's class unloadable, so the start
  // fails with one exact message.
  theApp.SetControlDirectory(QString::fromStdString(emptyControls.path().string()));
  EXPECT_FALSE(Start({QStringLiteral("/reports12")}));
  EXPECT_EQ(theApp.MainFrame(), nullptr);
  EXPECT_EQ(VisibleTopLevelWindows(), 0);
  EXPECT_EQ(m_messages, QStringList{QStringLiteral("빈 문서를 만들지 못했습니다.")});
}

TEST_F(AppStartup, DeclinesWhenTheDocumentToOpenCannotBeOpened) {
  const QString missing = QString::fromStdString((m_dir.path() / "missing.rpt").string());
  // The second word names a file that does not exist. The message is checked with contains because
  // it holds more than that phrase.
  EXPECT_FALSE(Start({QStringLiteral("/reports3"), missing}));
  EXPECT_EQ(theApp.MainFrame(), nullptr);
  EXPECT_EQ(VisibleTopLevelWindows(), 0);
  ASSERT_EQ(m_messages.size(), 1);
  EXPECT_TRUE(m_messages[0].contains(QStringLiteral("문서를 열지 못했습니다"))) << m_messages[0].toStdString();
}

TEST_F(AppStartup, OpensAnExistingDocumentGivenAfterTheSelector) {
  const auto file = m_dir.WriteFile("report.rpt", "x");
  ASSERT_TRUE(Start({QStringLiteral("/reports3"), QString::fromStdString(file.string())}));
  EXPECT_EQ(theApp.Document()->PathName(), QString::fromStdString(file.string()));
  // /reports3 chooses its own report name, while the file after it becomes the document's path.
  EXPECT_EQ(theApp.m_config.m_strReportName, u"TVR_Hardware_HDD.ozr");
}

TEST_F(AppStartup, AboutFromTheMenuShowsAParentlessModalAboutBox) {
  // The real route: the frame's menu item, the application's handler; the
  // box is closed from outside.
  ASSERT_TRUE(Start({QStringLiteral("/reports12")}));
  CMainFrame* frame = theApp.MainFrame();
  ASSERT_NE(frame, nullptr);
  QAction* about = frame->CommandAction(ID_APP_ABOUT);
  ASSERT_NE(about, nullptr);
  QString seenTitle;
  bool seenModal = false;
  bool seenParentless = false;
  // A zero-delay single shot runs at the next pass of an event loop, and the checks after
  // trigger() rely on that pass coming while the about box is up. The timer records the box's
  // title, modality and parent and rejects it, or closes any other modal widget so the run cannot
  // stall.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<CAboutDlg*>(modal)) {
      seenTitle = box->windowTitle();
      seenModal = box->isModal();
      seenParentless = box->parentWidget() == nullptr;
      box->reject();
    } else if (modal != nullptr) {
      modal->close();
    }
  });
  about->trigger();
  EXPECT_EQ(seenTitle, QStringLiteral("Reports Info"));
  EXPECT_TRUE(seenModal);
  EXPECT_TRUE(seenParentless);
}

}  // namespace
