// Reads the JSON output of the benchmarks and prints one table: each
// figure, its value, its target and whether the target is met.
//
//   bench_summary [--records N] [--large N] [--huge N] [--past-4gib] [--no-large-exports] FILE.json...
// --records, --large and --huge name the record counts the run was asked
// for (--huge: the plain report's first page only), and --past-4gib the
// file past 4 GiB (--no-large-exports: the exports ran at --records only):
// a row asked for that has no result, or
// an errored one, is a missed target, never left out. Without them the rows
// are those the files hold.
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
double g_records = -1;  // the counts the run was asked for; -1: not said
double g_large = -1;
double g_huge = -1;
bool g_pastFourGiB = false;
bool g_largeExports = true;  // the exports ran at the large count too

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

// The counts a figure must have rows for: those asked for (the small one
// only, or both), else whatever the files hold.
std::vector<double> Counts(const QString& part, bool large) {
  if (g_records <= 0) return RecordCounts(part);
  std::vector<double> counts{g_records};
  if (large && g_large > 0 && g_large != g_records) counts.push_back(g_large);
  return counts;
}

// A figure worth comparing: measured, finite and above zero.
bool Measured(double v) { return std::isfinite(v) && v > 0; }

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
    for (double records : Counts(part, std::strcmp(encoding, "utf8") == 0)) {
      const QJsonObject run = Find(part, records);
      if (run.isEmpty()) {
        Missing(QStringLiteral("1 scan %1 %2").arg(QLatin1String(encoding), CountLabel(records)), QStringLiteral("(measured)"));
        continue;
      }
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
  const std::vector<double> counts = Counts(QStringLiteral("BM_TimeToFirstPage/"), true);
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
            QStringLiteral("%1 = %2").arg(Num(ms / wc), value), QStringLiteral("<= 5.00"), true,
            Measured(ms) && Measured(wc) && ms / wc <= 5.0);
        // Paging to the end, printing and every export wait for the whole order.
        if (std::strcmp(report.label, "plain") == 0 || std::strcmp(report.label, "two text keys") == 0) {
          const double complete = Value(run, "order_complete_ms");
          Row(QStringLiteral("2 whole order %1, %2 / first page").arg(n, QLatin1String(report.label)),
              QStringLiteral("%1 (%2 / %3 ms)").arg(Num(complete / ms), Num(complete, 0), Num(ms, 0)),
              QStringLiteral("<= 2.00"), true, Measured(complete) && Measured(ms) && complete / ms <= 2.0);
        }
      } else if (std::strcmp(report.label, "plain") == 0) {
        Row(QStringLiteral("2 first page %1, %2").arg(n, QLatin1String(report.label)), value, QStringLiteral("< 1000 ms"),
            true, Measured(ms) && ms < 1000);
      } else {
        Row(QStringLiteral("2 first page %1, %2").arg(n, QLatin1String(report.label)), value, QStringLiteral("(reported)"),
            false, true);
      }
      const double peak = Value(run, "peak_MB");
      const double budget = Value(run, "peak_budget_MB");
      Row(QStringLiteral("3 peak memory %1, %2").arg(n, QLatin1String(report.label)),
          QStringLiteral("%1 MB (file %2 MB)").arg(Num(peak, 0), Num(Value(run, "file_MB"), 0)),
          QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(budget, 0)), true,
          Measured(peak) && Measured(budget) && peak <= budget);
    }
  }
  if (g_huge > 0) {
    // A hundred million records: the file mostly stays in the file cache;
    // what the report keeps of its own must stay a small part of it.
    const QJsonObject run = Find(QStringLiteral("BM_TimeToFirstPage/plain_TVR_Virus_List/"), g_huge);
    const QString n = CountLabel(g_huge);
    if (run.isEmpty()) {
      Missing(QStringLiteral("2 first page %1, plain / wc -l").arg(n), QStringLiteral("<= 6.00"));
    } else {
      const double ms = Value(run, "real_time"), wc = Value(run, "wc_ms");
      const double own = Value(run, "private_MB"), file = Value(run, "file_MB");
      Row(QStringLiteral("2 first page %1, plain / wc -l").arg(n),
          QStringLiteral("%1 (%2 / %3 ms)").arg(Num(ms / wc), Num(ms, 0), Num(wc, 0)), QStringLiteral("<= 6.00"), true,
          Measured(ms) && Measured(wc) && ms / wc <= 6.0);
      Row(QStringLiteral("3 private memory %1, plain / file").arg(n),
          QStringLiteral("%1 (%2 / %3 MB)").arg(Num(own / file), Num(own, 0), Num(file, 0)), QStringLiteral("<= 0.20"),
          true, Measured(own) && Measured(file) && own / file <= 0.2);
    }
  }
  const QJsonObject pastFourGiB = Find(QStringLiteral("BM_FilePastFourGiB"));
  // Asked for, or (without a say) present in the files.
  const bool wantPastFourGiB = g_records > 0 ? g_pastFourGiB : !pastFourGiB.isEmpty();
  if (!wantPastFourGiB) {
  } else if (pastFourGiB.isEmpty()) {
    Missing(QStringLiteral("3 file past 4 GiB, two text keys"), QStringLiteral("(measured)"));
  } else {
    const double peak = Value(pastFourGiB, "peak_MB"), budget = Value(pastFourGiB, "peak_budget_MB");
    Row(QStringLiteral("3 file past 4 GiB (%1), two text keys: first page, peak memory")
            .arg(CountLabel(Value(pastFourGiB, "records"))),
        QStringLiteral("%1 ms (wc %2), %3 MB (file %4 MB)")
            .arg(Num(Value(pastFourGiB, "real_time"), 0), Num(Value(pastFourGiB, "wc_ms"), 0), Num(peak, 0),
                 Num(Value(pastFourGiB, "file_MB"), 0)),
        QStringLiteral("<= %1 MB (1.3 x file + 80)").arg(Num(budget, 0)), true,
        Measured(peak) && Measured(budget) && peak <= budget);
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
      if (a.isEmpty() || b.isEmpty()) continue;  // already said missing above
      const double ratio = Value(b, "real_time") / Value(a, "real_time");
      const double limit = 1.1 * large / small;
      Row(QStringLiteral("2 first page %1 / %2, %3").arg(CountLabel(large), CountLabel(small), QLatin1String(report.label)),
          Num(ratio), QStringLiteral("<= %1").arg(Num(limit)), true, Measured(ratio) && ratio <= limit);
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
        QStringLiteral("<= 1.50"), true, Measured(ratio) && ratio <= 1.5);
  }
  for (double records : Counts(QStringLiteral("BM_StartUpGeneratedData"), true)) {
    const QJsonObject large = Find(QStringLiteral("BM_StartUpGeneratedData"), records);
    if (large.isEmpty()) {
      Missing(QStringLiteral("4 start-up to first page %1").arg(CountLabel(records)), QStringLiteral("(measured)"));
      continue;
    }
    const double ratio = Value(large, "ratio_to_wc");
    Row(QStringLiteral("4 start-up to first page %1, /reports12 / wc -l").arg(CountLabel(records)),
        QStringLiteral("%1 (%2 / %3 ms)").arg(Num(ratio), Num(Value(large, "module_ms"), 0), Num(Value(large, "wc_ms"), 0)),
        records >= 5e6 ? QStringLiteral("<= 10.00") : QStringLiteral("(reported)"), records >= 5e6,
        Measured(ratio) && ratio <= 10.0);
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
    Row(figure, QStringLiteral("%1 us").arg(Num(us, 1)), QStringLiteral("< 50 us"), true, Measured(us) && us < 50);
  }
}

void Export() {
  for (const char* format : {"csv", "pdf", "xlsx"}) {
    const QString name = QString::fromLatin1(format).toUpper();
    const QString fullPart = QStringLiteral("BM_Export/%1/4/").arg(QLatin1String(format));
    const std::vector<double> counts = Counts(fullPart, g_largeExports);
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
      // CSV and PDF have rates to keep; XLSX is bound by its library.
      const double rate = Value(full, "records_per_s");
      const double wanted = name == u"CSV" ? 500000 : name == u"PDF" ? 25000 : 0;
      Row(QStringLiteral("6 export %1 %2: throughput").arg(name, n), QStringLiteral("%1 records/s").arg(Num(rate, 0)),
          wanted > 0 ? QStringLiteral(">= %1 records/s").arg(Num(wanted, 0)) : QStringLiteral("(reported)"), wanted > 0,
          Measured(rate) && rate >= wanted);
      // Streaming: the rise above the open report must not follow the record
      // count. Four times the records may add at most a few MB (allocator noise).
      const double growthFull = Value(full, "growth_MB");
      const double growthQuarter = Value(quarter, "growth_MB");
      Row(QStringLiteral("6 export %1 memory rise %2 -> %3").arg(name, CountLabel(Value(quarter, "records")), n),
          QStringLiteral("%1 -> %2 MB").arg(Num(growthQuarter, 1), Num(growthFull, 1)), QStringLiteral("+ <= 8 MB"), true,
          std::isfinite(growthFull) && std::isfinite(growthQuarter) && growthFull <= growthQuarter + 8);
    }
  }
}

void FindRows() {
  const QString part = QStringLiteral("BM_Find");
  for (double records : Counts(part, true)) {
    const QJsonObject run = Find(part, records);
    const QString n = CountLabel(records);
    if (run.isEmpty()) {
      Missing(QStringLiteral("7 find %1").arg(n), QStringLiteral("<= 3x wc -l"));
      continue;
    }
    const double wc = Value(run, "wc_ms");
    const double count = Value(run, "count_ms");
    const double first = Value(run, "first100_ms");
    const double listed = Value(run, "listed_ms");
    const auto ratio = [&](double ms) { return Measured(ms) && Measured(wc) ? ms / wc : -1; };
    Row(QStringLiteral("7 find %1: match count / wc -l").arg(n),
        QStringLiteral("%1 (%2 / %3 ms, %4 matches)")
            .arg(Num(ratio(count)), Num(count, 0), Num(wc, 0), Num(Value(run, "matches"), 0)),
        QStringLiteral("<= 3x"), true, Measured(ratio(count)) && ratio(count) <= 3);
    Row(QStringLiteral("7 find %1: first 100 results listed").arg(n), QStringLiteral("%1 s").arg(Num(first / 1e3, 3)),
        QStringLiteral("<= 0.2 s"), true, Measured(first) && first <= 200);
    Row(QStringLiteral("7 find %1: every result listed (list cap) / wc -l").arg(n),
        QStringLiteral("%1 (%2 ms)").arg(Num(ratio(listed)), Num(listed, 0)), QStringLiteral("<= 3x"), true,
        Measured(ratio(listed)) && ratio(listed) <= 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto usage = [] {
    std::fprintf(stderr,
                 "usage: bench_summary [--records N] [--large N] [--huge N] [--past-4gib] [--no-large-exports] "
                 "FILE.json...\n");
    return 64;
  };
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--records" || arg == "--large" || arg == "--huge") {
      bool ok = false;
      const double count = i + 1 < argc ? QByteArray(argv[++i]).toDouble(&ok) : 0;
      if (!ok || count < 0) return usage();
      (arg == "--records" ? g_records : arg == "--large" ? g_large : g_huge) = count;
      continue;
    }
    if (arg == "--past-4gib") {
      g_pastFourGiB = true;
      continue;
    }
    if (arg == "--no-large-exports") {
      g_largeExports = false;
      continue;
    }
    if (arg.startsWith("--")) return usage();
    ++files;
    // A file that cannot be read holds no rows; the rows asked for say so.
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "bench_summary: cannot read %s\n", argv[i]);
      continue;
    }
    const QJsonArray runs = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("benchmarks")).toArray();
    for (const auto& run : runs) g_runs.push_back(run.toObject());
  }
  if (files == 0) return usage();
  std::printf("| %-52s | %-44s | %-29s | %-4s |\n", "figure", "value", "target", "met");
  std::printf("|%s|%s|%s|%s|\n", QByteArray(54, '-').constData(), QByteArray(46, '-').constData(),
              QByteArray(31, '-').constData(), QByteArray(6, '-').constData());
  DataScan();
  FirstPage();
  StartUp();
  Lookup();
  Export();
  FindRows();
  std::printf("\n%s\n", g_missed == 0 ? "Every target met." : qPrintable(QStringLiteral("%1 target(s) missed.").arg(g_missed)));
  return g_missed == 0 ? 0 : 1;
}
