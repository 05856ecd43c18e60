/*
 * Tests how DataFile reads token-separated files as the console writes them. The cases cover the
 * header and records, padding and cutting records to the header's column count, skipped empty
 * records, and where line breaks count. They also cover partial and overlapping tokens,
 * caller-chosen and empty tokens, and tokens split across read chunks. The rest check error kinds
 * and messages, progress and cancelling, reading from memory, and record counts beyond one block
 * of offsets. The fixture clears error_ before each open, so an error left from an earlier open
 * cannot satisfy a later check.
 */
#include "data_file_test_support.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace control {
namespace {

using namespace control::testing;

class DataFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<DataFile> Open(const std::string& bytes, const DataFileOptions& options = NvOptions()) {
    const auto path = dir_.WriteFile("data.txt", bytes);
    // Cleared because several tests open twice in a row, and each check on error_.kind must see
    // only the last open's outcome.
    error_ = DataError{};
    return DataFile::open(PathOf(path), options, &error_);
  }
  testsupport::TempDir dir_;
  DataError error_;
};

TEST_F(DataFileTest, ReadsHeaderAndRecordsAsTheConsoleWritesThem) {
  const auto file = Open(
      "PCName^NVFIELD^UserName^NVFIELD^MemoryMB^NVLINE^\r\n"
      "SALES-PC001^NVFIELD^김철수^NVFIELD^8192^NVLINE^\r\n"
      "DEV-PC002^NVFIELD^John Smith^NVFIELD^16384^NVLINE^\r\n");
  ASSERT_TRUE(file) << error_.message.english().toStdString();
  EXPECT_EQ(file->columns(), L({"PCName", "UserName", "MemoryMB"}));
  EXPECT_EQ(file->encoding(), DataEncoding::Utf8);
  // The CRLF after the last line token makes no third record.
  ASSERT_EQ(file->recordCount(), 2);
  EXPECT_EQ(AllRecords(*file), (std::vector<QStringList>{L({"SALES-PC001", "김철수", "8192"}),
                                                          L({"DEV-PC002", "John Smith", "16384"})}));
  EXPECT_EQ(file->field(1, 1), u"John Smith");
  EXPECT_EQ(file->field(0, 2), u"8192");
  EXPECT_EQ(file->columnIndex(u"username"), 1);  // case-insensitive when no exact match
  EXPECT_EQ(file->columnIndex(u"Nothing"), -1);
}

// Each case: the bytes after the header "A^NVFIELD^B^NVFIELD^C^NVLINE^" and
// the records the reader must see.
struct RecordCase {
  // Also used as the test name suffix by the instantiation's name generator, so it must be a valid
  // test-name identifier.
  const char* name;
  std::string body;
  std::vector<QStringList> records;
};

// Lets GoogleTest print a failing case by its name instead of its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class OddRecords : public DataFileTest, public ::testing::WithParamInterface<RecordCase> {};

// Every body follows the header A, B, C, so each expected record has exactly three fields.
TEST_P(OddRecords, FollowTheDocumentedRules) {
  const RecordCase& c = GetParam();
  const auto file = Open("A^NVFIELD^B^NVFIELD^C^NVLINE^" + c.body);
  ASSERT_TRUE(file) << error_.message.english().toStdString();
  EXPECT_EQ(file->columns(), L({"A", "B", "C"}));
  EXPECT_EQ(AllRecords(*file), c.records);
}

// Line breaks are dropped only at a record's start and end, as in LineBreaksAroundTheSeparator.
// Inside a field or before a field token they stay, and spaces around a value are kept. A record
// of nothing but line breaks counts as empty and is skipped, while a record of empty fields, like
// the first one in EmptyFields, is kept.
INSTANTIATE_TEST_SUITE_P(
    Bodies, OddRecords,
    ::testing::Values(
        RecordCase{"MissingFinalSeparator", "1^NVFIELD^2^NVFIELD^3", {L({"1", "2", "3"})}},
        RecordCase{"FinalSeparatorThenLineBreaks", "1^NVFIELD^2^NVFIELD^3^NVLINE^\r\n\r\n", {L({"1", "2", "3"})}},
        RecordCase{"ShortRecordPadded", "1^NVFIELD^2^NVLINE^x^NVLINE^", {L({"1", "2", ""}), L({"x", "", ""})}},
        RecordCase{
            "LongRecordCutToTheColumns", "1^NVFIELD^2^NVFIELD^3^NVFIELD^4^NVFIELD^5^NVLINE^", {L({"1", "2", "3"})}},
        RecordCase{"EmptyFields",
                   "^NVFIELD^^NVFIELD^^NVLINE^1^NVFIELD^^NVFIELD^3^NVLINE^",
                   {L({"", "", ""}), L({"1", "", "3"})}},
        RecordCase{"EmptyRecordsSkipped",
                   "^NVLINE^^NVLINE^\r\n^NVLINE^1^NVLINE^\n\n^NVLINE^2",
                   {L({"1", "", ""}), L({"2", "", ""})}},
        RecordCase{"LineBreaksAroundTheSeparator",
                   "\r\n1^NVFIELD^2^NVFIELD^3\r\n^NVLINE^\n4^NVFIELD^5^NVFIELD^6",
                   {L({"1", "2", "3"}), L({"4", "5", "6"})}},
        RecordCase{"LineBreaksInsideAFieldKept", "a\r\nb^NVFIELD^ c ^NVFIELD^3", {L({"a\r\nb", " c ", "3"})}},
        RecordCase{"LineBreaksBeforeAFieldSeparatorKept", "1\r\n^NVFIELD^2^NVFIELD^3", {L({"1\r\n", "2", "3"})}},
        RecordCase{
            "PartialTokensAreData", "^NVLINE NV^NVFIELD^^NVFIEL^NVFIELD", {L({"^NVLINE NV", "^NVFIEL^NVFIELD", ""})}},
        // Records are cut first: the line token wins where it overlaps a field token.
        RecordCase{"OverlappingTokens", "1^NVFIELD^NVLINE^2", {L({"1^NVFIELD", "", ""}), L({"2", "", ""})}},
        RecordCase{"HeaderOnly", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, LongRecordsKeepTheirExtraFieldsForRawReading) {
  const auto file = Open("A^NVFIELD^B^NVLINE^1^NVFIELD^2^NVFIELD^3^NVFIELD^^NVLINE^x");
  ASSERT_TRUE(file);
  QStringList fields;
  // Raw reading keeps all four fields of the long record, the empty last one included, where
  // readRecord would cut them to the two columns.
  file->readRawFields(0, fields);
  EXPECT_EQ(fields, L({"1", "2", "3", ""}));
  // A short record is not padded when read raw.
  file->readRawFields(1, fields);
  EXPECT_EQ(fields, L({"x"}));
  file->readRecord(5, fields);  // out of range
  EXPECT_TRUE(fields.isEmpty());
  EXPECT_TRUE(file->field(0, 2).isEmpty());  // beyond the columns
  EXPECT_TRUE(file->field(-1, 0).isEmpty());
}

TEST_F(DataFileTest, HeaderNamesAreTrimmedAndBlankOnesNamed) {
  // The leading CRLF forms a record of only line breaks, which is skipped, so the header is the
  // second record in the bytes.
  const auto file = Open("\r\n^NVLINE^ PCName ^NVFIELD^^NVFIELD^\tIP\t^NVLINE^1");
  ASSERT_TRUE(file);
  // Names are trimmed of spaces and tabs, unlike field values; the blank second name becomes
  // Column2, numbered by position from 1.
  EXPECT_EQ(file->columns(), L({"PCName", "Column2", "IP"}));
  EXPECT_EQ(file->recordCount(), 1);
}

TEST_F(DataFileTest, FilesWithoutAHeaderAreEmpty) {
  // None of these has a header record: no bytes, a bare UTF-8 or UTF-16 LE byte order mark, only
  // empty records, or only line breaks.
  for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE"),
                                  std::string("^NVLINE^\r\n^NVLINE^\n"), std::string("\r\n\r\n")}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(Open(bytes));
    EXPECT_EQ(error_.kind, DataErrorKind::Empty);
    // The message must contain the path, and the path must end in the name that was opened.
    EXPECT_TRUE(error_.message.english().contains(error_.path));
    EXPECT_TRUE(error_.path.endsWith(u"data.txt"));
  }
}

TEST_F(DataFileTest, TokensComeFromTheCallerNotTheConsoleDefaults) {
  DataFileOptions options = NvOptions();
  options.fieldToken = QStringLiteral("|");
  options.lineToken = QStringLiteral("#END#");
  // Under these tokens the console's own tokens are plain text, so the value keeps '^NVLINE^' and
  // the final '#END#' ends the record.
  const auto file = Open("A|B#END#x^NVFIELD^y|z^NVLINE^#END#", options);
  ASSERT_TRUE(file);
  EXPECT_EQ(AllRecords(*file), (std::vector<QStringList>{L({"x^NVFIELD^y", "z^NVLINE^"})}));
}

TEST_F(DataFileTest, EmptyTokensFallBackToLinesAndWholeRecords) {
  DataFileOptions options = NvOptions();
  // With no line token, line breaks split records; the blank line between 2 and 3 gives no record,
  // and record 3 is padded to two columns.
  options.lineToken.clear();
  const auto byLines = Open("A^NVFIELD^B\r\n1^NVFIELD^2\r\n\r\n3\n", options);
  ASSERT_TRUE(byLines);
  EXPECT_EQ(AllRecords(*byLines), (std::vector<QStringList>{L({"1", "2"}), L({"3", ""})}));

  options = NvOptions();
  // With no field token, the header and each record are one field holding the whole text.
  options.fieldToken.clear();
  const auto oneField = Open("A^NVFIELD^B^NVLINE^1^NVFIELD^2", options);
  ASSERT_TRUE(oneField);
  EXPECT_EQ(oneField->columns(), L({"A^NVFIELD^B"}));
  EXPECT_EQ(AllRecords(*oneField), (std::vector<QStringList>{L({"1^NVFIELD^2"})}));

  // Records are cut first, so with both tokens equal no field token remains inside a record,
  // giving one column A and the records 1 and 2.
  options.fieldToken = options.lineToken = QStringLiteral("^X^");  // the line token wins
  const auto same = Open("A^X^1^X^2", options);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->columnCount(), 1);
  EXPECT_EQ(same->recordCount(), 2);
}

TEST_F(DataFileTest, TokensSplitAcrossReadsAreFound) {
  std::string bytes = "PCName^NVFIELD^UserName^NVFIELD^Note^NVLINE^\r\n";
  // Field lengths change with i and the Korean names take several bytes in UTF-8, so tokens fall
  // at many offsets relative to each chunk boundary.
  for (int i = 0; i < 40; ++i) {
    bytes += "PC" + std::to_string(i) + "^NVFIELD^사용자" + std::to_string(i) + "^NVFIELD^" +
             std::string(static_cast<std::size_t>(i % 7), 'x') + "^NVLINE^\r\n";
  }
  const auto whole = Open(bytes);
  ASSERT_TRUE(whole);
  const auto expected = AllRecords(*whole);
  ASSERT_EQ(expected.size(), 40u);
  // Sizes below, at and above the 8-byte line token and the 9-byte field token, all checked
  // against the result of one whole-file read.
  for (qint64 chunk : {1, 2, 3, 5, 7, 8, 9, 13, 64}) {
    SCOPED_TRACE(chunk);
    const auto chunked = Open(bytes, NvOptions(chunk));
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->columns(), whole->columns());
    EXPECT_EQ(AllRecords(*chunked), expected);
  }
}

TEST_F(DataFileTest, ErrorsNameTheFileAndTheProblem) {
  DataError error;
  const QString missing = PathOf(dir_.path() / "TVR_Nothing.txt");
  EXPECT_FALSE(DataFile::open(missing, NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::NotFound);
  EXPECT_EQ(error.path, missing);
  EXPECT_TRUE(error.message.english().contains(missing));

  // A path that passes through a missing directory is also NotFound, not a kind of its own.
  EXPECT_FALSE(DataFile::open(PathOf(dir_.path() / "TVR_Nothing.txt" / "x"), NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::NotFound);

  // A directory is refused by its kind, and the message says so.
  EXPECT_FALSE(DataFile::open(PathOf(dir_.path()), NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::NotAFile);
  EXPECT_TRUE(error.message.english().contains(u"directory"));

  const auto fifo = dir_.path() / "pipe.txt";
  // Opening a FIFO for reading blocks until a writer opens it, so the reader has to reject it as
  // NotAFile without waiting for one.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(DataFile::open(PathOf(fifo), NvOptions(), &error));  // must not hang
  EXPECT_EQ(error.kind, DataErrorKind::NotAFile);

  DataFileOptions small = NvOptions();
  // The 30-byte file is over the 10-byte limit, so it fails as TooLarge instead of being read in
  // part.
  small.maxFileBytes = 10;
  EXPECT_FALSE(Open("A^NVFIELD^B^NVLINE^1^NVFIELD^2", small));
  EXPECT_EQ(error_.kind, DataErrorKind::TooLarge);

  // An empty path is treated as a missing file.
  EXPECT_FALSE(DataFile::open(QString(), NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::NotFound);
}

TEST_F(DataFileTest, ProgressReportsBytesAndCanCancel) {
  // 1009 bytes in all ("A^NVLINE^" is 9), read in 300-byte chunks so progress is reported more
  // than once.
  const std::string bytes = "A^NVLINE^" + std::string(1000, 'x');
  std::vector<std::pair<qint64, qint64>> calls;
  DataFileOptions options = NvOptions(300);
  options.progress = [&](qint64 done, qint64 total) {
    calls.emplace_back(done, total);
    return true;
  };
  ASSERT_TRUE(Open(bytes, options));
  ASSERT_FALSE(calls.empty());
  // The last call reports done equal to total, and both equal the file's byte count.
  EXPECT_EQ(calls.back(), std::make_pair(qint64(bytes.size()), qint64(bytes.size())));
  // Done never falls from one call to the next.
  for (std::size_t k = 1; k < calls.size(); ++k) EXPECT_GE(calls[k].first, calls[k - 1].first);

  // Returning false once done reaches 600 stops the read, and open reports Cancelled rather than
  // handing back a partial file.
  options.progress = [](qint64 done, qint64) { return done < 600; };
  EXPECT_FALSE(Open(bytes, options));
  EXPECT_EQ(error_.kind, DataErrorKind::Cancelled);
}

TEST_F(DataFileTest, RecordsStayReadableWhenTheFileShrinksOnDisk) {
  const auto file = Open("A^NVFIELD^B^NVLINE^1^NVFIELD^2^NVLINE^3^NVFIELD^4");
  ASSERT_TRUE(file);
  // Once this small file is open, cutting it to nothing on disk must not change the records that
  // are read.
  ASSERT_EQ(::truncate((dir_.path() / "data.txt").c_str(), 0), 0);
  EXPECT_EQ(AllRecords(*file), (std::vector<QStringList>{L({"1", "2"}), L({"3", "4"})}));
}

TEST_F(DataFileTest, BytesInMemoryReadLikeTheSameFileOnDisk) {
  // A UTF-8 BOM, CRLF after a line token, a multi-byte name and a last record with no line token,
  // read in 3-byte chunks from both sources.
  const std::string bytes = "\xEF\xBB\xBF" "A^NVFIELD^B^NVLINE^\r\n1^NVFIELD^김^NVLINE^2";
  const auto onDisk = Open(bytes, NvOptions(3));
  DataError error;
  const auto inMemory = DataFile::openBytes(QStringLiteral("memory.txt"), bytes.data(), bytes.size(), NvOptions(3), &error);
  ASSERT_TRUE(onDisk && inMemory);
  EXPECT_EQ(inMemory->encoding(), onDisk->encoding());
  EXPECT_EQ(inMemory->columns(), onDisk->columns());
  EXPECT_EQ(AllRecords(*inMemory), AllRecords(*onDisk));
  // Zero bytes count as Empty, and since there is no path the message carries the name that was
  // given.
  EXPECT_FALSE(DataFile::openBytes(QStringLiteral("memory.txt"), bytes.data(), 0, NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::Empty);
  EXPECT_TRUE(error.message.english().contains(u"memory.txt"));
}

TEST_F(DataFileTest, ManyRecordsSpanSeveralOffsetBlocks) {
  std::string bytes = "N^NVLINE^";
  const int count = 70000;  // more than one block of offsets
  for (int i = 0; i < count; ++i) bytes += std::to_string(i) + "^NVLINE^";
  const auto file = Open(bytes);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->recordCount(), count);
  // Indices around 65536 and the last record; record i's only field holds i itself.
  for (qint64 i : {0, 1, 65535, 65536, 65537, count - 1}) {
    EXPECT_EQ(file->field(i, 0), QString::number(i));
  }
}

}  // namespace
}  // namespace control
