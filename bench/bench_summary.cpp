// Reads the JSON output of the benchmarks and prints one table: each
// figure, its value, its target and whether the target is met.
//
//   bench_summary FILE.json...
// Exit status: 0 every target met, 1 some missed or missing, 64 usage.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::vector<QJsonObject> g_runs;

// The median aggregate of the run whose name contains `part` (and, when
// `records` is given, whose "records" counter is that count), else its
// single run; empty when there is none.
QJsonObject Find(const QString& part, double records = -1) {
  QJsonObject single;
  for (const QJsonObject& run : g_runs) {
    if (!run.value(QStringLiteral("run_name")).toString().contains(part)) continue;
    if (records >= 0 && run.value(QStringLiteral("records")).toDouble(-1) != records) continue;
    if (run.value(QStringLiteral("error_occurred")).toBool()) return {};
    const QString aggregate = run.value(QStringLiteral("aggregate_name")).toString();
    if (aggregate == u"median") return run;
    if (aggregate.isEmpty() && single.isEmpty()) single = run;
  }
  return single;
}

// Every distinct "records" counter among the runs whose name contains `part`, ascending.
std::vector<double> RecordCounts(const QString& part) {
  std::vector<double> counts;
  for (const QJsonObject& run : g_runs) {
    if (!run.value(QStringLiteral("run_name")).toString().contains(part)) continue;
    const double records = run.value(QStringLiteral("records")).toDouble(-1);
    if (records > 0 && std::find(counts.begin(), counts.end(), records) == counts.end()) counts.push_back(records);
  }
  std::sort(counts.begin(), counts.end());
  return counts;
}

// "1M", "10M", "250k", "1234": the real count, as short as it stays exact.
QString CountLabel(double records) {
  const auto n = static_cast<long long>(records);
  if (n >= 1000000 && n % 1000000 == 0) return QStringLiteral("%1M").arg(n / 1000000);
  if (n >= 1000 && n % 1000 == 0) return QStringLiteral("%1k").arg(n / 1000);
  return QString::number(n);
}

double Value(const QJsonObject& run, const char* key) { return run.value(QLatin1String(key)).toDouble(-1); }

int g_missed = 0;

void Row(const QString& figure, const QString& value, const QString& target, bool hasTarget, bool met) {
  const char* verdict = !hasTarget ? "-" : met ? "yes" : "NO";
  if (hasTarget && !met) ++g_missed;
  std::printf("| %-52s | %-44s | %-29s | %-4s |\n", qPrintable(figure), qPrintable(value), qPrintable(target), verdict);
}

void Missing(const QString& figure, const QString& target) {
  ++g_missed;
  std::printf("| %-52s | %-44s | %-29s | %-4s |\n", qPrintable(figure), "(not measured)", qPrintable(target), "NO");
}

QString Num(double v, int decimals = 2) { return QString::number(v, 'f', decimals); }

void DataScan() {
  for (const char* encoding : {"utf8", "utf16le"}) {
    const QString part = QStringLiteral("BM_DataScan/%1/").arg(QLatin1String(encoding));
    for (double records : RecordCounts(part)) {
      const QJsonObject run = Find(part, records);
      if (run.isEmpty()) continue;
      // The floor is the fastest pass over the same bytes (read() and memchr):
      // the figure says how close a full validate-and-index pass comes to it.
      Row(QStringLiteral("1 scan %1 %2: index / floor throughput").arg(QLatin1String(encoding), CountLabel(records)),
          QStringLiteral("%1 (%2 / %3 GB/s, wc %4)")
              .arg(Num(Value(run, "ratio_to_floor")), Num(Value(run, "index_GBps")), Num(Value(run, "floor_GBps")),
                   Num(Value(run, "wc_GBps"))),
          QStringLiteral("(reported)"), false, true);
    }
  }
}

void FirstPage() {
  struct Report {
    const char* label;
    const char* name;
  };
  const Report reports[] = {{"plain", "plain_TVR_Virus_List"},
                            {"grouped", "grouped_TVR_Virus_Group"},
                            {"top-10 chart", "chart_TVR_Virus_Top10"},
                            {"two text keys", "table_TVR_Hardware_Detail"}};
  const std::vector<double> counts = RecordCounts(QStringLiteral("BM_TimeToFirstPage/"));
  if (counts.empty()) Missing(QStringLiteral("2 first page"), QStringLiteral("(no run)"));
  for (double records : counts) {
    const QString n = CountLabel(records);
    for (const Report& report : reports) {
      const QJsonObject run = Find(QStringLiteral("BM_TimeToFirstPage/%1/").arg(QLatin1String(report.name)), records);
      if (run.isEmpty()) {
        Missing(QStringLiteral("2 first page %1, %2").arg(n, QLatin1String(report.label)), QStringLiteral("(measured)"));
        continue;
      }
      const double ms = Value(run, "real_time");
      const double wc = Value(run, "wc_ms");
      // The processor time beside it shows how much of the wait was other load.
      const QString value = QStringLiteral("%1 ms (cpu %2, wc %3, all sorted %4)")
                                .arg(Num(ms, 0), Num(Value(run, "cpu_time"), 0), Num(wc, 0),
                                     Num(Value(run, "order_complete_ms"), 0));
      if (records >= 5e6) {
        Row(QStringLiteral("2 first page %1, %2 / wc -l").arg(n, QLatin1String(report.label)),
            QStringLiteral("%1 = %2").arg(Num(ms / wc), value), QStringLiteral("<= 8.00"), true, ms / wc <= 8.0);
      } else if (std::strcmp(report.label, "plain") == 0) {
        Row(QStringLiteral("2 first page %1, %2").arg(n, QLatin1String(report.label)), value, QStringLiteral("< 1000 ms"),
            true, ms < 1000);
      } else {
        Row(QStringLiteral("2 first page %1, %2").arg(n, QLatin1String(report.label)), value, QStringLiteral("(reported)"),
            false, true);
      }
      const double peak = Value(run, "peak_MB");
      const double budget = Value(run, "peak_budget_MB");
      Row(QStringLiteral("3 peak memory %1, %2").arg(n, QLatin1String(report.label)),
          QStringLiteral("%1 MB (file %2 MB)").arg(Num(peak, 0), Num(Value(run, "file_MB"), 0)),
          QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(budget, 0)), true, peak <= budget);
    }
  }
  const QJsonObject pastFourGiB = Find(QStringLiteral("BM_FilePastFourGiB"));
  if (pastFourGiB.isEmpty()) {
    Missing(QStringLiteral("3 file past 4 GiB, two text keys"), QStringLiteral("(measured)"));
  } else {
    const double peak = Value(pastFourGiB, "peak_MB"), budget = Value(pastFourGiB, "peak_budget_MB");
    Row(QStringLiteral("3 file past 4 GiB (%1), two text keys: first page, peak memory")
            .arg(CountLabel(Value(pastFourGiB, "records"))),
        QStringLiteral("%1 ms (wc %2), %3 MB (file %4 MB)")
            .arg(Num(Value(pastFourGiB, "real_time"), 0), Num(Value(pastFourGiB, "wc_ms"), 0), Num(peak, 0),
                 Num(Value(pastFourGiB, "file_MB"), 0)),
        QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(budget, 0)), true, peak <= budget);
  }
  const QJsonObject giant = Find(QStringLiteral("BM_OneGiantRecord"));
  if (!giant.isEmpty()) {
    Row(QStringLiteral("3 peak memory, 300 MB as one record"),
        QStringLiteral("%1 MB (file %2 MB)").arg(Num(Value(giant, "peak_MB"), 0), Num(Value(giant, "file_MB"), 0)),
        QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(Value(giant, "peak_budget_MB"), 0)), true,
        Value(giant, "peak_MB") <= Value(giant, "peak_budget_MB"));
  }
  // Growth: the largest count against the smallest, per report.
  if (counts.size() >= 2) {
    const double small = counts.front(), large = counts.back();
    for (const Report& report : reports) {
      const QString part = QStringLiteral("BM_TimeToFirstPage/%1/").arg(QLatin1String(report.name));
      const QJsonObject a = Find(part, small), b = Find(part, large);
      if (a.isEmpty() || b.isEmpty()) continue;
      const double ratio = Value(b, "real_time") / Value(a, "real_time");
      const double limit = 1.1 * large / small;
      Row(QStringLiteral("2 first page %1 / %2, %3").arg(CountLabel(large), CountLabel(small), QLatin1String(report.label)),
          Num(ratio), QStringLiteral("<= %1").arg(Num(limit)), true, ratio <= limit);
    }
  }
}

void StartUp() {
  const QJsonObject run = Find(QStringLiteral("BM_StartUp/"));
  if (run.isEmpty()) {
    Missing(QStringLiteral("4 start-up / bare Qt window"), QStringLiteral("<= 1.50"));
  } else {
    const double ratio = Value(run, "ratio_to_floor");
    Row(QStringLiteral("4 start-up / bare Qt window (median)"),
        QStringLiteral("%1 (%2 / %3 ms)").arg(Num(ratio), Num(Value(run, "module_ms"), 0), Num(Value(run, "floor_ms"), 0)),
        QStringLiteral("<= 1.50"), true, ratio <= 1.5);
  }
  for (double records : RecordCounts(QStringLiteral("BM_StartUpGeneratedData"))) {
    const QJsonObject large = Find(QStringLiteral("BM_StartUpGeneratedData"), records);
    if (large.isEmpty()) continue;
    const double ratio = Value(large, "ratio_to_wc");
    Row(QStringLiteral("4 start-up to first page %1, /reports12 / wc -l").arg(CountLabel(records)),
        QStringLiteral("%1 (%2 / %3 ms)").arg(Num(ratio), Num(Value(large, "module_ms"), 0), Num(Value(large, "wc_ms"), 0)),
        records >= 5e6 ? QStringLiteral("<= 10.00") : QStringLiteral("(reported)"), records >= 5e6, ratio <= 10.0);
  }
}

void Lookup() {
  for (const char* name : {"last_key_of_500", "missing_key_of_500"}) {
    const QJsonObject run = Find(QStringLiteral("BM_LookupText/%1").arg(QLatin1String(name)));
    const QString figure = QStringLiteral("5 LookupText, %1 (median)").arg(QLatin1String(name));
    if (run.isEmpty()) {
      Missing(figure, QStringLiteral("< 50 us"));
      continue;
    }
    const double us = Value(run, "real_time");
    Row(figure, QStringLiteral("%1 us").arg(Num(us, 1)), QStringLiteral("< 50 us"), true, us < 50);
  }
}

void Export() {
  for (const char* format : {"csv", "pdf", "xlsx"}) {
    const QString name = QString::fromLatin1(format).toUpper();
    const QString fullPart = QStringLiteral("BM_Export/%1/4/").arg(QLatin1String(format));
    const std::vector<double> counts = RecordCounts(fullPart);
    if (counts.empty()) Missing(QStringLiteral("6 export %1").arg(name), QStringLiteral("memory flat in records"));
    for (double records : counts) {
      // Each size ran in a process of its own, so no one-time cost falls on either.
      const QJsonObject full = Find(fullPart, records);
      const QJsonObject quarter = Find(QStringLiteral("BM_Export/%1/1/").arg(QLatin1String(format)), std::floor(records / 4));
      const QString n = CountLabel(records);
      if (full.isEmpty() || quarter.isEmpty()) {
        Missing(QStringLiteral("6 export %1 %2").arg(name, n), QStringLiteral("memory flat in records"));
        continue;
      }
      Row(QStringLiteral("6 export %1 %2: throughput").arg(name, n),
          QStringLiteral("%1 records/s").arg(Num(Value(full, "records_per_s"), 0)), QStringLiteral("(reported)"), false,
          true);
      // Streaming: the rise above the open report must not follow the record
      // count. Four times the records may add at most a few MB (allocator noise).
      const double growthFull = Value(full, "growth_MB");
      const double growthQuarter = Value(quarter, "growth_MB");
      Row(QStringLiteral("6 export %1 memory rise %2 -> %3").arg(name, CountLabel(Value(quarter, "records")), n),
          QStringLiteral("%1 -> %2 MB").arg(Num(growthQuarter, 1), Num(growthFull, 1)), QStringLiteral("+ <= 8 MB"), true,
          growthFull <= growthQuarter + 8);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_summary FILE.json...\n");
    return 64;
  }
  for (int i = 1; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QJsonArray runs = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("benchmarks")).toArray();
    for (const auto& run : runs) g_runs.push_back(run.toObject());
  }
  std::printf("| %-52s | %-44s | %-29s | %-4s |\n", "figure", "value", "target", "met");
  std::printf("|%s|%s|%s|%s|\n", QByteArray(54, '-').constData(), QByteArray(46, '-').constData(),
              QByteArray(31, '-').constData(), QByteArray(6, '-').constData());
  DataScan();
  FirstPage();
  StartUp();
  Lookup();
  Export();
  std::printf("\n%s\n", g_missed == 0 ? "Every target met." : qPrintable(QStringLiteral("%1 target(s) missed.").arg(g_missed)));
  return g_missed == 0 ? 0 : 1;
}
