// Runs the real reportctl binary against real files, as an administrator would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typical_parameter_text.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunProcess;
using testsupport::TempDir;

// Gives each test its own temporary directory. Every run starts there with XDG_CONFIG_DIRS
// pointing at its xdg folder, so reportctl reads the machine store the test wrote rather than one
// on the host.
class Reportctl : public ::testing::Test {
 protected:
  // A machine store in the temporary directory; every run uses it and runs there.
  void WriteStore(const std::string& instDir) {
    // The store holds one section for the console's key with a single InstDir value, with CRLF
    // line ends.
    m_dir.WriteFile("xdg/Norvasta/registry.ini",
                    "[Software\\Norvasta\\Console]\r\nInstDir=" + instDir + "\r\n");
  }

  // binary defaults to the built reportctl; tests pass a copy or another program. args become its
  // arguments after it.
  ProcessResult Run(std::vector<std::string> args, const std::string& binary = REPORTCTL_PATH) {
    args.insert(args.begin(), binary);
    testsupport::ProcessOptions options;
    options.workingDirectory = m_dir.path();
    // Only this variable is overridden; the rest of the environment is inherited from the test
    // process.
    options.env["XDG_CONFIG_DIRS"] = (m_dir.path() / "xdg").string();
    return RunProcess(args, options);
  }

  TempDir m_dir;
};

constexpr const char* kTypicalParams = testsupport::kTypicalParameterText;

TEST_F(Reportctl, ParamsPrintsTheTypicalTextByteForByte) {
  WriteStore("C:\\Console");
  // C:\Console\Console.ini reaches the file system as the relative path C:/Console/Console.ini.
  m_dir.WriteFile("C:/Console/Console.ini", "[Language]\r\ndefault=Korean\r\n");
  const ProcessResult korean = Run({"params", "/reports0"});
  EXPECT_EQ(korean.exitCode, 0) << korean.err;
  // Compared whole, so an extra line or a missing final newline fails the test too.
  EXPECT_EQ(korean.out, kTypicalParams);
  EXPECT_EQ(korean.err, "");

  m_dir.WriteFile("C:/Console/Console.ini", "[Language]\r\ndefault=English\r\n");
  std::string english = kTypicalParams;
  // Only the language folder follows the interface: "\KO\n" is 4 characters and becomes "\EN\n".
  english.replace(english.find("\\KO\n"), 4, "\\EN\n");
  EXPECT_EQ(Run({"params", "/reports0"}).out, english);
}

// What `config` prints for a command line, as the module would start from it.
struct ConfigCase {
  const char* name;
  std::vector<std::string> args;
  std::string expected;
};

void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

// Parameterised over command lines while keeping the Reportctl fixture's directory and Run.
class ReportctlConfig : public Reportctl, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ReportctlConfig, ShowsTheLaunchConfiguration) {
  // With a trailing backslash here the outputs still show a single separator before
  // Norvasta_Report and Console.eng, as the typical text does without one.
  WriteStore("C:\\Console\\");
  const ConfigCase& c = GetParam();
  const ProcessResult r = Run(c.args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, c.expected);
}

// No Console.ini is written for these cases, and each expects the English pack and report folder.
// Without a selector the catalogue accepts, report_name is empty and data_file is the bare report
// folder.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReportctlConfig,
    ::testing::Values(
        ConfigCase{"OneDigitFamilyTen",
                   {"config", "/console10"},
                   "install_dir=C:\\Console\\\nlanguage_flag=0\nlanguage_pack=C:\\Console\\Console.eng\n"
                   "report_root=C:\\Console\\Norvasta_Report\\EN\nreport_name=TVRC_Hardware_2.ozr\n"
                   "data_file=C:\\Console\\Norvasta_Report\\TVRC_Hardware_2.txt\n"},
        ConfigCase{"NoSelector",
                   {"config"},
                   "install_dir=C:\\Console\\\nlanguage_flag=0\nlanguage_pack=C:\\Console\\Console.eng\n"
                   "report_root=C:\\Console\\Norvasta_Report\\EN\nreport_name=\n"
                   "data_file=C:\\Console\\Norvasta_Report\\\n"},
        // argv is joined as Windows would pass it: the quoted word is no selector.
        ConfigCase{"QuotedWordFirst",
                   {"config", "two words", "/reports3"},
                   "install_dir=C:\\Console\\\nlanguage_flag=0\nlanguage_pack=C:\\Console\\Console.eng\n"
                   "report_root=C:\\Console\\Norvasta_Report\\EN\nreport_name=\n"
                   "data_file=C:\\Console\\Norvasta_Report\\\n"},
        ConfigCase{"WordsAfterTheSelector",
                   {"config", "/reports3", "more", "words"},
                   "install_dir=C:\\Console\\\nlanguage_flag=0\nlanguage_pack=C:\\Console\\Console.eng\n"
                   "report_root=C:\\Console\\Norvasta_Report\\EN\nreport_name=TVR_Hardware_HDD.ozr\n"
                   "data_file=C:\\Console\\Norvasta_Report\\TVR_Hardware_HDD.txt\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder name with a space and Korean characters must pass from the store to the output
// unchanged, and a lowercase "korean" must still select the Korean pack and folder.
TEST_F(Reportctl, FollowsANonAsciiInstallationDirectory) {
  const std::string install = (m_dir.path() / "설치 폴더").string();
  WriteStore(install);
  // LF-only line ends and a lowercase value, unlike the CRLF file of the first test.
  m_dir.WriteFile("설치 폴더/Console.ini", "[Language]\ndefault=korean\n");
  const ProcessResult r = Run({"config", "/reports12"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // reportctl appends backslash-separated parts to the POSIX install path as it stands, e.g. …/설치
  // 폴더\Norvasta_Report\KO.
  EXPECT_NE(r.out.find("report_root=" + install + "\\Norvasta_Report\\KO\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("language_pack=" + install + "\\Console.kor\n"), std::string::npos) << r.out;
}

// A start the module would decline: nothing on stdout, the reason on stderr.
struct DeclineCase {
  const char* name;
  std::string store;  // empty: none
  std::vector<std::string> args;
  std::string reason;
};

void PrintTo(const DeclineCase& c, std::ostream* out) { *out << c.name; }

class ReportctlDecline : public Reportctl, public ::testing::WithParamInterface<DeclineCase> {};

// Exit code 2 marks a declined start, apart from 64 for usage errors and 1 for failed exports
// elsewhere in this file.
TEST_P(ReportctlDecline, SaysWhyTheModuleWouldDecline) {
  const DeclineCase& c = GetParam();
  if (!c.store.empty()) WriteStore(c.store);
  const ProcessResult r = Run(c.args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
}

// NoStore writes no store, so XDG_CONFIG_DIRS points at a folder with none. In TooLong, 260
// characters of InstDir are already 520 bytes as UTF-16 before anything is appended, and the
// message must name that limit.
INSTANTIATE_TEST_SUITE_P(
    Starts, ReportctlDecline,
    ::testing::Values(
        DeclineCase{"RefusedSelector", "C:\\Console", {"params", "/console0"}, "no report for \"/console0\""},
        DeclineCase{"PrefixAlone", "C:\\Console", {"config", "/reports"}, "no report for \"/reports\""},
        DeclineCase{"NoStore", "", {"params", "/reports12"}, "not found"},
        DeclineCase{"TooLong", std::string(260, 'x'), {"config", "/reports12"}, "over the 520-byte limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pack is a fixture file in CP949. The second replaces it with UTF-16 LE and a BOM, and
// reportctl must read both.
TEST_F(Reportctl, LookupReadsTheLanguagePackInItsEncoding) {
  WriteStore((m_dir.path() / "console").string());
  m_dir.WriteFile("console/Console.ini", "[Language]\ndefault=Korean\n");
  const std::string korPack = std::string(REPORTS_FIXTURES_DIR) + "/Console.kor.cp949";
  std::filesystem::copy_file(korPack, m_dir.path() / "console/Console.kor");
  ProcessResult r = Run({"lookup", "REPORTS", "IDS_REPORTS_003"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "끝내기(&X)\n");

  // In the pack "\\n" is a backslash and an n, which lookup prints as a real line break.
  m_dir.WriteFile("console/Console.kor",
                  testsupport::Utf16LeWithBom(u"[TVMRPT]\r\nIDS_TVMRPT_361=파일\\n(&F)\r\n"));
  EXPECT_EQ(Run({"lookup", "TVMRPT", "IDS_TVMRPT_361"}).out, "파일\n(&F)\n");
  // A key the pack lacks prints the fixed fallback text and still exits normally.
  EXPECT_EQ(Run({"lookup", "TVMRPT", "IDS_TVMRPT_363"}).out, "No Language Pack!!\n");
}

TEST_F(Reportctl, LookupFallsBackToTheExecutablesDirectory) {
  // No machine store: the language settings look beside the executable.
  const auto bin = m_dir.path() / "Tools" / "Bin";
  std::filesystem::create_directories(bin);
  // A copy in a folder of its own, so the executable's directory is one the test controls.
  std::filesystem::copy_file(REPORTCTL_PATH, bin / "reportctl");
  m_dir.WriteFile("Tools/Bin/Console.ini", "[Language]\ndefault=English\n");
  m_dir.WriteFile("Tools/Bin/Console.eng", "[REPORTS]\nIDS_REPORTS_001=Norvasta Reports\n");
  const ProcessResult r = Run({"lookup", "REPORTS", "IDS_REPORTS_001"}, (bin / "reportctl").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Norvasta Reports\n");
}

TEST_F(Reportctl, ProfilePrintsRetAndTheBufferAsJson) {
  m_dir.WriteFile("a.ini", "[s]\nk=abc\nq=\"  spaced  \"\n");
  // Output is ret, then the buffer's bytes as numbers. With size n, at most n-1 characters fit
  // before the NUL: size 3 gives two characters and ret 2, size 1 only the NUL, and size 0 no
  // bytes. The 4294967295 size is accepted, q keeps its inner spaces without the quotes, and the
  // default "dflt  " loses its trailing spaces (ret 4).
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"profile", "a.ini", "s", "k"}, "{\"ret\":3,\"buf\":[97,98,99,0]}\n"},
      {{"profile", "a.ini", "s", "k", "3"}, "{\"ret\":2,\"buf\":[97,98,0]}\n"},
      {{"profile", "a.ini", "s", "k", "1"}, "{\"ret\":0,\"buf\":[0]}\n"},
      {{"profile", "a.ini", "s", "k", "0"}, "{\"ret\":0,\"buf\":[]}\n"},
      {{"profile", "a.ini", "s", "k", "4294967295"}, "{\"ret\":3,\"buf\":[97,98,99,0]}\n"},
      {{"profile", "a.ini", "s", "q"}, "{\"ret\":10,\"buf\":[32,32,115,112,97,99,101,100,32,32,0]}\n"},
      {{"profile", "a.ini", "s", "missing", "5", "dflt  "}, "{\"ret\":4,\"buf\":[100,102,108,116,0]}\n"},
      {{"profile", "missing.ini", "s", "k", "10", ""}, "{\"ret\":0,\"buf\":[0]}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.expected);
  }
  // The default's default is the language pack's fallback text.
  const ProcessResult fallback = Run({"profile", "missing.ini", "s", "k", "3"});
  // Without a default argument, the buffer holds the fallback text cut to two characters and the
  // NUL.
  EXPECT_EQ(fallback.out, "{\"ret\":2,\"buf\":[78,111,0]}\n");
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each format is checked by what identifies it: the PDF by the text pdftotext extracts, the CSV by
// its first bytes and line count, and the XLSX by the ZIP local-header signature and its first
// sheet's entry name.
TEST_F(Reportctl, ExportWritesTheSampleReportInEachFormat) {
  WriteStore(REPORTS_SAMPLE_DIR);
  const auto out = [this](const char* name) { return (m_dir.path() / name).string(); };

  ProcessResult r = Run({"export", "/reports12", "-o", out("r.pdf")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With "-" as the output, pdftotext writes the text to stdout, captured in text.out.
  const ProcessResult text = RunProcess({"/usr/bin/pdftotext", out("r.pdf"), "-"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  for (const char* expected : {"부서별 바이러스 감염 현황", "PC 이름", "바이러스 이름", "SALES-PC0013"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected;
  }

  r = Run({"export", "/reports12", "-o", out("r.csv")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string csv = ReadBytes(out("r.csv"));
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF\xEB\xB6\x80\xEC\x84\x9C,PC \xEC\x9D\xB4\xEB\xA6\x84,", 0), 0u)
      << "UTF-8 BOM, then the captions: the group's (부서) first";
  // The data file holds 400 records; each is one CSV line after the header.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 401);

  r = Run({"export", "/reports12", "-o", out("r.xlsx")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string xlsx = ReadBytes(out("r.xlsx"));
  EXPECT_EQ(xlsx.rfind("PK\x03\x04", 0), 0u);
  EXPECT_NE(xlsx.find("xl/worksheets/sheet1.xml"), std::string::npos);
}

TEST_F(Reportctl, ExportNamesTheFileAndTheProblem) {
  // An installation with the template but without its data file.
  WriteStore((m_dir.path() / "console").string());
  std::filesystem::create_directories(m_dir.path() / "console/Norvasta_Report/EN");
  std::filesystem::copy_file(std::string(REPORTS_SAMPLE_DIR) + "/Norvasta_Report/EN/TVR_Virus_Group.ozr",
                             m_dir.path() / "console/Norvasta_Report/EN/TVR_Virus_Group.ozr");
  const auto target = m_dir.path() / "out.pdf";
  m_dir.WriteFile("out.pdf", "an older export");

  ProcessResult r = Run({"export", "/reports12", "-o", target.string()});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("TVR_Virus_Group.txt"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(target), "an older export") << "a failed export leaves the old file alone";

  r = Run({"export", "/reports11", "-o", target.string()});  // no template either
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("TVR_Virus_Detail.ozr"), std::string::npos) << r.err;

  // The exit codes keep the cases apart: 2 for a selector the catalogue lacks, 64 for export
  // without -o.
  r = Run({"export", "/console0", "-o", target.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(Run({"export", "/reports12"}).exitCode, 64);
}

// The lines of `text` that hold `needle`, case ignored or not (ASCII).
std::size_t LinesHolding(const std::string& text, std::string needle, bool matchCase) {
  // A final line without a newline is counted too. A trailing newline adds no empty line, because
  // the loop stops at the text's end.
  std::size_t count = 0;
  std::string::size_type start = 0;
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
  };
  if (!matchCase) needle = lower(needle);
  while (start < text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if ((matchCase ? line : lower(line)).find(needle) != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

TEST_F(Reportctl, FindPrintsTheCountThenEachMatchInReportOrder) {
  WriteStore(REPORTS_SAMPLE_DIR);
  ASSERT_EQ(Run({"export", "/reports12", "-o", (m_dir.path() / "r.csv").string()}).exitCode, 0);
  const std::string csv = ReadBytes(m_dir.path() / "r.csv");
  // A PC name is shown in its cells only, once per record, as the CSV has them.
  const std::size_t records = LinesHolding(csv, "SALES-PC0013", true);
  // More than three, so the --limit 2 run below can show that the count exceeds the lines printed.
  ASSERT_GT(records, 3u);

  // A lower-case needle without --match-case: the default search ignores case.
  ProcessResult r = Run({"find", "/reports12", "sales-pc0013"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  for (std::string::size_type at = 0; at < r.out.size();) {
    const auto end = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), records + 1) << r.out;
  EXPECT_EQ(lines[0], std::to_string(records) + " matches");
  std::pair<int, int> before{0, 0};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int page = 0, row = 0;
    char context[200] = {};
    // Each match line is the page, a tab, the row, a tab and the matching cell's text. %199[^\n]
    // fits the 200-byte buffer with its NUL.
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d\t%d\t%199[^\n]", &page, &row, context), 3) << lines[i];
    EXPECT_EQ(std::string(context), "SALES-PC0013");
    // Strictly greater (page, row) pairs, compared page first, so each match comes later in the
    // report and none repeats.
    EXPECT_GT(std::make_pair(page, row), before) << "report order: " << lines[i];
    before = {page, row};
  }

  EXPECT_EQ(Run({"find", "/reports12", "sales-pc0013", "--match-case"}).out, "0 matches\n");
  // --whole-word rejects SALES-PC001 inside SALES-PC0013, since the needle is only part of the
  // word.
  EXPECT_EQ(Run({"find", "/reports12", "SALES-PC001", "--whole-word"}).out, "0 matches\n");
  r = Run({"find", "/reports12", "SALES-PC0013", "--limit", "2", "--whole-word"});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), std::to_string(records) + " matches") << "the count is of every match";
  // The count line plus two limited matches: 3 newlines.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);

  // Usage errors: no search text, --limit without a value, a negative limit, and a limit with a
  // suffix.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"find", "/reports12"}, {"find", "/reports12", "x", "--limit"},
        {"find", "/reports12", "x", "--limit", "-1"}, {"find", "/reports12", "x", "--limit", "5k"}}) {
    r = Run(wrong);
    EXPECT_EQ(r.exitCode, 64) << wrong.back();
    EXPECT_NE(r.err.find("usage: reportctl find"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Run({"find", "/console0", "x"}).exitCode, 2);
}

// One record of a data file as the console writes it.
std::string Record(const std::vector<std::string>& fields) {
  // Unlike DataText, ends each record with the line token and then CRLF, as in the data files
  // these tests write.
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : "^NVFIELD^") + field;
  return line + "^NVLINE^\r\n";
}

// An installation with the sample's English /reports12 template (a grouped
// report of PCName, UserName, VirusName, DetectedAt, Action) and `data`.
void WriteVirusGroupInstallation(const TempDir& dir, const std::string& data) {
  // The data file sits one folder above the template's language folder, beside EN, where config's
  // data_file places it.
  std::filesystem::create_directories(dir.path() / "console/Norvasta_Report/EN");
  std::filesystem::copy_file(std::string(REPORTS_SAMPLE_DIR) + "/Norvasta_Report/EN/TVR_Virus_Group.ozr",
                             dir.path() / "console/Norvasta_Report/EN/TVR_Virus_Group.ozr");
  dir.WriteFile("console/Norvasta_Report/TVR_Virus_Group.txt", data);
}

// By default a cell starting with =, +, - or @ gets a leading apostrophe in the CSV; --raw-values
// keeps it as written. A cell holding quotes is wrapped in double quotes, with its own quotes
// doubled.
TEST_F(Reportctl, ExportedCsvNeutralisesFormulasFromTheEndpointsUnlessRawValues) {
  WriteStore((m_dir.path() / "console").string());
  const std::vector<std::string> header = {"Department", "PCName", "UserName", "VirusName", "DetectedAt", "Action"};
  WriteVirusGroupInstallation(
      m_dir, Record(header) +
                 Record({"=1+2", "=HYPERLINK(\"http://x.example/\",\"PC\")", "@SUM(A1)", "+1+2", "2026-01-01 00:53:01",
                         "=cmd|' /C calc'!A0"}) +
                 Record({"-Sales", "SALES-PC0013", "김철수", "Trojan.Win32.Agent", "2026-01-02 10:00:00", "Deleted"}));
  const std::string csv = (m_dir.path() / "r.csv").string();

  ProcessResult r = Run({"export", "/reports12", "-o", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string text = ReadBytes(csv);
  for (const char* cell : {"\n'=1+2,\"'=HYPERLINK(\"\"http://x.example/\"\",\"\"PC\"\")\",'@SUM(A1),'+1+2,",
                           ",'=cmd|' /C calc'!A0\r\n", "\n'-Sales,SALES-PC0013,김철수,Trojan.Win32.Agent,"}) {
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
  }

  r = Run({"export", "/reports12", "--raw-values", "-o", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  text = ReadBytes(csv);
  for (const char* cell : {"\n=1+2,\"=HYPERLINK(\"\"http://x.example/\"\",\"\"PC\"\")\",@SUM(A1),+1+2,",
                           ",=cmd|' /C calc'!A0\r\n", "\n-Sales,SALES-PC0013,"}) {
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
  }
  // The only apostrophe left in raw output is the one inside the cmd cell's own text, so the first
  // apostrophe found must be that one.
  EXPECT_EQ(text.find('\''), text.find("' /C calc")) << "no apostrophe added anywhere";
}

TEST_F(Reportctl, MessagesShowControlCharactersAsEscapesAndEverythingAfterANul) {
  WriteStore((m_dir.path() / "console").string());
  // A selector the catalogue lacks, holding a terminal's escape sequences.
  // Also a C1 control (CSI) and a right-to-left override, both invisible.
  ProcessResult r = Run({"config", "/console\x1b]0;owned\x07\x1b[2J\x7f\xC2\x9B\xE2\x80\xAE한글"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("no report for \"/console\\x1b]0;owned\\x07\\x1b[2J\\x7f\\u009b\\u202e한글\""),
            std::string::npos)
      << r.err;
  // None of the raw control bytes may reach stderr.
  EXPECT_EQ(r.err.find_first_of("\x1b\x07\x7f"), std::string::npos);

  // A data file whose column names hold a NUL, an escape and a tab; the
  // template's PCName is then missing and the message lists those names.
  WriteVirusGroupInstallation(m_dir, Record({"Department", std::string("PC\0Na\tme\x1b[31m", 13), "UserName",
                                             "VirusName", "DetectedAt", "Action"}) +
                                         Record({"Sales", "PC-1", "Kim", "Virus", "2026-01-01 00:00:00", "Deleted"}));
  r = Run({"export", "/reports12", "-o", (m_dir.path() / "r.csv").string()});
  EXPECT_EQ(r.exitCode, 1);
  // The NUL is shown as \x00 with the text after it kept, which the explicit length 13 above
  // preserved in the column name; the tab is shown as \t.
  EXPECT_NE(r.err.find("(its columns: Department, PC\\x00Na\\tme\\x1b[31m, UserName, VirusName, DetectedAt, Action)"),
            std::string::npos)
      << r.err;
  // The string's length 3 lets the search include the NUL byte itself.
  EXPECT_EQ(r.err.find_first_of(std::string("\0\x1b\t", 3)), std::string::npos);
}

// The XLSX writer's temporary files live in TMPDIR; here that is a small
// file system of its own (a tmpfs, mounted in a mount namespace of the
// run's own). Too small for the sheets, the export must fail naming the
// folder and keep the old workbook; with room, the same run succeeds.
TEST_F(Reportctl, AFullTemporaryFolderFailsTheXlsxExportAndKeepsTheOldFile) {
  WriteStore(REPORTS_SAMPLE_DIR);
  const auto tmp = m_dir.path() / "tmp";
  std::filesystem::create_directories(tmp);
  m_dir.WriteFile("out/r.xlsx", "an older workbook");
  const auto target = m_dir.path() / "out/r.xlsx";
  const auto runWithTemporaryFolderOf = [&](const std::string& size) {
    // unshare runs a shell as root of a new user and mount namespace. The shell mounts a tmpfs of
    // the given size on $0, the tmp folder, exits 77 if it cannot, and otherwise execs reportctl
    // with TMPDIR set there.
    return Run({"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                "mount -t tmpfs -o size=" + size + " tmpfs \"$0\" || exit 77; TMPDIR=\"$0\" exec \"$@\"", tmp.string(),
                REPORTCTL_PATH, "export", "/reports12", "-o", target.string()},
               "/usr/bin/unshare");
  };
  // 16k is too small for the sheets; the 8m run below has room.
  ProcessResult r = runWithTemporaryFolderOf("16k");
  // Exit 77, or an error from unshare itself, means this host does not allow the namespaces, so
  // the test is skipped rather than failed.
  if (r.exitCode == 77 || r.err.rfind("unshare:", 0) == 0) GTEST_SKIP() << "no tmpfs of our own here: " << r.err;
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find(target.string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(tmp.string()), std::string::npos) << "names the temporary folder: " << r.err;
  EXPECT_EQ(ReadBytes(target), "an older workbook");
  // Exactly one entry in out: the old workbook, with no temporary or partial file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path() / "out"), {}), 1) << "no leftovers";

  r = runWithTemporaryFolderOf("8m");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(target).rfind("PK\x03\x04", 0), 0u);
}

// Cells a workbook cannot hold whole are cut; the export is still done
// (status 0) and says how many on standard error.
TEST_F(Reportctl, ExportSaysHowManyCellsTheWorkbookCut) {
  WriteStore((m_dir.path() / "console").string());
  std::filesystem::create_directories(m_dir.path() / "console/Norvasta_Report/EN");
  std::filesystem::copy_file(std::string(REPORTS_SAMPLE_DIR) + "/Norvasta_Report/EN/TVR_Virus_Group.ozr",
                             m_dir.path() / "console/Norvasta_Report/EN/TVR_Virus_Group.ozr");
  // 40000 exceeds the 32,767 characters a cell holds. One long cell in the first record and two in
  // the second make the 3 in the message.
  const std::string longName(40000, 'v');
  m_dir.WriteFile(
      "console/Norvasta_Report/TVR_Virus_Group.txt",
      "Department^NVFIELD^PCName^NVFIELD^UserName^NVFIELD^VirusName^NVFIELD^DetectedAt^NVFIELD^Action^NVLINE^"
      "Sales^NVFIELD^PC-1^NVFIELD^Kim^NVFIELD^" +
          longName +
          "^NVFIELD^2026-01-01 00:53:01^NVFIELD^Deleted^NVLINE^"
          "Sales^NVFIELD^PC-2^NVFIELD^" +
          longName + "^NVFIELD^" + longName + "^NVFIELD^2026-01-02 00:00:00^NVFIELD^^NVLINE^");
  const auto target = m_dir.path() / "r.xlsx";
  ProcessResult r = Run({"export", "/reports12", "-o", target.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("cells cut to the 32,767 characters a cell can hold: 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(target.string()), std::string::npos) << r.err;

  // Nothing cut, nothing said.
  r = Run({"export", "/reports12", "-o", (m_dir.path() / "r.csv").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("cells cut"), std::string::npos) << r.err;
}

TEST_F(Reportctl, RejectsBadUsage) {
  // Each is a usage error: no verb, an unknown verb, too few arguments, and profile sizes outside
  // 0 to 4294967295.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"lookup", "REPORTS"}, {"profile", "a.ini", "s"},
           {"profile", "a.ini", "s", "k", "-1"}, {"profile", "a.ini", "s", "k", "4294967296"}}) {
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
