/*
 * Helpers the benchmarks share. `GenerateData` runs the external data generator, optionally
 * reusing a per-size, per-encoding cache. `WcSeconds` times `wc -l` as a reference pass over a
 * file. The memory readers parse /proc/self/status, and `ResetPeakMemory` must run before a
 * measured step so that the high-water mark starts from the current level. `Median` reduces
 * repeated timings.
 */
#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>

namespace benchsupport {
namespace {
// Empty until `SetWorkDir` is called. Every caller building paths from `WorkDir()` relies on that
// call having happened first.
QString g_workDir;
}

QString WorkDir() { return g_workDir; }
void SetWorkDir(const QString& dir) { g_workDir = dir; }

int RoundsFromEnvironment(int fallback) {
  const char* text = std::getenv("REPORTS_BENCH_ROUNDS");
  // A missing, zero, negative or non-numeric value gives `fallback`; for example "abc" parses to
  // 0.
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

double WcSeconds(const QString& path, int rounds) {
  std::vector<double> seconds;
  // Runs `rounds` + 1 times. With `rounds` = 3 that is four runs and the median of the last three.
  // With `rounds` = 0 the vector stays empty and the result is 0.
  for (int round = 0; round <= rounds; ++round) {
    QProcess wc;
    wc.setStandardOutputFile(QProcess::nullDevice());
    const auto t0 = std::chrono::steady_clock::now();
    wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
    // A start failure or nonzero exit gives -1.
    if (!wc.waitForFinished(-1) || wc.exitCode() != 0) return -1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (round > 0) seconds.push_back(s);  // the first only warms the cache
  }
  return Median(seconds);
}

std::int64_t RecordsFromEnvironment(std::int64_t fallback) {
  const char* text = std::getenv("REPORTS_BENCH_RECORDS");
  return text != nullptr && std::atoll(text) > 0 ? std::atoll(text) : fallback;
}

QString GenerateData(const QString& workDir, const std::string& report, std::int64_t records,
                     const QString& encoding) {
  const QString name = QString::fromStdString(report) + QStringLiteral(".txt");
  // REPORTS_BENCH_DATA_CACHE keeps generated files between runs (profiling
  // at ten million records would otherwise spend most of its time here).
  // A file is kept only once complete: it is generated beside, then renamed.
  QString dir = workDir, kept;
  if (const char* cache = std::getenv("REPORTS_BENCH_DATA_CACHE"); cache != nullptr && *cache != '\0') {
    // For example, 1000000 records in utf8 are kept under "<cache>/1000000-utf8/".
    const QString folder = QString::fromLocal8Bit(cache) + QStringLiteral("/%1-%2").arg(records).arg(encoding);
    kept = folder + u'/' + name;
    if (QFileInfo::exists(kept)) return kept;
    // The generator writes into "partial", so an interrupted run never leaves a file at `kept`.
    dir = folder + QStringLiteral("/partial");
  }
  QDir().mkpath(dir);
  QProcess generator;
  generator.start(QStringLiteral(REPORTS_DATAGEN),
                  {QStringLiteral("--report"), QString::fromStdString(report), QStringLiteral("--records"),
                   QString::number(records), QStringLiteral("--seed"), QStringLiteral("7"),
                   QStringLiteral("--encoding"), encoding, QStringLiteral("--out"), dir});
  if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0)
    return {};
  if (kept.isEmpty()) return dir + u'/' + name;
  // An empty result means the rename failed.
  return QFile::rename(dir + u'/' + name, kept) ? kept : QString();
}

namespace {

// A "Name:   123 kB" line of /proc/self/status, in bytes; 0 when absent.
double StatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::atof(line.c_str() + name.size()) * 1024.0;
  return 0;
}

}  // namespace

double PeakMemoryBytes() { return StatusBytes("VmHWM:"); }

double PrivateMemoryBytes() { return StatusBytes("RssAnon:"); }

void ResetPeakMemory() {
  malloc_trim(0);  // what the allocator kept from earlier work is not this peak
  std::ofstream clear("/proc/self/clear_refs");
  // On Linux, writing "5" resets VmHWM to the current resident size.
  clear << "5";
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // For an even count, the other middle is the largest value below `middle`. For {4,1,3,2}, that
  // is (3 + 2) / 2 = 2.5.
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

QString SampleReportDir() { return QStringLiteral(REPORTS_SAMPLE_DIR); }

}  // namespace benchsupport
