// Runs the frame tests inside one QApplication on the offscreen platform,
// with a private per-user store.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// The offscreen platform reports every window feature it lacks; keep the test log readable.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The bar layout is written below XDG_CONFIG_HOME: never into the real home.
  testsupport::TempDir configHome;
  ::setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
  testsupport::TempDir runtimeDir;
  ::setenv("XDG_RUNTIME_DIR", runtimeDir.path().c_str(), 1);
  qInstallMessageHandler(QuietOffscreenNotes);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
