/*
 * Checks that a RecordVisitor set in the options is fed during the same pass that indexes the
 * file. The pass calls begin() with the header's columns, and the visitor answers with the column
 * numbers it wants. Each record then goes to visit() with only those fields, in the order asked,
 * where they can be read as text, numbers, date keys or byte-cut prefixes. end() receives the
 * record count. The tests also cover tokens split across reads, UTF-16 input, a restart when the
 * file proves to be CP949, an empty request, and a cancelled open.
 */
#include "data_file_test_support.h"

namespace control {
namespace {

using namespace control::testing;

// Gathers what a grouped report with a monthly chart would: the group names,
// a sum, a month count, in the same pass that indexes the file.
class GatheringVisitor : public RecordVisitor {
 public:
  // The names are kept so that begin can look them up in whatever header the pass reports.
  explicit GatheringVisitor(std::vector<QString> wanted) : m_wantedNames(std::move(wanted)) {}
  // Each wanted name maps to its header position; a missing name gives -1, which is still
  // returned, and the test expects an empty text for it. Every list is cleared because begin can
  // be called twice in one open. In the CP949 test that leaves 51 rows rather than the earlier
  // visits plus 51.
  std::vector<int> begin(const QStringList& columns) override {
    m_columns = columns;
    ++beginCalls;
    indexes.clear();
    rows.clear();
    ints.clear();
    doubles.clear();
    dates.clear();
    empties.clear();
    std::vector<int> numbers;
    for (const QString& name : m_wantedNames) numbers.push_back(int(columns.indexOf(name)));
    return numbers;
  }
  // `k` and the conversion arguments count positions in the request, not file columns: position 1
  // is Count and position 2 is DetectedAt in the first test. A failed conversion is stored as -1,
  // so " 12 " gives 12, while "2.5" gives -1 as an integer and 2.5 as a double.
  void visit(const VisitedRecord& record) override {
    indexes.push_back(record.index());
    QStringList texts;
    for (int k = 0; k < record.size(); ++k) texts.append(record.text(k));
    rows.push_back(texts);
    qint64 n = 0;
    ints.push_back(record.toInt64(1, &n) ? n : -1);
    double d = 0;
    doubles.push_back(record.toDouble(1, &d) ? d : -1);
    qint64 key = 0;
    dates.push_back(record.toDateTimeKey(2, &key) ? key : -1);
    empties.push_back(record.isEmpty(0));
  }
  // It stays -1 until end() is called, so a failed open shows as -1.
  void end(qint64 count) override { endCount = count; }

  std::vector<QString> m_wantedNames;
  QStringList m_columns;
  std::vector<qint64> indexes;
  std::vector<QStringList> rows;
  std::vector<qint64> ints;
  std::vector<double> doubles;
  std::vector<qint64> dates;
  std::vector<bool> empties;
  qint64 endCount = -1;
  int beginCalls = 0;
};

// The header has four columns. PC3 has a single field, so its asked columns read empty, and PC4's
// fifth field lies beyond the header.
const char kBytes[] =
    "PCName^NVFIELD^Department^NVFIELD^DetectedAt^NVFIELD^Count^NVLINE^\r\n"
    "PC1^NVFIELD^영업부^NVFIELD^2026-03-05 10:11:12^NVFIELD^ 12 ^NVLINE^\r\n"
    "PC2^NVFIELD^개발팀^NVFIELD^2026-04-01^NVFIELD^2.5^NVLINE^\r\n"
    "PC3^NVLINE^\r\n"
    "PC4^NVFIELD^개발팀^NVFIELD^yesterday^NVFIELD^-7^NVFIELD^extra^NVLINE^\r\n";

// Reads of 1 and 7 bytes split every token across reads; all three sizes must give the same
// visits.
TEST(RecordVisitorTest, SeesTheAskedColumnsOfEveryRecordDuringTheIndexPass) {
  for (qint64 chunk : {qint64(1), qint64(7), qint64(1) << 20}) {
    SCOPED_TRACE(chunk);
    testsupport::TempDir dir;
    // Asked out of file order, one column that does not exist.
    GatheringVisitor visitor({QStringLiteral("Department"), QStringLiteral("Count"),
                              QStringLiteral("DetectedAt"), QStringLiteral("Missing")});
    DataFileOptions options = NvOptions(chunk);
    options.visitor = &visitor;
    DataError error;
    const auto file = DataFile::open(PathOf(dir.WriteFile("d.txt", kBytes)), options, &error);
    ASSERT_TRUE(file) << error.message.english().toStdString();
    EXPECT_EQ(visitor.m_columns, file->columns());
    EXPECT_EQ(visitor.indexes, (std::vector<qint64>{0, 1, 2, 3}));
    EXPECT_EQ(visitor.endCount, 4);
    // Rows follow the asked order, and the fourth, the missing column, is always empty.
    EXPECT_EQ(visitor.rows, (std::vector<QStringList>{L({"영업부", " 12 ", "2026-03-05 10:11:12", ""}),
                                                      L({"개발팀", "2.5", "2026-04-01", ""}),
                                                      L({"", "", "", ""}),
                                                      L({"개발팀", "-7", "yesterday", ""})}));
    EXPECT_EQ(visitor.ints, (std::vector<qint64>{12, -1, -1, -7}));
    EXPECT_EQ(visitor.doubles, (std::vector<double>{12, 2.5, -1, -7}));
    // A date key is the digits YYYYMMDDhhmmss: "2026-04-01" gives 20260401000000, and "yesterday"
    // fails.
    EXPECT_EQ(visitor.dates, (std::vector<qint64>{20260305101112, 20260401000000, -1, -1}));
    EXPECT_EQ(visitor.empties, (std::vector<bool>{false, false, true, false}));
  }
}

// The last record has no closing token and must still be visited. A null error pointer is accepted
// here.
TEST(RecordVisitorTest, ReadsUtf16FieldsWithoutDecodingThemFirst) {
  testsupport::TempDir dir;
  GatheringVisitor visitor({QStringLiteral("PCName"), QStringLiteral("Count"), QStringLiteral("DetectedAt")});
  DataFileOptions options = NvOptions();
  options.visitor = &visitor;
  const auto path = dir.WriteFile(
      "d.txt", testsupport::Utf16LeWithBom(u"PCName^NVFIELD^Count^NVFIELD^DetectedAt^NVLINE^"
                                           u"김PC^NVFIELD^42^NVFIELD^2026-12-31 23:59:59"));
  ASSERT_TRUE(DataFile::open(PathOf(path), options, nullptr));
  EXPECT_EQ(visitor.rows, (std::vector<QStringList>{L({"김PC", "42", "2026-12-31 23:59:59"})}));
  EXPECT_EQ(visitor.ints, (std::vector<qint64>{42}));
  EXPECT_EQ(visitor.dates, (std::vector<qint64>{20261231235959}));
}

// With 64-byte reads, the ASCII records are visited before the non-UTF-8 bytes are reached, so the
// pass begins again as CP949. That makes two begin calls, and 51 rows afterwards, with the last
// one decoded as CP949.
TEST(RecordVisitorTest, StartsAgainWhenAFileTurnsOutToBeCp949) {
  testsupport::TempDir dir;
  std::string bytes = "Name^NVFIELD^Count^NVLINE^";
  for (int i = 0; i < 50; ++i) bytes += "PC-" + std::to_string(i) + "^NVFIELD^1^NVLINE^";
  bytes += "\xB1\xE8\xC3\xB6\xBC\xF6^NVFIELD^2^NVLINE^";  // CP949, not UTF-8
  GatheringVisitor visitor({QStringLiteral("Name"), QStringLiteral("Count")});
  DataFileOptions options = NvOptions(64);
  options.visitor = &visitor;
  const auto file = DataFile::open(PathOf(dir.WriteFile("d.txt", bytes)), options, nullptr);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->encoding(), DataEncoding::Cp949);
  EXPECT_EQ(visitor.beginCalls, 2);
  ASSERT_EQ(visitor.rows.size(), 51u);
  EXPECT_EQ(visitor.rows.back(), L({"김철수", "2"}));
  EXPECT_EQ(visitor.rows.front(), L({"PC-0", "1"}));
  EXPECT_EQ(visitor.endCount, 51);
}

// An empty request means visit is never called, yet end still receives 4. A progress callback that
// returns false cancels the open, which then fails and never calls end.
TEST(RecordVisitorTest, AnEmptyRequestSkipsVisitsAndAFailedOpenSkipsEnd) {
  testsupport::TempDir dir;
  GatheringVisitor none({});
  DataFileOptions options = NvOptions();
  options.visitor = &none;
  ASSERT_TRUE(DataFile::open(PathOf(dir.WriteFile("d.txt", kBytes)), options, nullptr));
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.endCount, 4);

  GatheringVisitor cancelled({QStringLiteral("PCName")});
  options.visitor = &cancelled;
  options.progress = [](qint64, qint64) { return false; };
  EXPECT_FALSE(DataFile::open(PathOf(dir.WriteFile("d.txt", kBytes)), options, nullptr));
  EXPECT_EQ(cancelled.endCount, -1);
}

}  // namespace
}  // namespace control

namespace control {
namespace {

using namespace control::testing;

// Takes each record's first field cut to a number of bytes.
class PrefixVisitor : public RecordVisitor {
 public:
  explicit PrefixVisitor(std::size_t maxBytes) : m_maxBytes(maxBytes) {}
  std::vector<int> begin(const QStringList&) override { return {0}; }
  // Cuts the first asked field to at most m_maxBytes bytes of the file's own encoding, dropping a
  // character that does not fit whole.
  void visit(const VisitedRecord& record) override { prefixes.append(record.textPrefix(0, m_maxBytes)); }
  std::size_t m_maxBytes;
  QStringList prefixes;
};

struct PrefixCase {
  const char* name;
  std::string bytes;     // the whole file: header "K", one record
  std::size_t maxBytes;
  QString expected;
};

class TextPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

// A prefix never ends in half a character, whatever the encoding.
TEST_P(TextPrefixTest, CutsAtAWholeCharacter) {
  PrefixVisitor visitor(GetParam().maxBytes);
  DataFileOptions options = NvOptions();
  options.visitor = &visitor;
  DataError error;
  ASSERT_TRUE(
      DataFile::openBytes(QStringLiteral("t"), GetParam().bytes.data(), GetParam().bytes.size(), options, &error))
      << error.message.english().toStdString();
  ASSERT_EQ(visitor.prefixes.size(), 1);
  EXPECT_EQ(visitor.prefixes[0], GetParam().expected);
}

// Writes the FF FE mark, then each unit low byte first, stopping at the terminating zero.
std::string Utf16Le(const char16_t* text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t* p = text; *p; ++p) {
    bytes.push_back(static_cast<char>(*p & 0xFF));
    bytes.push_back(static_cast<char>(*p >> 8));
  }
  return bytes;
}

// AsciiCut keeps 4 of 6 bytes. Utf8InsideACharacter gets 5 bytes, 3 for the first syllable and 2
// of the second, and the broken syllable is dropped. Utf16OddCut gets 3 bytes, which hold one
// whole 2-byte unit, "a", plus half of "b".
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextPrefixTest,
    ::testing::Values(
        PrefixCase{"ShortFieldWhole", "K^NVLINE^abc^NVLINE^", 10, QStringLiteral("abc")},
        PrefixCase{"AsciiCut", "K^NVLINE^abcdef^NVLINE^", 4, QStringLiteral("abcd")},
        // 영업부: three bytes each in UTF-8; 5 bytes hold one whole syllable.
        PrefixCase{"Utf8InsideACharacter", "K^NVLINE^\xEC\x98\x81\xEC\x97\x85\xEB\xB6\x80^NVLINE^", 5, QStringLiteral("영")},
        PrefixCase{"Utf8AtACharacterEnd", "K^NVLINE^\xEC\x98\x81\xEC\x97\x85\xEB\xB6\x80^NVLINE^", 6, QStringLiteral("영업")},
        // CP949: 영 is BF B5, 업 is BE F7; "a" first shifts the pairs by one.
        PrefixCase{"Cp949InsideAPair", "K^NVLINE^a\xBF\xB5\xBE\xF7^NVLINE^", 4, QStringLiteral("a영")},
        PrefixCase{"Cp949AfterAPair", "K^NVLINE^a\xBF\xB5\xBE\xF7^NVLINE^", 5, QStringLiteral("a영업")},
        PrefixCase{"Utf16OddCut", Utf16Le(u"K^NVLINE^abc^NVLINE^"), 3, QStringLiteral("a")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace control
