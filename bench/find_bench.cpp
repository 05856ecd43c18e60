// Find over a report at the scale of a scan: the grouped detection report
// (TVR_Virus_Group), where "Ignored" stands in some 5 % of the records,
// opened and its order completed first, as a user would search it. Three
// figures against a `wc -l` of the data file: the match count (every page
// searched), the first 100 results and every result the results list keeps
// (100,000 at most), each with the text around it as the list shows it.
//   REPORTS_BENCH_RECORDS=10000000 find_bench

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>

#include "bench_support.h"
#include "control/engine/report_opener.h"
#include "control/engine/report_search.h"
#include "control/report/page_find.h"
#include "control/report/report_find.h"

namespace {

constexpr qint64 kListCap = 100'000;  // what the viewer's results list keeps

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds until `wanted` results (or every one, when fewer) are at hand with
// their context, found in report order.
double SecondsToResults(const report::ReportDocument& document, const QString& text, qint64 wanted, qint64* got) {
  const auto start = std::chrono::steady_clock::now();
  const report::ReportFind find(document, text, Qt::CaseInsensitive, false);
  QStringList contexts;
  report::SearchPages(document, find, [&](int, const QList<report::PageHit>& hits) {
    for (const report::PageHit& hit : hits) {
      if (contexts.size() >= wanted) return false;
      contexts.append(report::MatchContext(hit.text, hit.at, text.size()));
    }
    return contexts.size() < wanted;
  });
  *got = contexts.size();
  return Since(start);
}

void BM_Find(benchmark::State& state) {
  const std::int64_t records = benchsupport::RecordsFromEnvironment(1000000);
  const QString data = benchsupport::GenerateData(benchsupport::WorkDir() + QStringLiteral("/find%1").arg(records),
                                                  "TVR_Virus_Group", records);
  if (data.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return;
  }
  const double wc = benchsupport::WcSeconds(data, 3);
  if (wc <= 0) {
    state.SkipWithError("wc -l failed");
    return;
  }
  const engine::ReportSource source{benchsupport::SampleReportDir() + QStringLiteral("/KO/TVR_Virus_Group.ozr"), data,
                                    QStringLiteral("^NVFIELD^"), QStringLiteral("^NVLINE^")};
  engine::OpenedReport opened = engine::OpenReport(source);
  if (!opened.document) {
    state.SkipWithError(engine::ErrorMessage(opened.error, engine::MessageLanguage::English).toStdString().c_str());
    return;
  }
  const report::ReportDocument& document = *opened.document;
  document.waitForOrder();
  const QString text = QStringLiteral("Ignored");
  std::vector<double> count, first, listed;
  qint64 matches = 0, firstGot = 0, listedGot = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    matches = engine::FindInReport(document, text, {}, 0, {});
    count.push_back(Since(start));
    first.push_back(SecondsToResults(document, text, 100, &firstGot));
    listed.push_back(SecondsToResults(document, text, kListCap, &listedGot));
    state.SetIterationTime(count.back());
  }
  if (matches <= 0 || firstGot != std::min<qint64>(100, matches) || listedGot != std::min(kListCap, matches)) {
    state.SkipWithError("the search did not find what it should");
    return;
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["wc_ms"] = wc * 1e3;
  state.counters["count_ms"] = benchsupport::Median(count) * 1e3;
  state.counters["first100_ms"] = benchsupport::Median(first) * 1e3;
  state.counters["listed_ms"] = benchsupport::Median(listed) * 1e3;
  state.counters["file_MB"] = static_cast<double>(QFile(data).size()) / 1e6;
}

}  // namespace

// The data is generated once; the medians are of REPORTS_BENCH_ROUNDS searches (default 3).
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::RoundsFromEnvironment(3))->UseManualTime();
