// Widgets need a QApplication; without a display the offscreen platform serves.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/temp_dir.h"

namespace {

// User settings (the export folder, the place each report was left at) go
// to a folder of each test's own, never the user's: a place one test left
// behind must not move the next one's first page.
class PrivateUserSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_folder = std::make_unique<testsupport::TempDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_folder->path().string()));
  }
  void OnTestEnd(const ::testing::TestInfo&) override { m_folder.reset(); }

  std::unique_ptr<testsupport::TempDir> m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateUserSettings);
  return RUN_ALL_TESTS();
}
