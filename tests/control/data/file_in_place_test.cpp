// A large data file is used in place from the file cache under a lease; what
// another process then does to the file on disk must not change or fault the
// records already open.
#include "data_file_test_support.h"

#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

namespace control::testing {
namespace {

// One change that another process makes to the data file; `name` becomes the test's suffix through
// the generator lambda at the end of the instantiation.
struct ChangeCase {
  const char* name;
  const char* command;  // run by sh with the file's path as $1
};

// Each parameter gets its own fixture object, so `dir_` is a fresh temporary folder for each
// change case.
class FileChangedOnDiskTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  testsupport::TempDir dir_;
};

// Builds `sh -c '<command>' sh '<path>'`, so inside the command $0 is "sh" and $1 is the path. The
// single quotes delimit the command, which is why the commands given here quote only with double
// quotes. Returns std::system's status, which the caller requires to be 0.
int RunShell(const char* command, const std::filesystem::path& path) {
  const std::string line = std::string("sh -c '") + command + "' sh '" + path.string() + "'";
  return std::system(line.c_str());
}

// Takes a snapshot of every record, lets the shell change the file, and then requires the same
// records. It checks them through AllRecords and through field() on the last record, so both ways
// of reading are exercised after the change.
TEST_P(FileChangedOnDiskTest, OpenRecordsStayAsTheyWere) {
  // Without a lease the file is copied into memory, no change on disk can reach the records, and
  // the test would prove nothing.
  if (!LeasesGranted(dir_)) GTEST_SKIP() << "this file system grants no leases; files are read into memory";
  const auto path = dir_.WriteFile("data.txt", LargeData());
  DataError error;
  const auto file = DataFile::open(PathOf(path), NvOptions(), &error);
  ASSERT_TRUE(file) << error.message.english().toStdString();
  // Guards against the same empty pass where leases exist but the file was still copied into
  // memory.
  ASSERT_TRUE(file->usesFileInPlace()) << "leases are granted here, yet the file was read into memory";
  const std::vector<QStringList> before = AllRecords(*file);
  // 150000 is LargeData's record count; index 149999, used below, is its last record.
  ASSERT_EQ(before.size(), 150000u);

  // The truncate commands retry up to 100 times, 0.1 s apart, and exit 1 if none succeeds, so this
  // fails after about ten seconds rather than hanging.
  ASSERT_EQ(RunShell(GetParam().command, path), 0);

  EXPECT_EQ(AllRecords(*file), before);
  EXPECT_EQ(file->field(149999, 0), QStringLiteral("record-149999"));
}

// CutInHalf shortens the file to 3000000 bytes. OverwrittenInPlace writes 20 bytes at offset 5000,
// and conv=notrunc keeps the rest. ReplacedByRename puts a new file under the same name, so the
// open file's own bytes are left alone while the name points elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedOnDiskTest,
    // truncate opens without waiting: it is turned away while the lease
    // breaks, and gets through once the bytes are our own.
    ::testing::Values(
        ChangeCase{"TruncatedToNothing",
                   "for i in $(seq 100); do truncate -s 0 \"$1\" 2>/dev/null && exit 0; sleep 0.1; done; exit 1"},
        ChangeCase{"TruncatedByRedirection", ": > \"$1\""},
        ChangeCase{"CutInHalf",
                   "for i in $(seq 100); do truncate -s 3000000 \"$1\" 2>/dev/null && exit 0; sleep 0.1; done; exit 1"},
        ChangeCase{"OverwrittenInPlace",
                   "printf XXXXXXXXXXXXXXXXXXXX | dd of=\"$1\" bs=1 seek=5000 conv=notrunc status=none"},
        ChangeCase{"ReplacedByRename", "printf \"A^NVLINE^b\" > \"$1.new\" && mv \"$1.new\" \"$1\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The writer's descriptor is open across DataFile::open, so no lease can be had and the file must
// be read into memory. Cutting the file to nothing afterwards shows that the copy no longer
// depends on the disk.
TEST(FileInPlace, AFileOpenForWritingIsReadIntoMemoryInstead) {
  testsupport::TempDir dir;
  const auto path = dir.WriteFile("data.txt", LargeData());
  // A console still writing the file: no lease can be had.
  const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  DataError error;
  const auto file = DataFile::open(PathOf(path), NvOptions(), &error);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->usesFileInPlace());
  // The file is cut to zero bytes after it was opened; the count and field checked below must come
  // from the copy in memory.
  ASSERT_EQ(::ftruncate(writer, 0), 0);
  ::close(writer);
  EXPECT_EQ(file->recordCount(), 150000);
  EXPECT_EQ(file->field(149999, 0), QStringLiteral("record-149999"));
}

// Records as a visitor of two columns sees them; fork() and join() keep
// file order, so a divided pass must see exactly what one thread sees.
class ListingVisitor : public RecordVisitor {
 public:
  // Asks for columns 0 and 1, whatever the header names them. Clearing `seen` makes a listing
  // start over if the pass begins again.
  std::vector<int> begin(const QStringList& columns) override {
    (void)columns;
    seen.clear();
    return {0, 1};
  }
  // One line per record, "index|first|second", so equal listings mean equal order, indexes and
  // texts.
  void visit(const VisitedRecord& record) override {
    seen.push_back(QString::number(record.index()) + u'|' + record.text(0) + u'|' + record.text(1));
  }
  // Counts forks on this visitor only; the part it returns starts with an empty listing and a fork
  // count of 0.
  std::unique_ptr<RecordVisitor> fork() override {
    ++forks;
    return std::make_unique<ListingVisitor>();
  }
  // Join treats the part's indexes as counted from 0 after every record already listed here, and
  // shifts each one by that many. For example, with 150 lines here, the part's "2|n152|152"
  // becomes "152|n152|152". Only the text before the first bar is renumbered; mid(bar) keeps the
  // bar and both fields as they were.
  void join(RecordVisitor& part) override {
    const qint64 shift = static_cast<qint64>(seen.size());
    for (const QString& line : static_cast<ListingVisitor&>(part).seen) {
      const qsizetype bar = line.indexOf(u'|');
      seen.push_back(QString::number(line.left(bar).toLongLong() + shift) + line.mid(bar));
    }
  }
  std::vector<QString> seen;
  int forks = 0;
};

// Concatenates record(0) through record(count - 1); a count of 0 gives an empty string.
std::string Repeat(int count, const std::function<std::string(int)>& record) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += record(i);
  return bytes;
}

// The UTF-8 input is decoded by QString into UTF-16 units, and each unit is written low byte first
// after the FF FE byte-order mark. A character outside the basic plane arrives as two surrogate
// units, so it is written as four bytes.
std::string Utf16Le(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (QChar c : QString::fromStdString(utf8)) {
    bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

// `bytes` is the whole file, and `lineToken` is the record token handed to the options; it is
// empty in the LineFeeds case.
struct DivisionCase {
  const char* name;
  std::string bytes;
  const char* lineToken;
};

class DividedPassTest : public ::testing::TestWithParam<DivisionCase> {};

// The reference comes from openBytes, which must not fork, and fixes what one thread reads and
// visits. The same bytes are then opened from disk with division forced at a hundred first-read
// sizes. Each open must match the reference in encoding, columns, every record's raw fields and
// the visitor's listing.
TEST_P(DividedPassTest, ReadsAndVisitsLikeOneThread) {
  const DivisionCase& c = GetParam();
  DataFileOptions options = NvOptions();
  options.lineToken = QString::fromUtf8(c.lineToken);
  ListingVisitor alone;
  options.visitor = &alone;
  DataError error;
  const auto reference =
      DataFile::openBytes(QStringLiteral("memory.txt"), c.bytes.data(), c.bytes.size(), options, &error);
  ASSERT_TRUE(reference) << error.message.english().toStdString();
  ASSERT_EQ(alone.forks, 0);

  testsupport::TempDir dir;
  if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases; nothing is divided";
  const QString path = PathOf(dir.WriteFile("data.txt", c.bytes));
  // A threshold of one byte makes every file here large enough both to be used in place and to be
  // divided.
  options.inPlaceFromBytes = options.divideFromBytes = 1;
  // The division lies halfway between the first read's end and the file's:
  // a hundred read sizes move it across a hundred neighbouring bytes.
  for (qint64 chunk = 64; chunk < 264; chunk += 2) {
    SCOPED_TRACE("first read of " + std::to_string(chunk) + " bytes");
    ListingVisitor divided;
    options.visitor = &divided;
    // `chunk` takes the even sizes from 64 through 262.
    options.readChunkBytes = chunk;
    const auto file = DataFile::open(path, options, &error);
    ASSERT_TRUE(file) << error.message.english().toStdString();
    ASSERT_TRUE(file->usesFileInPlace()) << "leases are granted here, yet the file was read into memory";
    // Exactly one fork means the pass was split into exactly two parts.
    ASSERT_EQ(divided.forks, 1);
    ASSERT_EQ(file->encoding(), reference->encoding());
    ASSERT_EQ(file->columns(), reference->columns());
    ASSERT_EQ(file->recordCount(), reference->recordCount());
    QStringList mine, theirs;
    // The recordCount equality above makes every index i valid in both files.
    for (qint64 i = 0; i < file->recordCount(); ++i) {
      file->readRawFields(i, mine);
      reference->readRawFields(i, theirs);
      ASSERT_EQ(mine, theirs) << "record " << i;
    }
    // After join, the divided listing must equal the single-thread one line for line, indexes
    // included.
    ASSERT_EQ(divided.seen, alone.seen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DividedPassTest,
    ::testing::Values(
        DivisionCase{"Plain",
                     "A^NVFIELD^B^NVLINE^" + Repeat(300,
                                                    [](int i) {
                                                      // Record i is "n<i>", a field token, and then "<i>",
                                                      // so every record differs and a record read from the
                                                      // wrong place shows up as a wrong line.
                                                      return "n" + std::to_string(i) + "^NVFIELD^" + std::to_string(i) +
                                                             "^NVLINE^";
                                                    }),
                     "^NVLINE^"},
        // Tokens that overlap: only a left-to-right match may divide.
        DivisionCase{
            "OverlappingTokens",
            "A^NVFIELD^B^NVLINE^" +
                Repeat(300, [](int i) { return "n" + std::to_string(i) + (i % 3 ? "^NVLINE^" : "^NVLINE^NVLINE^"); }),
            "^NVLINE^"},
        DivisionCase{"TokenOverlappingItself",
                     "A^NVFIELD^B\naa" +
                         Repeat(400, [](int i) { return std::string(i % 5 + 1, 'a') + "b" + std::to_string(i); }),
                     "aa"},
        DivisionCase{"EmptyRecordsAndLineBreaks",
                     "A^NVFIELD^B^NVLINE^\r\n" + Repeat(300,
                                                        [](int i) {
                                                          // Every fourth record, starting at i = 0, is empty.
                                                          // The others begin with CR LF and carry another CR
                                                          // LF before the token, so line breaks sit on both
                                                          // sides of the record tokens.
                                                          return i % 4 ? "\r\nx" + std::to_string(i) +
                                                                             "^NVFIELD^y\r\n^NVLINE^"
                                                                       : std::string("^NVLINE^\r\n");
                                                        }),
                     "^NVLINE^"},
        DivisionCase{"LineFeeds",
                     "A^NVFIELD^B\n" + Repeat(300, [](int i) { return "김" + std::to_string(i) + "^NVFIELD^값\r\n"; }),
                     ""},
        DivisionCase{"Utf8Bom",
                     "\xEF\xBB\xBF"
                     "A^NVFIELD^B^NVLINE^" +
                         Repeat(300,
                                [](int i) {
                                  // Each record starts with three Korean syllables, three bytes
                                  // each in UTF-8, after the byte-order mark at the start of the
                                  // file.
                                  return "영업부" + std::to_string(i) + "^NVFIELD^" + std::to_string(i) + "^NVLINE^";
                                }),
                     "^NVLINE^"},
        DivisionCase{"Utf16LeBom",
                     Utf16Le("A^NVFIELD^B^NVLINE^" +
                             Repeat(300, [](int i) { return "개발" + std::to_string(i) + "^NVFIELD^x^NVLINE^"; })),
                     "^NVLINE^"},
        // Plain ASCII up to the middle, Korean in CP949 after it: only the
        // second part sees that the file is not UTF-8.
        DivisionCase{"Cp949OnlyInTheSecondPart",
                     "A^NVFIELD^B^NVLINE^" + Repeat(300,
                                                    [](int i) {
                                                      // Records 251 to 299 carry the two bytes B1 E8 in
                                                      // place of "k", so the first 251 records are plain
                                                      // ASCII.
                                                      return "n" + std::to_string(i) + "^NVFIELD^" +
                                                             (i > 250 ? std::string("\xB1\xE8") : std::string("k")) +
                                                             "^NVLINE^";
                                                    }),
                     "^NVLINE^"},
        DivisionCase{"CutCharacterAtTheEnd",
                     "A^NVFIELD^B^NVLINE^" +
                         Repeat(300, [](int i) { return "n" + std::to_string(i) + "^NVFIELD^v^NVLINE^"; }) +
                         "last^NVFIELD^\xEA\xB9",
                     "^NVLINE^"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancelling while the second part is indexed stops its thread too; so
// does a file with more records than allowed, wherever they lie.
TEST(DividedPass, CancelAndTooManyRecordsStopBothParts) {
  testsupport::TempDir dir;
  if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases; nothing is divided";
  const QString path = PathOf(dir.WriteFile("data.txt", LargeData()));
  DataFileOptions options = NvOptions(4096);
  options.inPlaceFromBytes = options.divideFromBytes = 1;
  ListingVisitor visitor;
  options.visitor = &visitor;
  int calls = 0;
  options.progress = [&](qint64, qint64) { return ++calls < 3; };
  DataError error;
  EXPECT_FALSE(DataFile::open(path, options, &error));
  EXPECT_EQ(error.kind, DataErrorKind::Cancelled);
  EXPECT_EQ(visitor.forks, 1) << "the pass was divided before it was cancelled";

  options.progress = {};
  options.maxRecords = 149999;
  EXPECT_FALSE(DataFile::open(path, options, &error));
  EXPECT_EQ(error.kind, DataErrorKind::TooLarge);
  options.maxRecords = 150000;
  const auto file = DataFile::open(path, options, &error);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->recordCount(), 150000);
  EXPECT_EQ(visitor.seen.size(), 150000u);
  EXPECT_EQ(visitor.seen.back(), QStringLiteral("149999|record-149999|1049993"));
}

}  // namespace
}  // namespace control::testing
