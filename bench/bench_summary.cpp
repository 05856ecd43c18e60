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
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

std::vector<QJsonObject> g_runs;

// The median aggregate of the run whose name contains `part`, else its
// single run; empty when there is none.
QJsonObject Find(const QString& part) {
  QJsonObject single;
  for (const QJsonObject& run : g_runs) {
    if (!run.value(QStringLiteral("run_name")).toString().contains(part)) continue;
    if (run.value(QStringLiteral("error_occurred")).toBool()) return {};
    const QString aggregate = run.value(QStringLiteral("aggregate_name")).toString();
    if (aggregate == u"median") return run;
    if (aggregate.isEmpty() && single.isEmpty()) single = run;
  }
  return single;
}

double Value(const QJsonObject& run, const char* key) { return run.value(QLatin1String(key)).toDouble(-1); }

int g_missed = 0;

void Row(const QString& figure, const QString& value, const QString& target, bool hasTarget, bool met) {
  const char* verdict = !hasTarget ? "-" : met ? "yes" : "NO";
  if (hasTarget && !met) ++g_missed;
  std::printf("| %-52s | %-26s | %-29s | %-4s |\n", qPrintable(figure), qPrintable(value), qPrintable(target), verdict);
}

void Missing(const QString& figure, const QString& target) {
  ++g_missed;
  std::printf("| %-52s | %-26s | %-29s | %-4s |\n", qPrintable(figure), "(not measured)", qPrintable(target), "NO");
}

QString Num(double v, int decimals = 2) { return QString::number(v, 'f', decimals); }

void DataScan() {
  for (const char* encoding : {"utf8", "utf16le"}) {
    for (const char* records : {"1000000", "2000000"}) {
      const QString figure = QStringLiteral("1 scan %1 %2M: index / floor throughput")
                                 .arg(QLatin1String(encoding), QString::number(QByteArray(records).toLong() / 1000000));
      const QJsonObject run = Find(QStringLiteral("BM_DataScan/%1/%2/").arg(QLatin1String(encoding), QLatin1String(records)));
      if (run.isEmpty()) {
        Missing(figure, QStringLiteral(">= 0.50"));
        continue;
      }
      const double ratio = Value(run, "ratio_to_floor");
      Row(figure,
          QStringLiteral("%1 (%2 / %3 GB/s)").arg(Num(ratio), Num(Value(run, "index_GBps"), 2), Num(Value(run, "floor_GBps"), 2)),
          QStringLiteral(">= 0.50"), true, ratio >= 0.5);
    }
  }
}

void FirstPage() {
  struct Report {
    const char* label;
    const char* name;
    bool targeted;
  };
  const Report reports[] = {{"plain", "plain_TVR_Virus_List", true},
                            {"grouped", "grouped_TVR_Virus_Group", true},
                            {"top-10 chart", "chart_TVR_Virus_Top10", true},
                            {"two text keys (extra)", "table_TVR_Hardware_Detail", false}};
  double plainMs = -1;
  for (const Report& report : reports) {
    const QJsonObject run = Find(QStringLiteral("BM_TimeToFirstPage/%1/").arg(QLatin1String(report.name)));
    const QString figure = QStringLiteral("2 first page 1M, %1 (median)").arg(QLatin1String(report.label));
    if (run.isEmpty()) {
      Missing(figure, QStringLiteral("< 1000 ms"));
      continue;
    }
    const double ms = Value(run, "real_time");
    if (plainMs < 0) plainMs = ms;
    // The processor time beside it shows how much of the wait was other load.
    Row(figure, QStringLiteral("%1 ms (cpu %2)").arg(Num(ms, 0), Num(Value(run, "cpu_time"), 0)),
        QStringLiteral("< 1000 ms"), report.targeted, ms < 1000);
    if (report.targeted && plainMs > 0 && std::strcmp(report.label, "plain") != 0) {
      Row(QStringLiteral("2 first page %1 / plain").arg(QLatin1String(report.label)), Num(ms / plainMs),
          QStringLiteral("<= 2.00"), true, ms / plainMs <= 2.0);
    }
    const double peak = Value(run, "peak_MB");
    const double budget = Value(run, "peak_budget_MB");
    Row(QStringLiteral("3 peak memory 1M, %1").arg(QLatin1String(report.label)),
        QStringLiteral("%1 MB (file %2 MB)").arg(Num(peak, 0), Num(Value(run, "file_MB"), 0)),
        QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(budget, 0)), report.targeted, peak <= budget);
  }
}

void StartUp() {
  const QJsonObject run = Find(QStringLiteral("BM_StartUp"));
  if (run.isEmpty()) {
    Missing(QStringLiteral("4 start-up / bare Qt window"), QStringLiteral("<= 1.50"));
    return;
  }
  const double ratio = Value(run, "ratio_to_floor");
  Row(QStringLiteral("4 start-up / bare Qt window (median)"),
      QStringLiteral("%1 (%2 / %3 ms)").arg(Num(ratio), Num(Value(run, "module_ms"), 0), Num(Value(run, "floor_ms"), 0)),
      QStringLiteral("<= 1.50"), true, ratio <= 1.5);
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
  for (const char* format : {"pdf", "csv", "xlsx"}) {
    const QJsonObject quarter = Find(QStringLiteral("BM_Export/%1/1/").arg(QLatin1String(format)));
    const QJsonObject full = Find(QStringLiteral("BM_Export/%1/4/").arg(QLatin1String(format)));
    const QString name = QString::fromLatin1(format).toUpper();
    if (full.isEmpty() || quarter.isEmpty()) {
      Missing(QStringLiteral("6 export %1").arg(name), QStringLiteral("memory flat in records"));
      continue;
    }
    Row(QStringLiteral("6 export %1, %2 records").arg(name, Num(Value(full, "records"), 0)),
        QStringLiteral("%1 rec/s").arg(Num(Value(full, "records_per_s"), 0)), QStringLiteral("(reported)"), false, true);
    // Streaming: the rise above the open report must not follow the record
    // count. Four times the records may add at most a few MB (allocator noise).
    const double growthFull = Value(full, "growth_MB");
    const double growthQuarter = Value(quarter, "growth_MB");
    Row(QStringLiteral("6 export %1, memory rise 1/4 -> all records").arg(name),
        QStringLiteral("%1 -> %2 MB").arg(Num(growthQuarter, 1), Num(growthFull, 1)),
        QStringLiteral("+ <= 8 MB"), true, growthFull <= growthQuarter + 8);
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
  std::printf("| %-52s | %-26s | %-29s | %-4s |\n", "figure", "value", "target", "met");
  std::printf("|%s|%s|%s|%s|\n", QByteArray(54, '-').constData(), QByteArray(28, '-').constData(),
              QByteArray(31, '-').constData(), QByteArray(6, '-').constData());
  DataScan();
  FirstPage();
  StartUp();
  Lookup();
  Export();
  std::printf("\n%s\n", g_missed == 0 ? "Every target met." : qPrintable(QStringLiteral("%1 target(s) missed.").arg(g_missed)));
  return g_missed == 0 ? 0 : 1;
}
