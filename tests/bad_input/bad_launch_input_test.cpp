// The module's own inputs made bad, checked as an administrator would see
// them: reportctl runs the module's start-up code as a process. A bad
// machine store declines the start with its reason; a bad Console.ini means
// English; a bad language pack gives "No Language Pack!!" or what it holds;
// a bad command line selects nothing or declines. Never a crash.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::ProcessResult;

// Writes the UTF-16LE byte-order mark FF FE first, then each code unit low byte first, so u"A"
// gives FF FE 41 00.
std::string Utf16Le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// What stands where a file is expected when it is not a file of bytes. A
// FIFO without a writer blocks a plain open() for ever.
enum class NotAFile { Directory, Fifo };
using FileContent = std::variant<std::string, NotAFile>;

// Runs reportctl in a temporary folder. Its xdg subfolder is the machine store's root, and its
// inst subfolder stands for the installation directory.
class BadLaunchInput : public ::testing::Test {
 protected:
  std::string instDir() const { return (m_dir.path() / "inst").string(); }
  // The store file sits under the xdg folder that Run hands to reportctl as XDG_CONFIG_DIRS.
  void WriteStore(const std::string& bytes) const { m_dir.WriteFile("xdg/Norvasta/registry.ini", bytes); }
  // A well-formed store with CRLF line ends whose InstDir is the inst folder.
  void WriteGoodStore() const { WriteStore("[Software\\Norvasta\\Console]\r\nInstDir=" + instDir() + "\r\n"); }
  // A string is written as the file's bytes. Directory makes a folder with a child, so it is not
  // empty. Fifo creates the parent folders and then a FIFO with mode 0644 and no writer. A failing
  // ASSERT_EQ here returns from Place only, so the calling test keeps running with the failure
  // recorded.
  void Place(const std::string& relative, const FileContent& content) const {
    if (const std::string* bytes = std::get_if<std::string>(&content)) {
      m_dir.WriteFile(relative, *bytes);
      return;
    }
    const std::filesystem::path path = m_dir.path() / relative;
    if (std::get<NotAFile>(content) == NotAFile::Directory) {
      std::filesystem::create_directories(path / "inside");
    } else {
      std::filesystem::create_directories(path.parent_path());
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    }
  }

  // The tool's path goes first, so args[1] is the subcommand named in the hang message. Only
  // XDG_CONFIG_DIRS is set, and after 30 seconds the run is stopped and marked timedOut.
  ProcessResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), REPORTCTL_PATH);
    testsupport::ProcessOptions options;
    options.workingDirectory = m_dir.path();
    options.env["XDG_CONFIG_DIRS"] = (m_dir.path() / "xdg").string();
    options.timeout = std::chrono::seconds(30);
    ProcessResult result = RunProcess(args, options);
    EXPECT_FALSE(result.timedOut) << "reportctl " << args[1] << " hung";
    return result;
  }

  // Looks a key up in section REPORTS and returns stdout as printed, newline included. Exit code 0
  // is expected even for a bad pack, since its fallback text is an answer too.
  std::string Lookup(const std::string& key = "IDS_REPORTS_001") const {
    const ProcessResult result = Run({"lookup", "REPORTS", key});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  }

  testsupport::TempDir m_dir;
};

// A store that cannot give InstDir: the start is declined with its reason.
struct BadStoreCase {
  const char* name;
  // A string for the store's bytes, or a directory or FIFO in its place.
  FileContent store;
  // A substring the error output must contain, including the status the reason carries.
  const char* reason;
};

// gtest prints a parameter through PrintTo in failure messages; printing only the name keeps raw
// store bytes out of the log. The same holds for the other PrintTo overloads below.
void PrintTo(const BadStoreCase& c, std::ostream* out) { *out << c.name; }

class BadMachineStore : public BadLaunchInput, public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(BadMachineStore, DeclinesWithItsReason) {
  const BadStoreCase& c = GetParam();
  Place("xdg/Norvasta/registry.ini", c.store);
  // The same selector as in the good cases, so only the store differs.
  const ProcessResult result = Run({"config", "/reports12"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  // Both the general decline phrase and the case's own reason must appear.
  EXPECT_NE(result.err.find("would decline to start"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
}

// Every store that yields no InstDir value fails with status 2, the over-long value with 234, and
// a directory or FIFO with 5. Garbage passes its length, 13, because the literal holds NULs.
INSTANTIATE_TEST_SUITE_P(
    Stores, BadMachineStore,
    ::testing::Values(
        BadStoreCase{"Empty", std::string(), "not found (status 2)"},
        BadStoreCase{"Garbage", std::string("\x00\xFF\xFE[\x01\x02]=\n\xC3(\x00\x00", 13), "not found (status 2)"},
        BadStoreCase{"KeyCutShort", std::string("[Software\\Norvasta\\Cons"), "not found (status 2)"},
        BadStoreCase{"ValueMissing", std::string("[Software\\Norvasta\\Console]\r\nInstDi"), "(status 2)"},
        BadStoreCase{"ValueTooLong",
                     "[Software\\Norvasta\\Console]\r\nInstDir=" + std::string(300, 'x') + "\r\n",
                     "over the 520-byte limit (status 234)"},
        BadStoreCase{"MalformedHex", std::string("[Software\\Norvasta\\Console]\r\nInstDir:hex=4x,00\r\n"),
                     "(status 2)"},
        BadStoreCase{"Directory", NotAFile::Directory, "cannot be read (status 5)"},
        BadStoreCase{"Fifo", NotAFile::Fifo, "cannot be read (status 5)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stores that look odd but hold a usable InstDir: the module starts.
struct OddStoreCase {
  const char* name;
  std::string store;
  // The install_dir value expected on the first line of output, byte for byte.
  std::string installDir;
};

void PrintTo(const OddStoreCase& c, std::ostream* out) { *out << c.name; }

class OddMachineStore : public BadLaunchInput, public ::testing::WithParamInterface<OddStoreCase> {};

TEST_P(OddMachineStore, StillStarts) {
  const OddStoreCase& c = GetParam();
  WriteStore(c.store);
  const ProcessResult result = Run({"config", "/reports12"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Only the first output line is compared; with no newline, find gives npos and substr keeps the
  // whole output.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "install_dir=" + c.installDir);
}

// Passed on as stored, not resolved: a Korean folder name after "..".
const std::string kDotsDir = "/opt/console/../inst/\xEC\xBD\x98\xEC\x86\x94";

// The UTF-16 store ends in one stray byte that is ignored. A NUL ends the value, so
// "/opt/a\0/junk" gives /opt/a, and the length 49 is passed because of that NUL. The ".." path is
// kept as stored, and an empty value still starts, with an empty install_dir.
INSTANTIATE_TEST_SUITE_P(
    Stores, OddMachineStore,
    ::testing::Values(OddStoreCase{"Utf16WithAnOddLastByte",
                                   Utf16Le(u"[Software\\Norvasta\\Console]\r\nInstDir=C:\\\xCF58\xC194\r\n") + "\x41",
                                   "C:\\\xEC\xBD\x98\xEC\x86\x94"},
                      OddStoreCase{"NulEndsALine",
                                   std::string("[Software\\Norvasta\\Console]\nInstDir=/opt/a\0/junk\n", 49), "/opt/a"},
                      OddStoreCase{"NonAsciiAndDotDot", "[Software\\Norvasta\\Console]\nInstDir=" + kDotsDir + "\n",
                                   kDotsDir},
                      OddStoreCase{"EmptyValue", "[Software\\Norvasta\\Console]\nInstDir=\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A Console.ini that names no language clearly means English.
struct ConsoleIniCase {
  const char* name;
  FileContent ini;
  // The language_flag line expected somewhere in the output.
  const char* flag;
};

void PrintTo(const ConsoleIniCase& c, std::ostream* out) { *out << c.name; }

class BadConsoleIni : public BadLaunchInput, public ::testing::WithParamInterface<ConsoleIniCase> {};

TEST_P(BadConsoleIni, MeansEnglish) {
  const ConsoleIniCase& c = GetParam();
  WriteGoodStore();
  // Console.ini goes straight into the inst folder named by the good store.
  Place("inst/Console.ini", c.ini);
  const ProcessResult result = Run({"config", "/reports12"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find(c.flag), std::string::npos) << result.out;
}

// Only the well-formed Korean file gives language_flag=1; the empty, garbage, cut, NUL-broken,
// directory and FIFO forms all give 0. NulBeforeTheValue passes length 29 so the NUL stays in the
// bytes, and the value after it is never read.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConsoleIni,
    ::testing::Values(
        ConsoleIniCase{"KoreanAsACheck", std::string("[Language]\r\ndefault=Korean\r\n"), "language_flag=1"},
        ConsoleIniCase{"Empty", std::string(), "language_flag=0"},
        ConsoleIniCase{"Garbage", std::string("\xFF\xFE\x00\xD8[\x00", 6), "language_flag=0"},
        ConsoleIniCase{"CutInTheKey", std::string("[Language]\r\ndefau"), "language_flag=0"},
        ConsoleIniCase{"NulBeforeTheValue", std::string("[Language]\r\ndefault=\0Korean\r\n", 29), "language_flag=0"},
        ConsoleIniCase{"Directory", NotAFile::Directory, "language_flag=0"},
        ConsoleIniCase{"Fifo", NotAFile::Fifo, "language_flag=0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad language pack gives the fallback text, or what it holds up to the fault.
const std::string kNoPack = "No Language Pack!!\n";

struct LanguagePackCase {
  const char* name;
  FileContent pack;
  // The exact stdout expected from Lookup, trailing newline included.
  std::string shown;
};

void PrintTo(const LanguagePackCase& c, std::ostream* out) { *out << c.name; }

class BadLanguagePack : public BadLaunchInput, public ::testing::WithParamInterface<LanguagePackCase> {};

TEST_P(BadLanguagePack, FallsBackOrGivesWhatItHolds) {
  const LanguagePackCase& c = GetParam();
  WriteGoodStore();
  // The English pack goes into inst as Console.eng, and Lookup reads IDS_REPORTS_001 from it.
  Place("inst/Console.eng", c.pack);
  EXPECT_EQ(Lookup(), c.shown);
}

// With no pack file at all, Lookup prints the fallback text.
TEST_F(BadLaunchInput, MissingLanguagePackFallsBack) {
  WriteGoodStore();
  EXPECT_EQ(Lookup(), kNoPack);
}

// A pack cut inside the key gives the fallback, while one cut inside the value gives what was read
// ("Repo"). A NUL ends the value ("abc"), a 100,000-character value comes back as its first 259,
// and a million blank lines before the section still let the key be found. "\x7F" and "ELF" are
// split because a hex escape would otherwise absorb the hex digits E and F; the lengths 21 and 36
// keep the NUL bytes.
INSTANTIATE_TEST_SUITE_P(
    Packs, BadLanguagePack,
    ::testing::Values(
        LanguagePackCase{"Empty", std::string(), kNoPack},
        LanguagePackCase{"BinaryGarbage",
                         std::string("\x7F"
                                     "ELF\x02\x01\x01\x00\x00\x00\xFF\xFF[REPORTS]",
                                     21),
                         kNoPack},
        LanguagePackCase{"CutInTheKey", std::string("[REPORTS]\r\nIDS_REPO"), kNoPack},
        LanguagePackCase{"CutInTheValue", std::string("[REPORTS]\r\nIDS_REPORTS_001=Repo"), "Repo\n"},
        LanguagePackCase{"Utf16CutInACharacter", Utf16Le(u"[REPORTS]\r\nIDS_REPORTS_001=\xBCF4\xACE0") + "\xE0",
                         "\xEB\xB3\xB4\xEA\xB3\xA0\xEF\xBF\xBD\n"},
        LanguagePackCase{"NulInTheValue", std::string("[REPORTS]\r\nIDS_REPORTS_001=abc\0def\r\n", 36), "abc\n"},
        LanguagePackCase{"Cp949WithABrokenByte", std::string("[REPORTS]\r\nIDS_REPORTS_001=\xBA\xB8\xB0\xED\xBC\r\n"),
                         "\xEB\xB3\xB4\xEA\xB3\xA0\xEF\xBF\xBD\n"},
        LanguagePackCase{"OverLongValue", "[REPORTS]\r\nIDS_REPORTS_001=" + std::string(100000, 'v') + "\r\n",
                         std::string(259, 'v') + "\n"},
        LanguagePackCase{"AMillionLinesBefore", std::string(1000000, '\n') + "[REPORTS]\nIDS_REPORTS_001=found\n",
                         "found\n"},
        LanguagePackCase{"Directory", NotAFile::Directory, kNoPack},
        LanguagePackCase{"Fifo", NotAFile::Fifo, kNoPack}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad command line selects nothing (the module starts with no report) or
// declines to start.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  // 2 for a declined start, 0 when the module starts.
  int exitCode;
  const char* reportName;  // the line reportctl prints, when it starts; nullptr: it declines
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class BadCommandLine : public BadLaunchInput, public ::testing::WithParamInterface<CommandLineCase> {};

// The good store is written, so only the words after config differ between cases.
TEST_P(BadCommandLine, SelectsNothingOrDeclines) {
  const CommandLineCase& c = GetParam();
  WriteGoodStore();
  std::vector<std::string> args = {"config"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult result = Run(args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  if (c.reportName) {
    EXPECT_NE(result.out.find(c.reportName), std::string::npos) << result.out;
  } else {
    // A declined start prints nothing on stdout and gives its reason on stderr.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("would decline to start"), std::string::npos) << result.err;
  }
}

// The selector counts only at the start of the text. Bytes before it, an empty first word or a
// quoted first word leave report_name empty but still start, while bytes after the number or a
// huge second word keep report 12. A number the catalogue lacks and a bare prefix decline with 2.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadCommandLine,
    ::testing::Values(
        CommandLineCase{"NumberTheCatalogueLacks", {"/console0"}, 2, nullptr},
        CommandLineCase{"PrefixAlone", {"/reports"}, 2, nullptr},
        CommandLineCase{"NotUtf8", {"\xFF\xFE/reports12"}, 0, "report_name=\n"},
        CommandLineCase{"NotUtf8AfterTheNumber", {"/reports12\xFF"}, 0, "report_name=TVR_Virus_Group.ozr\n"},
        CommandLineCase{
            "HugeSecondWord", {"/reports12", std::string(100000, 'w')}, 0, "report_name=TVR_Virus_Group.ozr\n"},
        // A word holding a blank is passed quoted, so the text no longer starts with the selector.
        CommandLineCase{"QuotesAndBlanks", {"/reports12 \"x", "\"\t"}, 0, "report_name=\n"},
        CommandLineCase{"EmptyWordFirst", {"", "/reports12"}, 0, "report_name=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
