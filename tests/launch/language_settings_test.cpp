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
using launch::TextOf;

std::u16string U16(const std::string& s) { return platform::Utf8ToUtf16(s); }

std::u16string ExecutableDirectory() {
  const std::u16string exe = platform::ModuleFileName();
  return exe.substr(0, exe.rfind(u'\\') + 1);
}

TEST(ReadLanguageSettings, PicksTheLanguagePackFromConsoleIni) {
  const struct {
    std::string iniLine;
    int32_t korean;
  } cases[] = {
      {"default=Korean", 1}, {"default=korean", 1}, {"default=KOREAN", 1},
      {"default = Korean ", 1}, {"default=\"Korean\"", 1}, {"default=English", 0},
      {"default=Korea", 0},  {"default=Koreans", 0}, {"default=", 0},
      {"default=한국어", 0}, {"other=Korean", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iniLine);
    testsupport::MachineStoreFixture store;
    store.WriteInstDir(store.InstallDir());
    store.dir().WriteFile("console/Console.ini", "[Language]\r\n" + c.iniLine + "\r\n");
    LaunchConfiguration config;
    launch::ReadLanguageSettings(config);
    EXPECT_EQ(config.m_bKorean, c.korean);
    EXPECT_EQ(TextOf(config.m_szLanguagePack),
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
    config.m_bKorean = 1;
    launch::ReadLanguageSettings(config);
    EXPECT_EQ(config.m_bKorean, 0) << "no Console.ini means English";
    EXPECT_EQ(TextOf(config.m_szLanguagePack), c.languagePack);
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
    EXPECT_EQ(config.m_bKorean, 0);
    EXPECT_EQ(TextOf(config.m_szLanguagePack), exeDir + u"Console.eng");
  }
}

TEST(ReadLanguageSettings, AcceptsA259CharacterDirectory) {
  testsupport::MachineStoreFixture store;
  const std::string dir = "C:\\" + std::string(256, 'd');  // 259 characters, 520 bytes stored
  store.WriteInstDir(dir);
  LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  // Directory and file name together exceed the field: no path rather than a wrong one.
  EXPECT_TRUE(TextOf(config.m_szLanguagePack).empty());
  EXPECT_EQ(config.m_bKorean, 0);
}

TEST(RegistryValueReader, ReportsWindowsStatusesAndSizes) {
  const struct {
    const char* name;
    std::string store;
    bool open;
    int32_t status;
    uint32_t size;
    std::u16string text;
  } cases[] = {
      {"text", "[Software\\Norvasta\\Console]\nInstDir=C:\\Console\n", true, 0, 22, u"C:\\Console"},
      {"empty text", "[Software\\Norvasta\\Console]\nInstDir=\n", true, 0, 2, u""},
      {"zero bytes", "[Software\\Norvasta\\Console]\nInstDir:hex=\n", true, 0, 0, u""},
      {"259 characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(259, 'a') + "\n", true,
       0, 520, std::u16string(259, u'a')},
      {"260 characters", "[Software\\Norvasta\\Console]\nInstDir=" + std::string(260, 'a') + "\n", true,
       234, 522, u""},
      {"520 bytes without terminator",
       "[Software\\Norvasta\\Console]\nInstDir:hex=" + [] {
         std::string hex;
         for (int i = 0; i < 260; ++i) hex += "4100";
         return hex;
       }() + "\n",
       true, 0, 520, std::u16string(259, u'A')},
      {"value missing", "[Software\\Norvasta\\Console]\nOther=x\n", true, 2, 520, u""},
      {"key missing", "[Software\\Norvasta]\nInstDir=x\n", false, 6, 520, u""},
      {"subkey only", "[Software\\Norvasta\\Console\\Sub]\nInstDir=x\n", true, 2, 520, u""},
      {"case and blanks", "[ software\\NORVASTA\\console ]\n  instdir = D:\\콘솔  \n", true, 0, 12,
       u"D:\\콘솔"},
      {"first duplicate wins", "[Software\\Norvasta\\Console]\nInstDir=A\nInstDir=B\n", true, 0, 4, u"A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MachineStoreFixture store;
    store.WriteStore(c.store);
    launch::RegistryValueReader reader;
    EXPECT_EQ(reader.IsOpen(), c.open);
    EXPECT_EQ(reader.ReadInstDir(), c.status);
    EXPECT_EQ(reader.DataSize(), c.size);
    if (c.status == 0) {
      launch::FixedText text{};
      reader.CopyValueText(text);
      EXPECT_EQ(TextOf(text), c.text);
    }
  }
}

TEST(RegistryValueReader, AnswersAccessDeniedForAStoreThatCannotBeRead) {
  testsupport::MachineStoreFixture store;
  std::filesystem::create_directories(store.dir().path() / "xdg/Norvasta/registry.ini");
  launch::RegistryValueReader reader;
  EXPECT_FALSE(reader.IsOpen());
  platform::HKEY key = nullptr;
  EXPECT_EQ(platform::RegOpenKeyExW(platform::RootKey::LocalMachine, u"Software\\Norvasta\\Console", 0,
                                    platform::kKeyQueryValue, &key),
            platform::kErrorAccessDenied);
  EXPECT_EQ(key, nullptr);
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
  EXPECT_EQ(TextOf(config.m_szInstallDir), dir);
  EXPECT_EQ(config.m_bKorean, 1);
  EXPECT_EQ(TextOf(config.m_szLanguagePack), dir + u"\\Console.kor");
  EXPECT_EQ(config.m_strReportRoot, dir + u"\\Norvasta_Report\\KO");
  EXPECT_EQ(config.m_strReportName, u"TVR_Virus_Group.ozr");
  EXPECT_EQ(config.m_strDataFile, dir + u"\\Norvasta_Report\\TVR_Virus_Group.txt");

  LaunchConfiguration refused;
  EXPECT_EQ(launch::ConfigureLaunch(refused, u"/console0").kind,
            launch::LaunchOutcome::Kind::SelectorRefused);
}

}  // namespace
