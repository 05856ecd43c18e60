// Export of a plain table report (TVR_Virus_List) to PDF, CSV and XLSX at
// a quarter and at the full record count (default one million,
// REPORTS_BENCH_RECORDS): records per second, and how far the peak memory
// rises above that of the open report while exporting. The open report
// holds the data file and its index; an export that streams adds about the
// same at both counts. Run each size in a process of its own
// (--benchmark_filter), as scripts/bench.sh does, so that one-time costs
// fall on neither.
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

#include "bench_support.h"
#include "control/engine/record_text.h"
#include "control/engine/report_export.h"
#include "control/engine/report_opener.h"

namespace {

const char kReport[] = "TVR_Virus_List";
std::map<std::int64_t, QString> g_data;  // records -> data file

// The report at the size `state` asks for (a quarter of the records per
// step), its order complete, so what is timed is the export's own work.
// Null, with the benchmark skipped, when it cannot be made.
std::unique_ptr<report::ReportDocument> OpenSized(benchmark::State& state) {
  const std::int64_t records = benchsupport::RecordsFromEnvironment(1000000) * state.range(0) / 4;
  QString& data = g_data[records];
  if (data.isEmpty())
    data = benchsupport::GenerateData(benchsupport::WorkDir() + QStringLiteral("/n%1").arg(records), kReport, records);
  if (data.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return nullptr;
  }
  const engine::ReportSource source{benchsupport::SampleReportDir() + QStringLiteral("/KO/") + kReport +
                                        QStringLiteral(".ozr"),
                                    data, QStringLiteral("^NVFIELD^"), QStringLiteral("^NVLINE^")};
  engine::OpenedReport opened = engine::OpenReport(source);
  if (!opened.document) {
    state.SkipWithError("open failed");
    return nullptr;
  }
  opened.document->waitForOrder();
  return std::move(opened.document);
}

void BM_Export(benchmark::State& state, const QString& extension) {
  const std::unique_ptr<report::ReportDocument> document = OpenSized(state);
  if (!document) return;
  const qint64 records = document->recordCount();
  const QString out = benchsupport::WorkDir() + QStringLiteral("/export.") + extension;
  double growth = 0;
  double seconds = 0;
  double openBytes = 0;
  for (auto _ : state) {
    benchsupport::ResetPeakMemory();
    const double before = benchsupport::PeakMemoryBytes();
    openBytes = before;
    const auto t0 = std::chrono::steady_clock::now();
    const engine::EngineError error = engine::ExportReport(*document, out);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!error.ok()) {
      state.SkipWithError("export failed");
      return;
    }
    growth = std::max(growth, benchsupport::PeakMemoryBytes() - before);
    state.SetIterationTime(seconds);
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["records_per_s"] = static_cast<double>(records) / seconds;
  state.counters["pages"] = document->pageCount();
  state.counters["open_MB"] = openBytes / 1e6;
  state.counters["growth_MB"] = growth / 1e6;
  state.counters["out_MB"] = static_cast<double>(QFile(out).size()) / 1e6;
  QFile::remove(out);
}

// Every record of the report to clipboard text (Ctrl+A, Ctrl+C), the same
// rows as the CSV export: records per second, and the peak memory rise,
// which is the text itself (it lives in memory until the clipboard has it).
void BM_CopyAsText(benchmark::State& state) {
  const std::unique_ptr<report::ReportDocument> document = OpenSized(state);
  if (!document) return;
  const qint64 records = document->recordCount();
  double growth = 0, seconds = 0, textBytes = 0;
  for (auto _ : state) {
    benchsupport::ResetPeakMemory();
    const double before = benchsupport::PeakMemoryBytes();
    const auto t0 = std::chrono::steady_clock::now();
    QString text;
    const engine::EngineError error =
        engine::RecordsAsText(*document, {{0, document->recordCount()}}, true, &text);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!error.ok()) {
      state.SkipWithError("copy failed");
      return;
    }
    textBytes = static_cast<double>(text.size()) * 2;
    growth = std::max(growth, benchsupport::PeakMemoryBytes() - before);
    state.SetIterationTime(seconds);
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["records_per_s"] = static_cast<double>(records) / seconds;
  state.counters["text_MB"] = textBytes / 1e6;
  state.counters["growth_MB"] = growth / 1e6;
}

}  // namespace

BENCHMARK(BM_CopyAsText)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Arg: the share of the record count in quarters.
BENCHMARK_CAPTURE(BM_Export, csv, QStringLiteral("csv"))->Arg(1)->Arg(4)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Export, xlsx, QStringLiteral("xlsx"))->Arg(1)->Arg(4)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Export, pdf, QStringLiteral("pdf"))->Arg(1)->Arg(4)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
