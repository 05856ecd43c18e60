// The main() of every test program that needs Qt's windows, fonts or
// painting: one QApplication on the offscreen platform when no other is
// asked for, and a user of its own. The per-user folders are private to the
// run, and each test starts with an empty per-user store (QSettings), found
// below XDG_CONFIG_HOME as on a desktop: a place, a bar layout or an export
// folder one test left behind must not change the next one.
#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/temp_dir.h"

namespace {

class PrivateUserStore : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_folder = std::make_unique<testsupport::TempDir>();
    ::setenv("XDG_CONFIG_HOME", m_folder->path().c_str(), 1);
    // QSettings reads XDG_CONFIG_HOME once per process; tell it again.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_folder->path().string()));
  }
  void OnTestEnd(const ::testing::TestInfo&) override { m_folder.reset(); }

  std::unique_ptr<testsupport::TempDir> m_folder;
};

// The offscreen platform reports every window feature it lacks; keep the test log readable.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never the real home: configuration, data, cache and the runtime folder.
  const testsupport::TempDir user;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const auto folder = user.path() / name;
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ::setenv(name, folder.c_str(), 1);
  }
  qInstallMessageHandler(QuietOffscreenNotes);
  QApplication application(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateUserStore);
  return RUN_ALL_TESTS();
}
