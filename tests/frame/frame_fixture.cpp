/*
 * Prepares what the frame tests share. It writes an INI language pack as UTF-16 LE and points a
 * process-wide path at it. It also builds FrameServices whose text lookup reads that path again at
 * every call, so a pack rewritten in the middle of a test shows at the next lookup. SetUp writes
 * the default pack into the test's temporary folder and clears the stored workspace layout.
 * TearDown closes modal windows still open and clears the layout again. LoadedFrame loads a frame
 * over a plain view that holds a label the tests look for.
 */
#include "tests/frame/frame_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include "launch/fixed_text.h"
#include "launch/language_pack.h"

namespace frametest {

namespace {
// A function-local static shared by every lookup that PackServices makes, so UseLanguagePack also
// redirects frames that are already loaded.
std::u16string& CurrentPack() {
  static std::u16string pack;
  return pack;
}
}  // namespace

void WritePack(const std::filesystem::path& file, const PackTexts& t) {
  // The texts go in verbatim, so the idle text's escaped "\n" reaches the file as a backslash and
  // an n. The frame's lookup must turn that into the line feed.
  const std::u16string text = u"[REPORTS]\r\nIDS_REPORTS_001=" + t.caption + u"\r\nIDS_REPORTS_003=" + t.exitItem +
                              u"\r\nIDS_REPORTS_005=" + t.aboutItem + u"\r\nAFX_IDS_IDLEMESSAGE=" + t.idle +
                              u"\r\nID_APP_ABOUT=" + t.aboutPrompt + u"\r\nID_APP_EXIT=" + t.exitPrompt +
                              u"\r\nIDS_TOOLBAR_CUSTOMIZE=" + t.customize + u"\r\n\r\n[TVMRPT]\r\nIDS_TVMRPT_361=" +
                              t.fileTitle + u"\r\nIDS_TVMRPT_363=" + t.helpTitle + u"\r\n";
  // Creates the folder first, so a pack can be written under a subfolder that does not exist yet.
  std::filesystem::create_directories(file.parent_path());
  const std::string bytes = testsupport::Utf16LeWithBom(text);
  FILE* out = std::fopen(file.c_str(), "wb");
  // ASSERT_NE in a void helper returns only from WritePack. The calling test carries on with the
  // failure recorded.
  ASSERT_NE(out, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

void UseLanguagePack(const std::filesystem::path& file) { CurrentPack() = file.u16string(); }

FrameServices PackServices() {
  FrameServices services;
  // Each request copies the current pack path into a fixed buffer and asks LookupText anew. A
  // later UseLanguagePack or a rewritten file therefore shows at the next request.
  services.lookupText = [](const char16_t* section, const char16_t* key) {
    launch::FixedText pack{};
    launch::CopyBounded(pack, CurrentPack());
    launch::FixedText buffer{};
    launch::LookupText(buffer, section, key, pack.data());
    return QString::fromStdU16String(std::u16string(launch::TextOf(buffer)));
  };
  // Refuses every command id, so no command counts as handled unless a test installs its own
  // router.
  services.routeCommand = [](int) { return false; };
  return services;
}

void ClearWorkspace() {
  // ClearWorkspace and WorkspaceFile open the same per-user INI store, so WorkspaceFile names the
  // file whose group ClearWorkspace removes. sync writes the removal out at once.
  QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvasta"), QStringLiteral("Report"));
  store.remove(QStringLiteral("Norvasta Reports"));
  store.sync();
}

std::filesystem::path WorkspaceFile() {
  QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvasta"), QStringLiteral("Report"));
  return std::filesystem::path(store.fileName().toStdString());
}

QWidget* MakePlainView(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("PlainView"));
  view->setAutoFillBackground(true);
  view->setFocusPolicy(Qt::StrongFocus);
  auto* report = new QLabel(QStringLiteral("Report page 1"), view);
  report->setObjectName(QStringLiteral("ReportContent"));
  auto* layout = new QVBoxLayout(view);
  layout->addWidget(report);
  return view;
}

void FrameTest::SetUp() {
  m_pack = m_dir.path() / "Console.kor";
  WritePack(m_pack, PackTexts{});
  UseLanguagePack(m_pack);
  ClearWorkspace();
}

void FrameTest::TearDown() {
  // Closes dialogs a test left open, such as one opened by a command, so they do not outlive the
  // test's frame.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isModal()) window->close();
  }
  ClearWorkspace();
}

std::unique_ptr<CMainFrame> FrameTest::LoadedFrame() {
  auto frame = std::make_unique<CMainFrame>(PackServices());
  CCreateContext context;
  context.createView = [](QWidget* parent) { return MakePlainView(parent); };
  // EXPECT rather than ASSERT, so the frame is still returned and the caller goes on with the
  // failure recorded.
  EXPECT_TRUE(frame->LoadFrame(128, context));
  frame->resize(640, 420);
  return frame;
}

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace frametest
