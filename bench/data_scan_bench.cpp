// Data scan: DataFile::open (read and index in one pass, no visitor) on a
// generated data file, against a floor measured in the same run over the
// same file: the fastest pass this machine makes over its bytes, the same
// read() into a buffer followed by a memchr for a byte that occurs at most
// once per record, and nothing else. The two are timed alternately, several
// rounds each; the figures are medians. `wc -l` over the file is reported
// beside them.
//
//   data_scan_bench [--benchmark_filter=...]   (REPORTS_BENCH_ROUNDS, default 5;
//                                               REPORTS_BENCH_RECORDS, default 1000000)
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "control/data/data_file.h"

namespace {

const char kReport[] = "TVR_Virus_Group";

// The floor: read() the file in the reader's chunks into one buffer, then
// count line feeds with memchr. Returns the count, or -1 on a read error.
long long ReadAndCount(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  ::lseek(fd, 0, SEEK_SET);
  std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size)]);
  std::size_t got = 0;
  const std::size_t chunk = std::size_t(1) << 20;
  while (got < static_cast<std::size_t>(size)) {
    const ssize_t n = ::read(fd, buffer.get() + got, std::min(chunk, static_cast<std::size_t>(size) - got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  long long count = 0;
  const char* p = buffer.get();
  const char* const end = p + got;
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
    ++count;
    ++p;
  }
  return count;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_DataScan(benchmark::State& state, bool utf16) {
  const std::int64_t records = state.range(0);
  const QString path = benchsupport::GenerateData(benchsupport::WorkDir() + QStringLiteral("/scan"), kReport, records,
                                                  utf16 ? QStringLiteral("utf16le") : QStringLiteral("utf8"));
  if (path.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return;
  }
  const double fileBytes = static_cast<double>(QFile(path).size());
  control::DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");

  std::vector<double> floorSeconds, indexSeconds, ratios;
  long long separators = 0;
  qint64 indexed = 0;
  for (auto _ : state) {
    for (int round = 0; round < benchsupport::RoundsFromEnvironment(5); ++round) {
      auto t0 = std::chrono::steady_clock::now();
      separators = ReadAndCount(path);
      benchmark::DoNotOptimize(separators);
      auto t1 = std::chrono::steady_clock::now();
      control::DataError error;
      auto file = control::DataFile::open(path, options, &error);
      auto t2 = std::chrono::steady_clock::now();
      if (!file) {
        state.SkipWithError(error.message.english().toStdString().c_str());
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
  const double gb = fileBytes / 1e9;
  state.counters["file_MB"] = gb * 1e3;
  state.counters["records"] = static_cast<double>(indexed);
  state.counters["line_feeds"] = static_cast<double>(separators);
  const double wc = benchsupport::WcSeconds(path, 3);
  if (wc <= 0) {
    state.SkipWithError("wc -l failed");
    return;
  }
  state.counters["wc_GBps"] = gb / wc;
  state.counters["floor_GBps"] = gb / benchsupport::Median(floorSeconds);
  state.counters["index_GBps"] = gb / benchsupport::Median(indexSeconds);
  // Median of the per-round ratios: both halves of a round saw the same noise.
  state.counters["ratio_to_floor"] = benchsupport::Median(ratios);
  QFile::remove(path);
}

}  // namespace

BENCHMARK_CAPTURE(BM_DataScan, utf8, false)->Arg(benchsupport::RecordsFromEnvironment(1000000))
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_DataScan, utf16le, true)->Arg(benchsupport::RecordsFromEnvironment(1000000))
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
