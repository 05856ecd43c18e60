// Runs the start-up tests inside one QApplication on the offscreen platform,
// with a private per-user store.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testsupport::TempDir configHome;
  ::setenv("XDG_CONFIG_HOME", configHome.path().c_str(), 1);
  testsupport::TempDir runtimeDir;
  ::setenv("XDG_RUNTIME_DIR", runtimeDir.path().c_str(), 1);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
