// Data scan: DataFile::open (read and index in one pass, no visitor) on a
// generated data file, against a floor measured in the same run over the
// same bytes: one pass that finds every record separator (memchr for the
// token's first byte, then a compare) and does nothing else. The two are
// timed alternately, several rounds each; the figures are medians.
//
//   data_scan_bench [--benchmark_filter=...]   (REPORTS_BENCH_ROUNDS, default 5)
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "control/data/data_file.h"

namespace {

QTemporaryDir* g_dir = nullptr;
const char kReport[] = "TVR_Virus_Group";

int Rounds() {
  const char* text = std::getenv("REPORTS_BENCH_ROUNDS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 5;
}

// The floor: count the separators, nothing else.
std::size_t CountSeparators(const std::string& bytes, const std::string& token) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char first = token.front();
  std::size_t count = 0;
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    if (static_cast<std::size_t>(end - p) >= token.size() && std::memcmp(p, token.data(), token.size()) == 0) {
      ++count;
      p += token.size();
    } else {
      ++p;
    }
  }
  return count;
}

std::string Encoded(const std::string& ascii, bool utf16) {
  if (!utf16) return ascii;
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_DataScan(benchmark::State& state, bool utf16) {
  const std::int64_t records = state.range(0);
  const QString path = benchsupport::GenerateData(g_dir->path() + QStringLiteral("/scan"), kReport, records,
                                                  utf16 ? QStringLiteral("utf16le") : QStringLiteral("utf8"));
  if (path.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return;
  }
  std::string bytes;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      state.SkipWithError("cannot read the generated file");
      return;
    }
    const QByteArray all = file.readAll();
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
  }
  const std::string token = Encoded("^NVLINE^", utf16);
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");

  std::vector<double> floorSeconds, indexSeconds, ratios;
  std::size_t separators = 0;
  qint64 indexed = 0;
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      auto t0 = std::chrono::steady_clock::now();
      separators = CountSeparators(bytes, token);
      benchmark::DoNotOptimize(separators);
      auto t1 = std::chrono::steady_clock::now();
      control::DataError error;
      auto file = control::DataFile::open(path, options, &error);
      auto t2 = std::chrono::steady_clock::now();
      if (!file) {
        state.SkipWithError(error.message.toStdString().c_str());
        return;
      }
      indexed = file->recordCount();
      file.reset();
      floorSeconds.push_back(Seconds(t1 - t0));
      indexSeconds.push_back(Seconds(t2 - t1));
      ratios.push_back(Seconds(t1 - t0) / Seconds(t2 - t1));
    }
    state.SetIterationTime(benchsupport::Median(indexSeconds));
  }
  const double gb = static_cast<double>(bytes.size()) / 1e9;
  state.counters["file_MB"] = gb * 1e3;
  state.counters["records"] = static_cast<double>(indexed);
  state.counters["separators"] = static_cast<double>(separators);
  state.counters["floor_GBps"] = gb / benchsupport::Median(floorSeconds);
  state.counters["index_GBps"] = gb / benchsupport::Median(indexSeconds);
  // Median of the per-round ratios: both halves of a round saw the same noise.
  state.counters["ratio_to_floor"] = benchsupport::Median(ratios);
  QFile::remove(path);
}

}  // namespace

BENCHMARK_CAPTURE(BM_DataScan, utf8, false)->Arg(1000000)->Arg(2000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_DataScan, utf16le, true)->Arg(1000000)->Arg(2000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv) {
  QTemporaryDir dir;
  g_dir = &dir;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
