/*
 * Tests how the launch code finds the installation directory and the language pack, and how the
 * registry value reader reports each store it meets. Every test builds a MachineStoreFixture,
 * which writes registry.ini in a temporary directory and points XDG_CONFIG_DIRS at it until the
 * fixture is destroyed. The test then runs ReadLanguageSettings, ConfigureLaunch or a
 * RegistryValueReader against that store and checks the fields or outcomes. The fixture must be
 * built before the code under test runs, because the store is found through the environment
 * variable it sets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "launch/language_settings.h"
#include "launch/launch_sequence.h"
#include "launch/registry_value_reader.h"
#include "platform/module_path.h"
#include "platform/utf.h"
#include "tests/launch/machine_store_fixture.h"

namespace {

using launch::LaunchConfiguration;

// Fixture paths are UTF-8 and the configuration fields are UTF-16, so expected values are
// converted before they are compared.
std::u16string U16(const std::string& s) { return platform::Utf8ToUtf16(s); }

// Returns the executable's folder with its trailing backslash kept, so a file name can be appended
// directly. If the path has no backslash, rfind gives npos, npos + 1 wraps to 0, and the result is
// empty; the fallback test asserts against that case.
std::u16string ExecutableDirectory() {
  const std::u16string exe = platform::ModuleFileName();
  return exe.substr(0, exe.rfind(u'\\') + 1);
}

// One line placed under [Language] in Console.ini, and whether that line must select Korean.
struct IniLineCase {
  std::string iniLine;
  bool korean;
};

// gtest prints this instead of raw bytes when naming a failing case.
void PrintTo(const IniLineCase& c, std::ostream* out) { *out << c.iniLine; }

class LanguageFromConsoleIni : public ::testing::TestWithParam<IniLineCase> {};

TEST_P(LanguageFromConsoleIni, PicksTheLanguagePack) {
  const IniLineCase& c = GetParam();
  testsupport::MachineStoreFixture store;
  store.WriteInstDir(store.InstallDir());
  // The ini file goes into the same console folder that the store names as InstDir, so
  // ReadLanguageSettings can only find it through the stored directory.
  store.dir().WriteFile("console/Console.ini", "[Language]\r\n" + c.iniLine + "\r\n");
  LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  EXPECT_EQ(config.m_bKorean, c.korean);
  // The pack is always the install directory plus a backslash and Console.kor or Console.eng,
  // whichever language was chosen.
  EXPECT_EQ(config.m_strLanguagePack, U16(store.InstallDir()) + (c.korean ? u"\\Console.kor" : u"\\Console.eng"));
}

// Together these cases require that the value is matched without regard to case, that blanks
// around the key and value and surrounding quotes are ignored, and that the word is exactly Korean
// (Korea and Koreans fail). They also require that only the key default counts, and that an empty
// value or a non-ASCII word means English.
INSTANTIATE_TEST_SUITE_P(Lines, LanguageFromConsoleIni,
                         ::testing::Values(IniLineCase{"default=Korean", true}, IniLineCase{"default=korean", true},
                                           IniLineCase{"default=KOREAN", true}, IniLineCase{"default = Korean ", true},
                                           IniLineCase{"default=\"Korean\"", true},
                                           IniLineCase{"default=English", false}, IniLineCase{"default=Korea", false},
                                           IniLineCase{"default=Koreans", false}, IniLineCase{"default=", false},
                                           IniLineCase{"default=한국어", false}, IniLineCase{"other=Korean", false}));

struct StoredDirectoryCase {
  std::string instDir;
  std::u16string languagePack;
};

void PrintTo(const StoredDirectoryCase& c, std::ostream* out) { *out << c.instDir; }

class LanguagePackBesideStoredDirectory : public ::testing::TestWithParam<StoredDirectoryCase> {};

TEST_P(LanguagePackBesideStoredDirectory, UsesTheStoredDirectoryAsItIs) {
  const StoredDirectoryCase& c = GetParam();
  testsupport::MachineStoreFixture store;
  store.WriteInstDir(c.instDir);
  LaunchConfiguration config;
  // The flag is set to true first, so the expectation below proves that ReadLanguageSettings
  // clears it when there is no Console.ini.
  config.m_bKorean = true;
  launch::ReadLanguageSettings(config);
  EXPECT_FALSE(config.m_bKorean) << "no Console.ini means English";
  EXPECT_EQ(config.m_strLanguagePack, c.languagePack);
}

// The stored text is used as it stands. A trailing backslash is not doubled, an empty directory
// gives "\Console.eng", and %ProgramFiles% is not expanded.
INSTANTIATE_TEST_SUITE_P(
    Directories, LanguagePackBesideStoredDirectory,
    ::testing::Values(StoredDirectoryCase{"C:\\Apps\\Console", u"C:\\Apps\\Console\\Console.eng"},
                      StoredDirectoryCase{"C:\\Apps\\Console\\", u"C:\\Apps\\Console\\Console.eng"},
                      StoredDirectoryCase{"", u"\\Console.eng"},
                      StoredDirectoryCase{"%ProgramFiles%\\Console", u"%ProgramFiles%\\Console\\Console.eng"}));

// A store that gives no installation directory, by name.
struct NamedStoreCase {
  // Also becomes the test's name through CaseName, so it must stay a valid gtest name: letters,
  // digits and underscores.
  const char* name;
  std::string store;  // empty: no store at all
};

void PrintTo(const NamedStoreCase& c, std::ostream* out) { *out << c.name; }

std::string CaseName(const ::testing::TestParamInfo<NamedStoreCase>& info) { return info.param.name; }

class LanguagePackWithoutStoredDirectory : public ::testing::TestWithParam<NamedStoreCase> {};

TEST_P(LanguagePackWithoutStoredDirectory, FallsBackToTheExecutablesDirectory) {
  const NamedStoreCase& c = GetParam();
  const std::u16string exeDir = ExecutableDirectory();
  ASSERT_FALSE(exeDir.empty());
  testsupport::MachineStoreFixture store;
  // An empty store string means no registry.ini is written at all, which differs from writing an
  // empty file.
  if (!c.store.empty()) store.WriteStore(c.store);
  LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  EXPECT_FALSE(config.m_bKorean);
  // exeDir already ends in a backslash, so the file name is appended without one.
  EXPECT_EQ(config.m_strLanguagePack, exeDir + u"Console.eng");
}

// Each store yields no usable InstDir. The 260-character value is one more than the reader accepts
// (see Of260Characters below). The garbage bytes are built with an explicit length of 10, so the
// leading NUL byte and the rest are kept rather than cutting the string off.
INSTANTIATE_TEST_SUITE_P(Stores, LanguagePackWithoutStoredDirectory,
                         ::testing::Values(NamedStoreCase{"NoStore", ""},
                                           NamedStoreCase{"NoKey", "[Software\\Other]\nInstDir=C:\\x\n"},
                                           NamedStoreCase{"NoValue", "[Software\\Norvasta\\Console]\nOther=C:\\x\n"},
                                           NamedStoreCase{"Characters260", "[Software\\Norvasta\\Console]\nInstDir=" +
                                                                               std::string(260, 'c') + "\n"},
                                           NamedStoreCase{"Garbage", std::string("\x00\xff\xfe[\x01\x02]=\n\n", 10)}),
                         CaseName);

TEST(ReadLanguageSettings, AcceptsA259CharacterDirectory) {
  testsupport::MachineStoreFixture store;
  // Joined with a backslash and Console.eng, this gives 259 + 1 + 11 = 271 characters.
  const std::string dir = "C:\\" + std::string(256, 'd');  // 259 characters, 520 bytes stored
  store.WriteInstDir(dir);
  LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  // Directory and file name together exceed the field: no path rather than a wrong one.
  EXPECT_TRUE(config.m_strLanguagePack.empty());
  EXPECT_FALSE(config.m_bKorean);
}

// open is whether the console key opened, outcome is the result of ReadInstDir, size is DataSize
// in bytes, and text is the value that was read.
struct RegistryCase {
  const char* name;
  std::string store;
  bool open;
  platform::StoreOutcome outcome;
  uint32_t size;
  std::u16string text;
};

void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class RegistryValueReaderCases : public ::testing::TestWithParam<RegistryCase> {};

// The reader opens the store when it is constructed, so IsOpen and OpenOutcome are checked before
// anything is read. A key that cannot be opened must report NotFound.
TEST_P(RegistryValueReaderCases, ReportsOutcomesAndSizes) {
  const RegistryCase& c = GetParam();
  testsupport::MachineStoreFixture store;
  store.WriteStore(c.store);
  launch::RegistryValueReader reader;
  EXPECT_EQ(reader.IsOpen(), c.open);
  EXPECT_EQ(reader.OpenOutcome(), c.open ? platform::StoreOutcome::Ok : platform::StoreOutcome::NotFound);
  EXPECT_EQ(reader.ReadInstDir(), c.outcome);
  EXPECT_EQ(reader.DataSize(), c.size);
  EXPECT_EQ(reader.ValueText(), c.text);
}

// Each "4100" is one UTF-16 little-endian 'A'. 260 of them make 520 bytes with no terminating
// zero.
std::string Hex260CapitalAs() {
  std::string hex;
  for (int i = 0; i < 260; ++i) hex += "4100";
  return hex;
}

using Outcome = platform::StoreOutcome;

// Sizes count UTF-16 bytes including the terminator. "C:\Console" is (10 + 1) × 2 = 22, "D:\콘솔" is
// (4 + 1) × 2 = 12, and "A" is 4. A hex value of zero bytes gives size 0 and Ok. 259 characters
// (520 bytes) is the largest accepted; 260 (522) gives TooLarge with no text. A section that holds
// only a subkey still opens the key, and section names are matched without regard to case or
// surrounding blanks.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistryValueReaderCases,
    ::testing::Values(
        RegistryCase{"Text", "[Software\\Norvasta\\Console]\nInstDir=C:\\Console\n", true, Outcome::Ok, 22,
                     u"C:\\Console"},
        RegistryCase{"EmptyText", "[Software\\Norvasta\\Console]\nInstDir=\n", true, Outcome::Ok, 2, u""},
        RegistryCase{"ZeroBytes", "[Software\\Norvasta\\Console]\nInstDir:hex=\n", true, Outcome::Ok, 0, u""},
        RegistryCase{"Of259Characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(259, 'a') + "\n", true,
                     Outcome::Ok, 520, std::u16string(259, u'a')},
        RegistryCase{"Of260Characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(260, 'a') + "\n", true,
                     Outcome::TooLarge, 522, u""},
        RegistryCase{"Of520BytesWithoutTerminator",
                     "[Software\\Norvasta\\Console]\nInstDir:hex=" + Hex260CapitalAs() + "\n", true, Outcome::Ok, 520,
                     std::u16string(259, u'A')},
        RegistryCase{"ValueMissing", "[Software\\Norvasta\\Console]\nOther=x\n", true, Outcome::NotFound, 0, u""},
        RegistryCase{"KeyMissing", "[Software\\Norvasta]\nInstDir=x\n", false, Outcome::Failed, 0, u""},
        RegistryCase{"SubkeyOnly", "[Software\\Norvasta\\Console\\Sub]\nInstDir=x\n", true, Outcome::NotFound, 0, u""},
        RegistryCase{"CaseAndBlanks", "[ software\\NORVASTA\\console ]\n  instdir = D:\\콘솔  \n", true, Outcome::Ok,
                     12, u"D:\\콘솔"},
        RegistryCase{"FirstDuplicateWins", "[Software\\Norvasta\\Console]\nInstDir=A\nInstDir=B\n", true, Outcome::Ok,
                     4, u"A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryValueReader, AnswersAccessDeniedForAStoreThatCannotBeRead) {
  testsupport::MachineStoreFixture store;
  // A directory at the store's file path makes the file unreadable. Opening then reports
  // AccessDenied, and a read on the unopened reader reports Failed.
  std::filesystem::create_directories(store.dir().path() / "xdg/Norvasta/registry.ini");
  launch::RegistryValueReader reader;
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.OpenOutcome(), platform::StoreOutcome::AccessDenied);
  EXPECT_EQ(reader.ReadInstDir(), platform::StoreOutcome::Failed);
}

class LaunchWithoutStoredDirectory : public ::testing::TestWithParam<NamedStoreCase> {};

TEST_P(LaunchWithoutStoredDirectory, Declines) {
  const NamedStoreCase& c = GetParam();
  testsupport::MachineStoreFixture store;
  if (!c.store.empty()) store.WriteStore(c.store);
  LaunchConfiguration config;
  // With no usable directory, ConfigureLaunch stops before any report path is built, so the report
  // root stays empty even though the selector is valid.
  EXPECT_EQ(launch::ConfigureLaunch(config, u"/reports12").kind, launch::LaunchOutcome::Kind::NoInstallDirectory);
  EXPECT_TRUE(config.m_strReportRoot.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, LaunchWithoutStoredDirectory,
                         ::testing::Values(NamedStoreCase{"NoStore", ""},
                                           NamedStoreCase{"ValueMissing", "[Software\\Norvasta\\Console]\n"},
                                           NamedStoreCase{"ZeroBytes", "[Software\\Norvasta\\Console]\nInstDir:hex=\n"},
                                           NamedStoreCase{"TooLong", "[Software\\Norvasta\\Console]\nInstDir=" +
                                                                         std::string(300, 'x') + "\n"}),
                         CaseName);

// A single call fills the install directory, the language and its pack, and the report root, name
// and data file. Korean selects the KO folder, and /reports12 selects TVR_Virus_Group.
TEST(ConfigureLaunch, ComposesTheWholeConfigurationInStartUpOrder) {
  testsupport::MachineStoreFixture store;
  store.WriteInstDir(store.InstallDir());
  store.dir().WriteFile("console/Console.ini", "[Language]\ndefault=Korean\n");
  LaunchConfiguration config;
  ASSERT_EQ(launch::ConfigureLaunch(config, u"/reports12").kind, launch::LaunchOutcome::Kind::Ready);
  const std::u16string dir = U16(store.InstallDir());
  EXPECT_EQ(config.m_strInstallDir, dir);
  EXPECT_TRUE(config.m_bKorean);
  EXPECT_EQ(config.m_strLanguagePack, dir + u"\\Console.kor");
  EXPECT_EQ(config.m_strReportRoot, dir + u"\\Norvasta_Report\\KO");
  EXPECT_EQ(config.m_strReportName, u"TVR_Virus_Group.ozr");
  EXPECT_EQ(config.m_strDataFile, dir + u"\\Norvasta_Report\\TVR_Virus_Group.txt");

  // Same store, but this selector is refused, so the outcome comes from selector checking and not
  // from the store.
  LaunchConfiguration refused;
  EXPECT_EQ(launch::ConfigureLaunch(refused, u"/console0").kind,
            launch::LaunchOutcome::Kind::SelectorRefused);
}

}  // namespace
