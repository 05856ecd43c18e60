// The sample installation's data files: exactly what the generator makes
// with the recorded arguments, and exactly the columns the column reference
// promises, with values of the promised types.

#include "control/data/data_file.h"
#include "control/data/field_values.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace control {
namespace {

namespace fs = std::filesystem;

// Every path in these tests is built from REPORTS_REPO_ROOT, which the build supplies, and the
// committed sample data files sit directly in kSampleDir.
const fs::path kRoot = REPORTS_REPO_ROOT;
const fs::path kSampleDir = kRoot / "sample/console/Norvasta_Report";

// Reads the whole file in binary mode, so a byte comparison also sees line endings and byte-order
// marks exactly as they are stored.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One row of a documented table: the column's name and one of the three type words, text, integer
// or date, that the row pattern accepts.
struct Column {
  QString name;
  QString type;
};

// "### NAME — meaning" headings, each followed by a "| column | type | meaning |" table.
std::map<QString, std::vector<Column>> DocumentedColumns() {
  // A failed open is only a non-fatal expectation, so a missing reference yields an empty map and
  // the later count check reports it.
  QFile doc(QString::fromStdString((kRoot / "docs/sample-data-columns.md").string()));
  EXPECT_TRUE(doc.open(QIODevice::ReadOnly));
  std::map<QString, std::vector<Column>> reports;
  QString current;
  // A heading counts only when a space follows the word after "### ", and a table row only when
  // its type is one of the three words; any other row is skipped without notice.
  static const QRegularExpression heading(QStringLiteral("^### (\\w+) "));
  static const QRegularExpression row(QStringLiteral("^\\| (\\w+) \\| (text|integer|date) \\|"));
  for (const QString& line : QString::fromUtf8(doc.readAll()).split(u'\n')) {
    if (const auto m = heading.match(line); m.hasMatch()) {
      current = m.captured(1);
      // Creating the entry here makes a heading with no rows still count as a report, with an
      // empty column list.
      reports[current];
    } else if (const auto r = row.match(line); r.hasMatch() && !current.isEmpty()) {
      reports[current].push_back({r.captured(1), r.captured(2)});
    }
  }
  return reports;
}

// Only .txt files are collected, and they are sorted because directory_iterator gives no fixed
// order.
std::vector<fs::path> SampleFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSampleDir)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SampleDataTest, CommittedFilesAreWhatTheGeneratorMakes) {
  testsupport::TempDir dir;
  // The script gets three single-quoted arguments: its own path, the generator binary from
  // REPORTS_DATAGEN, and the empty temporary directory to write into.
  const std::string command = "sh '" + (kRoot / "sample/generator/regenerate-sample-data.sh").string() +
                              "' '" REPORTS_DATAGEN "' '" + dir.path().string() + "'";
  // std::system returns 0 only when the shell ran the script and it exited with 0.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> generated;
  // Every entry of the temporary directory is taken, not only .txt files, so any extra file the
  // script leaves makes the name lists differ.
  for (const auto& entry : fs::directory_iterator(dir.path())) generated.push_back(entry.path().filename());
  std::vector<std::string> committed;
  for (const fs::path& file : SampleFiles()) committed.push_back(file.filename());
  std::sort(generated.begin(), generated.end());
  // The ASSERT stops here if the names differ, before any byte comparison of files that may not
  // exist.
  ASSERT_EQ(generated, committed);
  EXPECT_EQ(committed.size(), 39u);
  for (const std::string& name : committed) {
    // Comparing with == inside EXPECT_TRUE means a mismatch prints only the file's name, not both
    // contents.
    EXPECT_TRUE(ReadBytes(dir.path() / name) == ReadBytes(kSampleDir / name))
        << name << " differs from a fresh run of regenerate-sample-data.sh";
  }
}

TEST(SampleDataTest, EveryFileHasItsDocumentedColumnsAndTypes) {
  const auto documented = DocumentedColumns();
  // The reference must describe as many reports as there are committed files.
  EXPECT_EQ(documented.size(), 39u);
  for (const fs::path& path : SampleFiles()) {
    // The report name is the file name without its extension, e.g. TVR_Virus_Group.txt gives
    // TVR_Virus_Group.
    const QString report = QString::fromStdString(path.stem().string());
    SCOPED_TRACE(report.toStdString());
    const auto doc = documented.find(report);
    // The ASSERT ends the whole test at the first file the reference does not describe.
    ASSERT_NE(doc, documented.end()) << "not in docs/sample-data-columns.md";
    DataFileOptions options;
    // These are the tokens that the committed sample files are written with.
    options.fieldToken = QStringLiteral("^NVFIELD^");
    options.lineToken = QStringLiteral("^NVLINE^");
    DataError error;
    const auto file = DataFile::open(QString::fromStdString(path.string()), options, &error);
    ASSERT_TRUE(file) << error.message.english().toStdString();
    QStringList names;
    for (const Column& column : doc->second) names.append(column.name);
    // The header must list the documented columns in exactly the table's order, because types are
    // later matched to fields by position.
    ASSERT_EQ(file->columns(), names);
    // Each sample file must hold at least 120 records.
    EXPECT_GE(file->recordCount(), 120);
    QStringList fields;
    for (qint64 i = 0; i < file->recordCount(); ++i) {
      file->readRawFields(i, fields);
      ASSERT_EQ(fields.size(), names.size()) << "record " << i;
      for (qsizetype c = 0; c < fields.size(); ++c) {
        const QString& type = doc->second[std::size_t(c)].type;
        qint64 value = 0;
        // Text columns accept any value; only integer and date columns are parsed.
        if (type == u"integer") {
          EXPECT_TRUE(ParseInt64(fields[c], &value)) << names[c].toStdString() << " = " << fields[c].toStdString();
        } else if (type == u"date") {
          // Besides parsing as a date key, the value must be exactly 19 characters long, so a
          // shorter form that ParseDateTimeKey would accept still fails.
          EXPECT_TRUE(ParseDateTimeKey(fields[c], &value) && fields[c].size() == 19)
              << names[c].toStdString() << " = " << fields[c].toStdString();
        }
      }
    }
  }
}

TEST(SampleDataTest, TheGeneratorWritesTheTokensItIsGiven) {
  testsupport::TempDir dir;
  // Runs the generator directly with one report, 30 records, a fixed seed, tokens other than the
  // defaults and UTF-16LE output.
  const std::string command = std::string("'" REPORTS_DATAGEN "' --report TVR_Virus_Group --records 30 --seed 7") +
                              " --field-token '<F>' --line-token '<L>' --encoding utf16le --out '" +
                              dir.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  DataFileOptions options;
  options.fieldToken = QStringLiteral("<F>");
  options.lineToken = QStringLiteral("<L>");
  DataError error;
  const auto file =
      DataFile::open(QString::fromStdString((dir.path() / "TVR_Virus_Group.txt").string()), options, &error);
  ASSERT_TRUE(file) << error.message.english().toStdString();
  // DataFile must detect UTF-16LE with a byte-order mark from the file's own bytes.
  EXPECT_EQ(file->encoding(), DataEncoding::Utf16LeBom);
  EXPECT_EQ(file->columns().first(), u"Department");
  EXPECT_EQ(file->recordCount(), 30);
  // Record 29 is the last of the 30, and its second field must be filled.
  EXPECT_FALSE(file->field(29, 1).isEmpty());
  // The raw bytes must not contain the default field token spelled as these single bytes.
  EXPECT_EQ(ReadBytes(dir.path() / "TVR_Virus_Group.txt").find("^NVFIELD^"), std::string::npos);
}

TEST(SampleDataTest, TheGeneratorRefusesUnknownReportsAndArguments) {
  testsupport::TempDir dir;
  // Four refused calls: an unknown report, a non-numeric record count, an unsupported encoding,
  // and no report selection at all.
  for (const char* arguments : {"--report TVR_Nothing", "--records many --all", "--encoding latin1 --all", ""}) {
    const std::string command = std::string("'" REPORTS_DATAGEN "' ") + arguments + " --out '" +
                                dir.path().string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // WIFEXITED rules out a run that ended by a signal; the exit status must then be exactly 2.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
  }
  // No refused run may leave any file in the output directory.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Asked for its usage, the generator answers on stdout and succeeds, and
// writes nothing; a wrong argument still gets the same synopsis on stderr.
TEST(SampleDataTest, TheGeneratorPrintsItsUsageWhenAskedForIt) {
  // Each run has the temporary directory as its working directory, so a file written without --out
  // would show up there.
  testsupport::TempDir dir;
  testsupport::ProcessOptions inDir;
  inDir.workingDirectory = dir.path();
  inDir.timeout = std::chrono::seconds(30);
  const testsupport::ProcessResult wrong = testsupport::RunProcess({REPORTS_DATAGEN, "--frobnicate"}, inDir);
  EXPECT_EQ(wrong.exitCode, 2);
  // The synopsis is everything on stderr from the first "usage: " to its end.
  const std::string synopsis = wrong.err.substr(wrong.err.find("usage: "));
  ASSERT_NE(wrong.err.find("usage: reports-datagen"), std::string::npos) << wrong.err;
  for (const char* asking : {"--help", "-h"}) {
    const testsupport::ProcessResult help = testsupport::RunProcess({REPORTS_DATAGEN, asking}, inDir);
    EXPECT_EQ(help.exitCode, 0) << asking << ": " << help.err;
    EXPECT_EQ(help.err, "") << asking;
    // rfind with position 0 returns 0 only when the help output begins with the synopsis.
    EXPECT_EQ(help.out.rfind(synopsis, 0), 0u) << asking << ": the synopsis first\n" << help.out;
    for (const char* option :
         {"--all", "--report", "--records", "--seed", "--encoding", "--out", "--field-token", "--line-token"})
      EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option << " explained";
  }
  // Even among other arguments, asking for help writes no file.
  EXPECT_EQ(testsupport::RunProcess({REPORTS_DATAGEN, "--all", "--help"}, inDir).exitCode, 0);
  // After the wrong argument, both help runs and --all --help, the directory must still be empty.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace control
