#include "data_file_test_support.h"

namespace control {
namespace {

using namespace control::testing;

// Gathers what a grouped report with a monthly chart would: the group names,
// a sum, a month count, in the same pass that indexes the file.
class GatheringVisitor : public RecordVisitor {
 public:
  explicit GatheringVisitor(std::vector<QString> wanted) : m_wantedNames(std::move(wanted)) {}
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

const char kBytes[] =
    "PCName^NVFIELD^Department^NVFIELD^DetectedAt^NVFIELD^Count^NVLINE^\r\n"
    "PC1^NVFIELD^영업부^NVFIELD^2026-03-05 10:11:12^NVFIELD^ 12 ^NVLINE^\r\n"
    "PC2^NVFIELD^개발팀^NVFIELD^2026-04-01^NVFIELD^2.5^NVLINE^\r\n"
    "PC3^NVLINE^\r\n"
    "PC4^NVFIELD^개발팀^NVFIELD^yesterday^NVFIELD^-7^NVFIELD^extra^NVLINE^\r\n";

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
    ASSERT_TRUE(file) << error.message.toStdString();
    EXPECT_EQ(visitor.m_columns, file->columns());
    EXPECT_EQ(visitor.indexes, (std::vector<qint64>{0, 1, 2, 3}));
    EXPECT_EQ(visitor.endCount, 4);
    EXPECT_EQ(visitor.rows, (std::vector<QStringList>{L({"영업부", " 12 ", "2026-03-05 10:11:12", ""}),
                                                      L({"개발팀", "2.5", "2026-04-01", ""}),
                                                      L({"", "", "", ""}),
                                                      L({"개발팀", "-7", "yesterday", ""})}));
    EXPECT_EQ(visitor.ints, (std::vector<qint64>{12, -1, -1, -7}));
    EXPECT_EQ(visitor.doubles, (std::vector<double>{12, 2.5, -1, -7}));
    EXPECT_EQ(visitor.dates, (std::vector<qint64>{20260305101112, 20260401000000, -1, -1}));
    EXPECT_EQ(visitor.empties, (std::vector<bool>{false, false, true, false}));
  }
}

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
