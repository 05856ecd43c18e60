// A CSV export whose rows are read on two threads must write the file the
// row-by-row export writes, report the same progress and fail the same way.
#include "control/export/csv_sink.h"
#include "control/export/table_export.h"

#include "export_test_support.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace control {
namespace {

using namespace control::testing;

// A CSV sink seen only through writeRow(): the row-by-row export.
class RowByRowCsv : public TableSink {
 public:
  RowByRowCsv(const QString& path, CellValues values) : m_csv(path, values) {}
  bool begin(const QList<ExportColumn>& columns, ExportError* error) override { return m_csv.begin(columns, error); }
  bool writeRow(const QStringList& fields, ExportError* error) override { return m_csv.writeRow(fields, error); }
  bool finish(ExportError* error) override { return m_csv.finish(error); }
  void cancel() override { m_csv.cancel(); }

 private:
  CsvSink m_csv;
};

const QList<ExportColumn> kColumns = {{QStringLiteral("name"), false, 0, {}},
                                      {QStringLiteral("count"), true, 0, {}},
                                      {QStringLiteral("note, quoted"), false, 0, {}}};

// Rows of every kind of cell, some short, some long, by number.
void Row(qint64 i, QStringList& fields) {
  static const QStringList cells = {QStringLiteral("=cmd|' /C calc'!A0"),
                                    QStringLiteral("-1,234.50"),
                                    QStringLiteral("김철수, 개발팀"),
                                    QStringLiteral("say \"hi\""),
                                    QStringLiteral("line\r\nbreak"),
                                    QString(),
                                    QStringLiteral("@SUM(A1)")};
  fields = {QStringLiteral("PC-%1").arg(i), cells[i % cells.size()], cells[(i / 7) % cells.size()]};
  if (i % 11 == 0) fields.removeLast();
  if (i % 13 == 0) fields.append(QStringLiteral("extra"));
}

struct Outcome {
  bool ok = false;
  ExportError error;
  std::vector<qint64> progress;
};

// 4096-row blocks: five and a bit, so that the last pair is cut short.
constexpr qint64 kRows = 4096 * 5 + 17;

Outcome Export(TableSink& sink, qint64 cancelAt, const RowSources& sources) {
  Outcome run;
  run.ok = ExportTable(
      sink, kColumns, kRows, sources,
      [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, kRows);
        run.progress.push_back(done);
        return done != cancelAt;
      },
      &run.error);
  return run;
}

RowSources Sources(qint64 failAt) {
  return [failAt] {
    return [failAt](qint64 i, QStringList& fields, ExportError* error) {
      if (i == failAt) {
        *error = {ExportErrorKind::WriteFailed, QStringLiteral("r.csv"), QStringLiteral("row %1 gone").arg(i)};
        return false;
      }
      Row(i, fields);
      return true;
    };
  };
}

TEST(TableExportInBlocks, WritesTheRowByRowFileAndProgressForGuardedAndRawCells) {
  for (const CellValues values : {CellValues::Guarded, CellValues::Raw}) {
    testsupport::TempDir dir;
    CsvSink blocks(PathOf(dir.path() / "blocks.csv"), values);
    RowByRowCsv single(PathOf(dir.path() / "single.csv"), values);
    const Outcome a = Export(blocks, -1, Sources(-1));
    const Outcome b = Export(single, -1, Sources(-1));
    ASSERT_TRUE(a.ok) << a.error.message.english().toStdString();
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.progress, b.progress);
    const std::string written = ReadBytes(dir.path() / "blocks.csv");
    EXPECT_EQ(written, ReadBytes(dir.path() / "single.csv"));
    EXPECT_NE(written.find(values == CellValues::Guarded ? "'=cmd" : ",=cmd"), std::string::npos);
  }
}

TEST(TableExportInBlocks, ACancelOrAFailedRowInEitherBlockLeavesTheTargetAsItWas) {
  struct Case {
    const char* name;
    qint64 cancelAt, failAt;
  };
  // Blocks are read in pairs: the first of a pair here, the second on the
  // other thread.
  for (const Case& c : {Case{"cancel, first of a pair", 4096 * 2, -1}, Case{"cancel, second of a pair", 4096 * 3, -1},
                        Case{"cancel after the last row", kRows, -1}, Case{"fail, first of a pair", -1, 4096 * 2 + 5},
                        Case{"fail, second of a pair", -1, 4096 * 3 + 5}}) {
    testsupport::TempDir dir;
    const auto target = dir.WriteFile("r.csv", "earlier export\r\n");
    CsvSink sink(PathOf(target));
    const Outcome run = Export(sink, c.cancelAt, Sources(c.failAt));
    EXPECT_FALSE(run.ok) << c.name;
    if (c.cancelAt >= 0) {
      EXPECT_EQ(run.error.kind, ExportErrorKind::Cancelled) << c.name;
      EXPECT_EQ(run.progress.back(), c.cancelAt) << c.name;
    } else {
      EXPECT_EQ(run.error.message.english(), QStringLiteral("row %1 gone").arg(c.failAt)) << c.name;
      // Progress went no further than the block before the failed one.
      EXPECT_LE(run.progress.back(), c.failAt / 4096 * 4096) << c.name;
    }
    EXPECT_EQ(ReadBytes(target), "earlier export\r\n") << c.name;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"r.csv"}) << c.name;
  }
}

// A number for the calling thread, never given to another (a thread's id
// may be given again once it has ended).
int ThreadSerial() {
  static std::atomic<int> count{0};
  thread_local const int serial = ++count;
  return serial;
}

TEST(TableExportInBlocks, EachThreadReadsThroughASourceOfItsOwn) {
  std::mutex lock;
  std::vector<std::set<int>> threadsPerSource;
  const RowSources sources = [&] {
    std::lock_guard<std::mutex> guard(lock);
    const std::size_t source = threadsPerSource.size();
    threadsPerSource.emplace_back();
    return [&, source](qint64 i, QStringList& fields, ExportError*) {
      {
        std::lock_guard<std::mutex> inner(lock);
        threadsPerSource[source].insert(ThreadSerial());
      }
      Row(i, fields);
      return true;
    };
  };
  testsupport::TempDir dir;
  CsvSink sink(PathOf(dir.path() / "r.csv"));
  ASSERT_TRUE(Export(sink, -1, sources).ok);
  ASSERT_EQ(threadsPerSource.size(), 2u);
  EXPECT_EQ(threadsPerSource[0], std::set<int>{ThreadSerial()});
  // The other source is used off this thread, by one thread for the whole
  // export (what a thread keeps for itself, such as the days a date column
  // has seen, serves every block).
  EXPECT_EQ(threadsPerSource[1].size(), 1u);
  EXPECT_EQ(threadsPerSource[1].count(ThreadSerial()), 0u);

  // A single source, as the row-by-row export has it, stays on this thread.
  std::set<int> single;
  CsvSink other(PathOf(dir.path() / "single.csv"));
  ExportError error;
  ASSERT_TRUE(ExportTable(
      other, kColumns, kRows,
      [&](qint64 i, QStringList& fields, ExportError*) {
        single.insert(ThreadSerial());
        Row(i, fields);
        return true;
      },
      {}, &error));
  EXPECT_EQ(single, std::set<int>{ThreadSerial()});
  EXPECT_EQ(ReadBytes(dir.path() / "single.csv"), ReadBytes(dir.path() / "r.csv"));
}

}  // namespace
}  // namespace control
