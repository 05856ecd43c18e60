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

std::u16string U16(const std::string& s) { return platform::Utf8ToUtf16(s); }

std::u16string ExecutableDirectory() {
  const std::u16string exe = platform::ModuleFileName();
  return exe.substr(0, exe.rfind(u'\\') + 1);
}

TEST(ReadLanguageSettings, PicksTheLanguagePackFromConsoleIni) {
  const struct {
    std::string iniLine;
    bool korean;
  } cases[] = {
      {"default=Korean", true}, {"default=korean", true}, {"default=KOREAN", true},
      {"default = Korean ", true}, {"default=\"Korean\"", true}, {"default=English", false},
      {"default=Korea", false},  {"default=Koreans", false}, {"default=", false},
      {"default=한국어", false}, {"other=Korean", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iniLine);
    testsupport::MachineStoreFixture store;
    store.WriteInstDir(store.InstallDir());
    store.dir().WriteFile("console/Console.ini", "[Language]\r\n" + c.iniLine + "\r\n");
    LaunchConfiguration config;
    launch::ReadLanguageSettings(config);
    EXPECT_EQ(config.m_bKorean, c.korean);
    EXPECT_EQ(config.m_strLanguagePack,
              U16(store.InstallDir()) + (c.korean ? u"\\Console.kor" : u"\\Console.eng"));
  }
}

TEST(ReadLanguageSettings, UsesTheStoredDirectoryAsItIs) {
  const struct {
    std::string instDir;
    std::u16string languagePack;
  } cases[] = {
      {"C:\\Apps\\Console", u"C:\\Apps\\Console\\Console.eng"},
      {"C:\\Apps\\Console\\", u"C:\\Apps\\Console\\Console.eng"},
      {"", u"\\Console.eng"},
      {"%ProgramFiles%\\Console", u"%ProgramFiles%\\Console\\Console.eng"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instDir);
    testsupport::MachineStoreFixture store;
    store.WriteInstDir(c.instDir);
    LaunchConfiguration config;
    config.m_bKorean = true;
    launch::ReadLanguageSettings(config);
    EXPECT_FALSE(config.m_bKorean) << "no Console.ini means English";
    EXPECT_EQ(config.m_strLanguagePack, c.languagePack);
  }
}

TEST(ReadLanguageSettings, FallsBackToTheExecutablesDirectory) {
  const std::u16string exeDir = ExecutableDirectory();
  ASSERT_FALSE(exeDir.empty());
  const struct {
    const char* name;
    std::string store;  // empty: no store at all
  } cases[] = {
      {"no store", ""},
      {"no key", "[Software\\Other]\nInstDir=C:\\x\n"},
      {"no value", "[Software\\Norvasta\\Console]\nOther=C:\\x\n"},
      {"260 characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(260, 'c') + "\n"},
      {"garbage", std::string("\x00\xff\xfe[\x01\x02]=\n\n", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MachineStoreFixture store;
    if (!c.store.empty()) store.WriteStore(c.store);
    LaunchConfiguration config;
    launch::ReadLanguageSettings(config);
    EXPECT_FALSE(config.m_bKorean);
    EXPECT_EQ(config.m_strLanguagePack, exeDir + u"Console.eng");
  }
}

TEST(ReadLanguageSettings, AcceptsA259CharacterDirectory) {
  testsupport::MachineStoreFixture store;
  const std::string dir = "C:\\" + std::string(256, 'd');  // 259 characters, 520 bytes stored
  store.WriteInstDir(dir);
  LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  // Directory and file name together exceed the field: no path rather than a wrong one.
  EXPECT_TRUE(config.m_strLanguagePack.empty());
  EXPECT_FALSE(config.m_bKorean);
}

TEST(RegistryValueReader, ReportsOutcomesAndSizes) {
  using Outcome = platform::StoreOutcome;
  const struct {
    const char* name;
    std::string store;
    bool open;
    platform::StoreOutcome outcome;
    uint32_t size;
    std::u16string text;
  } cases[] = {
      {"text", "[Software\\Norvasta\\Console]\nInstDir=C:\\Console\n", true, Outcome::Ok, 22, u"C:\\Console"},
      {"empty text", "[Software\\Norvasta\\Console]\nInstDir=\n", true, Outcome::Ok, 2, u""},
      {"zero bytes", "[Software\\Norvasta\\Console]\nInstDir:hex=\n", true, Outcome::Ok, 0, u""},
      {"259 characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(259, 'a') + "\n", true,
       Outcome::Ok, 520, std::u16string(259, u'a')},
      {"260 characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(260, 'a') + "\n", true,
       Outcome::TooLarge, 522, u""},
      {"520 bytes without terminator",
       "[Software\\Norvasta\\Console]\nInstDir:hex=" + [] {
         std::string hex;
         for (int i = 0; i < 260; ++i) hex += "4100";
         return hex;
       }() + "\n",
       true, Outcome::Ok, 520, std::u16string(259, u'A')},
      {"value missing", "[Software\\Norvasta\\Console]\nOther=x\n", true, Outcome::NotFound, 0, u""},
      {"key missing", "[Software\\Norvasta]\nInstDir=x\n", false, Outcome::Failed, 0, u""},
      {"subkey only", "[Software\\Norvasta\\Console\\Sub]\nInstDir=x\n", true, Outcome::NotFound, 0, u""},
      {"case and blanks", "[ software\\NORVASTA\\console ]\n  instdir = D:\\콘솔  \n", true, Outcome::Ok, 12,
       u"D:\\콘솔"},
      {"first duplicate wins", "[Software\\Norvasta\\Console]\nInstDir=A\nInstDir=B\n", true, Outcome::Ok, 4, u"A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MachineStoreFixture store;
    store.WriteStore(c.store);
    launch::RegistryValueReader reader;
    EXPECT_EQ(reader.IsOpen(), c.open);
    EXPECT_EQ(reader.OpenOutcome(), c.open ? Outcome::Ok : Outcome::NotFound);
    EXPECT_EQ(reader.ReadInstDir(), c.outcome);
    EXPECT_EQ(reader.DataSize(), c.size);
    EXPECT_EQ(reader.ValueText(), c.text);
  }
}

TEST(RegistryValueReader, AnswersAccessDeniedForAStoreThatCannotBeRead) {
  testsupport::MachineStoreFixture store;
  std::filesystem::create_directories(store.dir().path() / "xdg/Norvasta/registry.ini");
  launch::RegistryValueReader reader;
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.OpenOutcome(), platform::StoreOutcome::AccessDenied);
  EXPECT_EQ(reader.ReadInstDir(), platform::StoreOutcome::Failed);
}

TEST(ConfigureLaunch, DeclinesWithoutAnInstallationDirectory) {
  const struct {
    const char* name;
    std::string store;
  } cases[] = {
      {"no store", ""},
      {"value missing", "[Software\\Norvasta\\Console]\n"},
      {"zero bytes", "[Software\\Norvasta\\Console]\nInstDir:hex=\n"},
      {"too long", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(300, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MachineStoreFixture store;
    if (!c.store.empty()) store.WriteStore(c.store);
    LaunchConfiguration config;
    EXPECT_EQ(launch::ConfigureLaunch(config, u"/reports12").kind,
              launch::LaunchOutcome::Kind::NoInstallDirectory);
    EXPECT_TRUE(config.m_strReportRoot.empty());
  }
}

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

  LaunchConfiguration refused;
  EXPECT_EQ(launch::ConfigureLaunch(refused, u"/console0").kind,
            launch::LaunchOutcome::Kind::SelectorRefused);
}

}  // namespace
