#pragma once
// Shared set-up of the frame tests: a language pack on disk that the frame reads,
// a frame with a plain view, and the per-user store cleared.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/main_frame.h"
#include "tests/support/temp_dir.h"

namespace frametest {

// The texts of the fixture pack, one per key the frame reads.
struct PackTexts {
  std::u16string caption = u"보고서 창 Fixture";
  std::u16string fileTitle = u"Fixture File";
  std::u16string helpTitle = u"Fixture Help";
  std::u16string exitItem = u"Fixture Exit Item";
  std::u16string aboutItem = u"Fixture About Item";
  std::u16string idle = u"Fixture idle\\nsecond line";  // escaped line break, as in the file
  std::u16string aboutPrompt = u"Fixture About prompt";
  std::u16string exitPrompt = u"Fixture Exit prompt";
  std::u16string customize = u"Fixture Customize";
};

// Writes `texts` as an INI language pack, UTF-16 LE with a BOM.
void WritePack(const std::filesystem::path& file, const PackTexts& texts);

// Points the frames' text lookup at `file` (which need not exist).
void UseLanguagePack(const std::filesystem::path& file);

// What the application hands a frame: texts read from the pack of
// UseLanguagePack at every call, as the application reads them; no command
// is handled.
FrameServices PackServices();

// Removes the stored workspace layout.
void ClearWorkspace();
std::filesystem::path WorkspaceFile();

// A view whose content the tests can recognise.
QWidget* MakePlainView(QWidget* parent);

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and loads a frame over a plain view; fails the test when loading fails.
  std::unique_ptr<CMainFrame> LoadedFrame();

  testsupport::TempDir m_dir;
  std::filesystem::path m_pack;
};

QString Q(const std::u16string& text);

}  // namespace frametest
