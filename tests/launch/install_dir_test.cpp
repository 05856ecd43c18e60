// The installation directory as start-up reads it from the console's key:
// the same table on both platforms, through the real registry on Windows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "launch/language_settings.h"
#include "launch/launch_sequence.h"
#include "launch/registry_value_reader.h"
#include "platform/module_path.h"
#include "platform/utf.h"
#include "tests/support/console_key.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::StoreOutcome;
using testsupport::Utf16LeBytes;

// Encodes the text as UTF-16LE and adds two zero bytes, one UTF-16 terminator. So u"C:\\Console",
// 10 units, becomes 22 bytes, matching the Text case's size.
std::string Terminated(std::u16string_view text) { return Utf16LeBytes(text) + std::string(2, '\0'); }

// One stored-value case: what goes under the console key, and what must come back. That is whether
// the key opens, the read outcome, the size in bytes and the text. Defaults describe an open key
// and an Ok read of zero bytes with empty text.
struct StoredValue {
  const char* name;
  bool keyExists = true;
  std::optional<std::string> bytes;  // InstDir's bytes; none: no such value
  bool open = true;
  StoreOutcome outcome = StoreOutcome::Ok;
  uint32_t size = 0;
  std::u16string text{};
};

// gtest prints a failing case by its name alone.
void PrintTo(const StoredValue& c, std::ostream* os) { *os << c.name; }

class InstallDirValue : public ::testing::TestWithParam<StoredValue> {
 protected:
  // With bytes, they are written raw as InstDir. Without bytes but with a key, only an unrelated
  // value "Other" is written, so InstDir is absent. With neither, nothing is written.
  void Store(const StoredValue& c) {
    if (c.bytes) {
      m_key.SetValueBytes(u"InstDir", *c.bytes);
    } else if (c.keyExists) {
      m_key.SetText(u"Other", u"x");
    }
  }
  testsupport::ConsoleKey m_key;
};

// Sizes in bytes: Length259 is 259 units plus a terminator, 520 bytes, and accepted. Length260 is
// 522 bytes and TooLarge. FullWithoutTerminator is 520 bytes, its text cut to 259 units.
// TerminatorInside is 9 units plus a terminator, 20 bytes, its text stopping at the embedded NUL.
const StoredValue kStoredValues[] = {
    {.name = "Text", .bytes = Terminated(u"C:\\Console"), .size = 22, .text = u"C:\\Console"},
    {.name = "NonAsciiText", .bytes = Terminated(u"D:\\콘솔"), .size = 12, .text = u"D:\\콘솔"},
    {.name = "EmptyText", .bytes = Terminated(u""), .size = 2},
    {.name = "ZeroBytes", .bytes = std::string(), .size = 0},
    {.name = "Length259", .bytes = Terminated(std::u16string(259, u'a')), .size = 520,
     .text = std::u16string(259, u'a')},
    {.name = "Length260", .bytes = Terminated(std::u16string(260, u'a')),
     .outcome = StoreOutcome::TooLarge, .size = 522},
    {.name = "FullWithoutTerminator", .bytes = Utf16LeBytes(std::u16string(260, u'A')), .size = 520,
     .text = std::u16string(259, u'A')},
    {.name = "Length259WithoutTerminator", .bytes = Utf16LeBytes(std::u16string(259, u'A')),
     .size = 518, .text = std::u16string(259, u'A')},
    {.name = "ShortWithoutTerminator", .bytes = Utf16LeBytes(u"C:\\x"), .size = 8, .text = u"C:\\x"},
    {.name = "TerminatorInside", .bytes = Terminated(std::u16string(u"C:\\a\0junk", 9)), .size = 20,
     .text = u"C:\\a"},
    {.name = "ValueMissing", .bytes = std::nullopt, .outcome = StoreOutcome::NotFound},
    {.name = "KeyMissing", .keyExists = false, .bytes = std::nullopt, .open = false, .outcome = StoreOutcome::Failed},
};

TEST_P(InstallDirValue, ReaderGivesOutcomeSizeAndBoundedText) {
  const StoredValue& c = GetParam();
  Store(c);
  launch::RegistryValueReader reader;
  EXPECT_EQ(reader.IsOpen(), c.open);
  // A key that does not open gives NotFound here, while the read itself then gives Failed, as in
  // KeyMissing.
  EXPECT_EQ(reader.OpenOutcome(), c.open ? StoreOutcome::Ok : StoreOutcome::NotFound);
  EXPECT_EQ(reader.ReadInstDir(), c.outcome);
  EXPECT_EQ(reader.DataSize(), c.size);
  EXPECT_EQ(reader.ValueText(), c.text);
}

TEST_P(InstallDirValue, StartUpTakesOnlyANonEmptyValue) {
  const StoredValue& c = GetParam();
  Store(c);
  launch::LaunchConfiguration config;
  const launch::LaunchOutcome outcome = launch::ConfigureLaunch(config, u"/reports12");
  // Only an Ok read with a nonzero size is accepted. So EmptyText, 2 bytes of terminator, is
  // accepted with an empty directory, while ZeroBytes is refused.
  const bool accepted = c.outcome == StoreOutcome::Ok && c.size > 0;
  EXPECT_EQ(outcome.kind, accepted ? launch::LaunchOutcome::Kind::Ready
                                   : launch::LaunchOutcome::Kind::NoInstallDirectory);
  EXPECT_EQ(outcome.readOutcome, c.outcome);
  EXPECT_EQ(config.m_strInstallDir, accepted ? c.text : u"");
  if (accepted) {
    EXPECT_EQ(config.m_strReportName, u"TVR_Virus_Group.ozr");
  }
}

TEST_P(InstallDirValue, LanguageSettingsFallBackToTheExecutablesDirectory) {
  const StoredValue& c = GetParam();
  Store(c);
  launch::LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  std::u16string directory = c.text;
  // When the read is not Ok, the expected directory is the executable's own, up to and including
  // its last backslash.
  if (c.outcome != StoreOutcome::Ok) {
    const std::u16string exe = platform::ModuleFileName();
    directory = exe.substr(0, exe.rfind(u'\\') + 1);
  }
  // A backslash is inserted only when the directory does not end in one. An empty directory, as
  // EmptyText gives, yields "\Console.eng".
  const std::u16string pack = directory.empty() || directory.back() != u'\\'
                                  ? directory + u"\\Console.eng"
                                  : directory + u"Console.eng";
  // A pack path longer than 259 units is dropped entirely. For example, Length259 gives 259 + 12 =
  // 271 units, so the expected pack is empty.
  EXPECT_EQ(config.m_strLanguagePack, pack.size() <= 259 ? pack : u"");
  EXPECT_FALSE(config.m_bKorean);
}

INSTANTIATE_TEST_SUITE_P(Values, InstallDirValue, ::testing::ValuesIn(kStoredValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallDir, KoreanConsoleIniInTheStoredDirectory) {
  testsupport::TempDir dir;
  dir.WriteFile("console/Console.ini", "[Language]\r\ndefault=Korean\r\n");
  std::u16string install = (dir.path() / "console").u16string();
  // Slashes become backslashes, so the stored path has the form that the expected strings below
  // are built from.
  for (char16_t& c : install) {
    if (c == u'/') c = u'\\';
  }
  testsupport::ConsoleKey key;
  key.SetText(u"InstDir", install);
  launch::LaunchConfiguration config;
  // Console.ini's default=Korean in the stored directory sets Korean, hence the .kor pack and the
  // KO report root.
  ASSERT_EQ(launch::ConfigureLaunch(config, u"/reports12").kind, launch::LaunchOutcome::Kind::Ready);
  EXPECT_TRUE(config.m_bKorean);
  EXPECT_EQ(config.m_strLanguagePack, install + u"\\Console.kor");
  EXPECT_EQ(config.m_strReportRoot, install + u"\\Norvasta_Report\\KO");
  EXPECT_EQ(config.m_strDataFile, install + u"\\Norvasta_Report\\TVR_Virus_Group.txt");
}

}  // namespace
