// The order selected during the data pass and completed in the background
// must be exactly what a plain full sort of the same records gives: order,
// groups, sums and charts, for every kind of report and encoding.

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "control/data/cp949_codec.h"
#include "control/data/field_values.h"
#include "control/report/report_index.h"
#include "control/report/template_parser.h"
#include "control/report/text_pool.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

using namespace report;

namespace {

enum class Encoding { Utf8, Cp949, Utf16Le };

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8: return "Utf8";
    case Encoding::Cp949: return "Cp949";
    case Encoding::Utf16Le: return "Utf16Le";
  }
  return "?";
}

// Columns: Dept, Name, Count, When. Few departments (groups, ties), names
// that differ only in case, empty fields, counts that are no number, dates
// that do not read: what decides an order when keys tie or are missing.
std::vector<QStringList> GenerateRows(int records, unsigned seed) {
  // Also texts that share their first bytes and differ only further on, in
  // case or in width, and one longer than any prefix a sort might read.
  static const char* const kDepts[] = {"영업부", "개발팀", "alpha",        "Alpha",       "",
                                       "총무부", "beta",   "영업부 제1팀", "영업부 제2팀"};
  static const std::string kLong(300, 'x');
  static const std::string kNames[] = {"Trojan.A",
                                       "trojan.a",
                                       "Worm.B",
                                       "",
                                       "김철수",
                                       "Adware.C",
                                       "adware.c",
                                       "zed",
                                       "Zed",
                                       "박민수",
                                       "Trojan.Win32.Agent.xyzA",
                                       "trojan.win32.agent.XYZa",
                                       "Trojan.Win32.Agent.xyz",
                                       "ＡＢＣ",
                                       "ａｂｃ",
                                       "abc",
                                       kLong + "A",
                                       kLong + "a",
                                       kLong};
  std::mt19937 random(seed);
  std::vector<QStringList> rows;
  rows.push_back({"Dept", "Name", "Count", "When"});
  for (int i = 0; i < records; ++i) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    QString name = QString::fromStdString(kNames[pick(static_cast<int>(std::size(kNames)))]);
    if (pick(3) == 0) name += QString::number(pick(400));  // many distinct names, still many ties
    QString count = QString::number(pick(50));
    if (pick(20) == 0) count = QStringLiteral("x");
    if (pick(25) == 0) count.clear();
    if (pick(25) == 0) count = QStringLiteral("-0");
    QString when = QStringLiteral("2026-%1-%2 10:00:00")
                       .arg(pick(12) + 1, 2, 10, QLatin1Char('0'))
                       .arg(pick(28) + 1, 2, 10, QLatin1Char('0'));
    if (pick(30) == 0) when = QStringLiteral("not a date");
    rows.push_back({QString::fromUtf8(kDepts[pick(static_cast<int>(std::size(kDepts)))]), name, count, when});
  }
  return rows;
}

std::string Encode(const QString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8: return text.toStdString();
    case Encoding::Cp949: return control::EncodeCp949(text);
    case Encoding::Utf16Le: {
      std::string bytes;
      for (QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
        bytes.push_back(static_cast<char>(c.unicode() >> 8));
      }
      return bytes;
    }
  }
  return {};
}

std::string DataBytes(const std::vector<QStringList>& rows, Encoding encoding) {
  QString text;
  for (const QStringList& row : rows) text += row.join(QStringLiteral("^NVFIELD^")) + QStringLiteral("^NVLINE^");
  std::string bytes = encoding == Encoding::Utf16Le ? std::string("\xFF\xFE") : std::string();
  return bytes + Encode(text, encoding);
}

struct Kind {
  const char* name;
  const char* templateText;
  int groupColumn;  // -1: not grouped
  bool groupDescending;
  // Sort keys after the group: column, descending, 0 text / 1 number / 2 date.
  std::vector<std::tuple<int, bool, int>> keys;
};

const Kind kKinds[] = {
    {"PlainByCountThenName",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Count format=number\n"
     "sort data=Count order=desc type=number\nsort data=Name\ntotals sum=Count\n",
     -1,
     false,
     {{2, true, 1}, {1, false, 0}}},
    {"GroupedWithChart",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=When\ncolumn data=Count format=number\nsort data=When order=desc "
     "type=date\n"
     "group data=Dept header=\"{value} ({count})\" footer=\"{count}\" sum=Count\ntotals sum=Count\n"
     "chart type=bar category=Dept top=10\n",
     0,
     false,
     {{3, true, 2}}},
    {"GroupedDescending",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Count format=number\nsort data=Dept order=desc\nsort data=Count "
     "type=number\n"
     "group data=Dept footer=\"{count}\" sum=Count\n",
     0,
     true,
     {{2, false, 1}}},
    {"TopTenChartByName",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Count format=number\nsort data=Name\nchart type=bar category=Name "
     "top=10\n"
     "chart type=pie category=Dept value=sum sum=Count top=3 other=Rest\n",
     -1,
     false,
     {{1, false, 0}}},
    {"TwoTextKeys",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Dept\nsort data=Name order=desc\nsort data=Dept\n",
     -1,
     false,
     {{1, true, 0}, {0, false, 0}}},
    {"FileOrder",
     "ozr 1\ntitle T\ncolumn data=Name\ncolumn data=Count format=number\ntotals sum=Count\n",
     -1,
     false,
     {}},
};

// The order a plain stable sort of the decoded fields gives.
std::vector<quint32> ReferenceOrder(const Kind& kind, const std::vector<QStringList>& rows) {
  const std::size_t n = rows.size() - 1;
  std::vector<quint32> order(n);
  std::iota(order.begin(), order.end(), 0u);
  auto field = [&](quint32 record, int column) -> const QString& { return rows[record + 1][column]; };
  auto number = [&](quint32 record, int column, int type) {
    if (type == 2) {
      qint64 key = 0;
      return control::ParseDateTimeKey(QStringView(field(record, column)), &key) ? double(key) : std::nan("");
    }
    double value = 0;
    return control::ParseDouble(QStringView(field(record, column)), &value) ? value : std::nan("");
  };
  std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
    if (kind.groupColumn >= 0) {
      int c = CompareTextsForSort(field(a, kind.groupColumn), field(b, kind.groupColumn));
      if (kind.groupDescending) c = -c;
      if (c != 0) return c < 0;
    }
    for (const auto& [column, descending, type] : kind.keys) {
      if (column == kind.groupColumn) continue;
      int c = 0;
      if (type == 0) {
        c = CompareTextsForSort(field(a, column), field(b, column));
        if (descending) c = -c;
      } else {
        const double x = number(a, column, type), y = number(b, column, type);
        if (std::isnan(x) || std::isnan(y))
          c = std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
        else
          c = (x < y ? -1 : (x > y ? 1 : 0)) * (descending ? -1 : 1);
      }
      if (c != 0) return c < 0;
    }
    return false;
  });
  return order;
}

struct Built {
  std::unique_ptr<control::DataFile> data;
  std::optional<ReportTemplate> report;
  ReportIndex index;
};

// `divided`: the file is used in place and indexed by two threads, one part
// each, however small it is.
Built Build(const testsupport::TempDir& dir, const Kind& kind, const std::string& bytes, bool divided) {
  Built built;
  TemplateParseResult parsed = ParseTemplate(QByteArray(kind.templateText), QStringLiteral("test.ozr"));
  for (const auto& issue : parsed.issues) ADD_FAILURE() << issue.message().toStdString();
  if (!parsed.report) return built;
  built.report = std::move(parsed.report);
  ReportIndexBuilder builder(*built.report, QStringLiteral("test.ozr"));
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  options.visitor = &builder;
  options.readChunkBytes = 4096;  // tokens cut by reads, as in big files
  if (divided) options.inPlaceFromBytes = options.divideFromBytes = 1;
  control::DataError error;
  built.data =
      control::DataFile::open(QString::fromStdString(dir.WriteFile("data.txt", bytes).string()), options, &error);
  EXPECT_TRUE(built.data) << error.message.english().toStdString();
  EXPECT_TRUE(builder.finished());
  if (builder.finished()) built.index = builder.takeIndex();
  if (divided && built.data && !built.data->usesFileInPlace())
    ADD_FAILURE() << "no lease on the temporary folder: the file was not divided";
  return built;
}

using Case = std::tuple<int /*kind*/, Encoding, int /*records*/, bool /*divided*/>;

class RecordOrderMatchesFullSort : public ::testing::TestWithParam<Case> {};

TEST_P(RecordOrderMatchesFullSort, HeadThenCompletedOrderGroupsSumsAndCharts) {
  const auto& [kindIndex, encoding, records, divided] = GetParam();
  const Kind& kind = kKinds[kindIndex];
  const std::vector<QStringList> rows = GenerateRows(records, 7u + static_cast<unsigned>(records));
  testsupport::TempDir dir;
  Built built = Build(dir, kind, DataBytes(rows, encoding), divided);
  ASSERT_TRUE(built.data);
  ASSERT_EQ(built.index.recordCount, records);
  // The data reads back as written, whatever the encoding.
  ASSERT_EQ(built.data->field(records - 1, 1), rows.back()[1]);

  const std::vector<quint32> expected = ReferenceOrder(kind, rows);
  const ReportIndex& index = built.index;

  // Before any completion: the head is known, and it is the full sort's start.
  qint64 known = 0;
  while (known < records && index.isKnown(known)) ++known;
  if (kind.keys.empty() && kind.groupColumn < 0) {
    EXPECT_EQ(known, records) << "file order is known at once";
  } else {
    EXPECT_EQ(known, std::min<qint64>(records, static_cast<qint64>(kHeadRecords)));
  }
  for (qint64 p = 0; p < known; ++p)
    ASSERT_EQ(index.recordAt(p), expected[static_cast<std::size_t>(p)]) << "head position " << p;

  // Then the whole order, as the background completion leaves it.
  if (index.order) index.order->completeNow();
  ASSERT_TRUE(index.isOrderComplete());
  for (qint64 p = 0; p < records; ++p)
    ASSERT_EQ(index.recordAt(p), expected[static_cast<std::size_t>(p)]) << "position " << p;

  // Groups: runs of the full order, with their counts and sums.
  if (kind.groupColumn >= 0) {
    std::vector<GroupRun> runs;
    for (qint64 p = 0; p < records; ++p) {
      const QStringList& row = rows[expected[static_cast<std::size_t>(p)] + 1];
      if (runs.empty() || runs.back().value != row[kind.groupColumn])
        runs.push_back({row[kind.groupColumn], p, 0, {0.0}});
      ++runs.back().count;
      double value = 0;
      if (control::ParseDouble(QStringView(row[2]), &value)) runs.back().sums[0] += value;
    }
    ASSERT_EQ(index.groups.size(), runs.size());
    for (std::size_t g = 0; g < runs.size(); ++g) {
      EXPECT_EQ(index.groups[g].value, runs[g].value) << "group " << g;
      EXPECT_EQ(index.groups[g].firstPosition, runs[g].firstPosition) << "group " << g;
      EXPECT_EQ(index.groups[g].count, runs[g].count) << "group " << g;
      ASSERT_EQ(index.groups[g].sums.size(), 1u);
      EXPECT_DOUBLE_EQ(index.groups[g].sums[0], runs[g].sums[0]) << "group " << g;
    }
  } else {
    EXPECT_TRUE(index.groups.empty());
  }

  // Charts by category: largest first, equal values by name.
  for (qsizetype c = 0; c < built.report->charts.size(); ++c) {
    const ChartDef& chart = built.report->charts[c];
    const int column = chart.categoryColumn == QStringLiteral("Dept") ? 0 : 1;
    std::map<QString, double> byCategory;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      double value = 1;
      if (chart.value == ChartValue::Count)
        value = 1;
      else if (!control::ParseDouble(QStringView(rows[r][2]), &value))
        value = 0;
      byCategory[rows[r][column]] += value;
    }
    std::vector<std::pair<QString, double>> sorted(byCategory.begin(), byCategory.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first.compare(b.first) < 0;
    });
    const std::size_t keep = std::min<std::size_t>(sorted.size(), static_cast<std::size_t>(chart.top));
    QStringList labels;
    QList<double> values;
    for (std::size_t i = 0; i < keep; ++i) {
      labels.append(sorted[i].first);
      values.append(sorted[i].second);
    }
    EXPECT_EQ(index.charts[c].labels, labels) << "chart " << c;
    EXPECT_EQ(index.charts[c].values, values) << "chart " << c;
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [kind, encoding, records, divided] = info.param;
  return std::string(kKinds[kind].name) + "_" + EncodingName(encoding) + "_" + std::to_string(records) +
         (divided ? "_Divided" : "");
}

// 3000 records: the head is a part of the order. 100 records: the head is
// all of it. 70000: the completion sorts on two threads and merges.
// Divided: the data pass itself ran on two threads, each with its own keys,
// sums and head, joined afterwards (CP949 is found in the first part and the
// whole file is indexed again).
INSTANTIATE_TEST_SUITE_P(Kinds, RecordOrderMatchesFullSort,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kKinds))),
                                            ::testing::Values(Encoding::Utf8, Encoding::Cp949, Encoding::Utf16Le),
                                            ::testing::Values(100, 3000), ::testing::Values(false, true)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(TwoThreads, RecordOrderMatchesFullSort,
                         ::testing::Values(Case{0, Encoding::Utf8, 70000, true}, Case{1, Encoding::Cp949, 70000, false},
                                           Case{4, Encoding::Utf16Le, 70000, true}),
                         CaseName);

// `records` numeric keys in no order, the first `headSize` of them selected.
std::unique_ptr<RecordOrder> UnsortedOrder(int records, std::size_t headSize) {
  std::vector<OrderKey> keys(1);
  keys[0].numeric = true;
  std::mt19937 random(3);
  for (int i = 0; i < records; ++i) keys[0].numbers.push_back(static_cast<double>(random() % 100000));
  HeadSelection head(headSize);
  for (quint32 i = 0; i < static_cast<quint32>(records); ++i) head.offer(keys, i);
  auto sorted = head.takeSorted(keys);
  return std::make_unique<RecordOrder>(records, std::move(sorted), std::move(keys));
}

// A cancelled order settles: whoever asks beyond the head afterwards gets
// an answer at once instead of waiting for a sort that will never finish,
// and the head stays.
void ExpectSettledWithOnlyTheHead(const RecordOrder& order, int records) {
  EXPECT_TRUE(order.failed());
  EXPECT_FALSE(order.isComplete());
  EXPECT_EQ(order.recordAt(records - 1), -1);
  EXPECT_TRUE(order.isKnown(3)) << "the head stays";
  EXPECT_FALSE(order.isKnown(4));
  EXPECT_GE(order.recordAt(0), 0);
}

TEST(RecordOrder, CancelledBeforeItStartsNothingIsWaitedFor) {
  const int records = 100000;
  auto order = UnsortedOrder(records, 4);
  order->cancel();
  order->startCompletion();  // starts nothing
  ExpectSettledWithOnlyTheHead(*order, records);
}

// Cancelling while the completion runs stops its threads and settles the
// order. The completion has no point where a test could hold it, so when
// cancel() lands inside it is a matter of time: it is forced by size. Two
// million records take the completion some 300 ms (a busy two-core machine)
// against the few microseconds between starting it and cancelling it here,
// so an order that comes out complete is a cancel that did not stop it, and
// fails.
TEST(RecordOrder, CancelWhileCompletingSettlesTheOrder) {
  const int records = 2000000;
  auto order = UnsortedOrder(records, 4);
  order->startCompletion();
  order->cancel();
  ExpectSettledWithOnlyTheHead(*order, records);
}

TEST(RecordOrder, PositionsBeyondTheHeadWaitForTheCompletion) {
  const int records = 5000;
  std::vector<OrderKey> keys(1);
  keys[0].numeric = true;
  keys[0].descending = true;
  for (int i = 0; i < records; ++i) keys[0].numbers.push_back(static_cast<double>(i % 7));
  HeadSelection head(10);
  for (quint32 i = 0; i < static_cast<quint32>(records); ++i) head.offer(keys, i);
  RecordOrder order(records, head.takeSorted(keys), std::move(keys));
  EXPECT_TRUE(order.isKnown(9));
  EXPECT_FALSE(order.isKnown(10));
  EXPECT_EQ(order.recordAt(0), 6);  // value 6, lowest record number first
  EXPECT_EQ(order.recordAt(1), 13);
  // Not started by anyone: asking beyond the head completes it.
  EXPECT_EQ(order.recordAt(records - 1), 4998);  // value 0, highest record number last
  EXPECT_TRUE(order.isComplete());
  EXPECT_EQ(order.completionPercent(), 100);
  EXPECT_EQ(order.recordAt(records), -1);
  EXPECT_EQ(order.recordAt(-1), -1);
}

}  // namespace
