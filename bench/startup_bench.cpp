// Start-up: from process start to the first painted window, for the module
// (the real `reports` binary on the sample installation, its report page
// painted) and for a floor measured side by side in the same run: a bare Qt
// Widgets program painting one line of text. Both print one line on stdout
// after their first paint (the module when REPORTS_EXIT_AFTER_FIRST_PAGE is
// set); the time is taken here, from just before the process is started to
// that line. Floor and module run alternately; the figures are medians, the
// ratio the median of the per-round ratios.
//
//   startup_bench   (REPORTS_BENCH_ROUNDS, default 15)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench_support.h"

namespace {


int Rounds() { return benchsupport::RoundsFromEnvironment(15); }

// A machine store whose InstDir is `installation` (default: the sample
// one), and a private home so that no stored window layout of the user's
// comes in.
QProcessEnvironment Environment(const QByteArray& installation = REPORTS_SAMPLE_CONSOLE) {
  const QString store = benchsupport::WorkDir() + QStringLiteral("/store");
  QDir().mkpath(store + QStringLiteral("/Norvasta"));
  QFile ini(store + QStringLiteral("/Norvasta/registry.ini"));
  if (ini.open(QIODevice::WriteOnly)) {
    ini.write("[Software\\Norvasta\\Console]\r\nInstDir=" + installation + "\r\n");
  }
  const QString home = benchsupport::WorkDir() + QStringLiteral("/home");
  QDir().mkpath(home);
  const QString runtime = benchsupport::WorkDir() + QStringLiteral("/runtime");
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), store);
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("REPORTS_EXIT_AFTER_FIRST_PAGE"), QStringLiteral("1"));
  return env;
}

// Seconds from start to the "first-page-painted" line; negative on failure.
double TimeToFirstPaint(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  const auto t0 = std::chrono::steady_clock::now();
  process.start(program, arguments);
  double seconds = -1;
  QByteArray out;
  while (process.waitForReadyRead(30000)) {
    out += process.readAllStandardOutput();
    if (out.contains("first-page-painted")) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
  }
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished();
  }
  return seconds;
}

void BM_StartUp(benchmark::State& state) {
  const QProcessEnvironment env = Environment();
  std::vector<double> floor, module, ratios;
  for (auto _ : state) {
    // One unmeasured start of each warms the file cache for both alike.
    TimeToFirstPaint(QStringLiteral(REPORTS_STARTUP_FLOOR), {}, env);
    TimeToFirstPaint(QStringLiteral(REPORTS_MODULE), {QStringLiteral("/reports12")}, env);
    for (int round = 0; round < Rounds(); ++round) {
      const double f = TimeToFirstPaint(QStringLiteral(REPORTS_STARTUP_FLOOR), {}, env);
      const double m = TimeToFirstPaint(QStringLiteral(REPORTS_MODULE), {QStringLiteral("/reports12")}, env);
      if (f <= 0 || m <= 0) {
        state.SkipWithError("a program did not report its first paint");
        return;
      }
      floor.push_back(f);
      module.push_back(m);
      ratios.push_back(m / f);
    }
    state.SetIterationTime(benchsupport::Median(module));
  }
  state.counters["floor_ms"] = benchsupport::Median(floor) * 1e3;
  state.counters["module_ms"] = benchsupport::Median(module) * 1e3;
  state.counters["ratio_to_floor"] = benchsupport::Median(ratios);
}

}  // namespace

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The real binary on a copy of the sample installation whose /reports12
// data file is generated with REPORTS_BENCH_RECORDS records: from process
// start to the first painted page, against `wc -l` over the same file.
void BM_StartUpGeneratedData(benchmark::State& state) {
  const std::int64_t records = benchsupport::RecordsFromEnvironment(1000000);
  const QString console = benchsupport::WorkDir() + QStringLiteral("/console");
  QProcess copy;
  copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(REPORTS_SAMPLE_CONSOLE), console});
  if (!copy.waitForFinished(-1) || copy.exitCode() != 0) {
    state.SkipWithError("cannot copy the sample installation");
    return;
  }
  const QString data = benchsupport::GenerateData(console + QStringLiteral("/Norvasta_Report"), "TVR_Virus_Group", records);
  if (data.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return;
  }
  // Kept between runs elsewhere (REPORTS_BENCH_DATA_CACHE): linked into place.
  const QString inPlace = console + QStringLiteral("/Norvasta_Report/TVR_Virus_Group.txt");
  if (data != inPlace && !(QFile::remove(inPlace) && QFile::link(data, inPlace))) {
    state.SkipWithError("cannot link the kept data file into the installation");
    return;
  }
  const QProcessEnvironment env = Environment(QFile::encodeName(console));
  std::vector<double> module;
  for (auto _ : state) {
    TimeToFirstPaint(QStringLiteral(REPORTS_MODULE), {QStringLiteral("/reports12")}, env);  // warms the cache
    for (int round = 0; round < std::min(Rounds(), 5); ++round) {
      const double m = TimeToFirstPaint(QStringLiteral(REPORTS_MODULE), {QStringLiteral("/reports12")}, env);
      if (m <= 0) {
        state.SkipWithError("the module did not report its first page");
        return;
      }
      module.push_back(m);
    }
    state.SetIterationTime(benchsupport::Median(module));
  }
  const double wc = benchsupport::WcSeconds(data, 3);
  if (wc <= 0) {
    QDir(console).removeRecursively();
    state.SkipWithError("wc -l failed");
    return;
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["module_ms"] = benchsupport::Median(module) * 1e3;
  state.counters["wc_ms"] = wc * 1e3;
  state.counters["ratio_to_wc"] = benchsupport::Median(module) / wc;
  QDir(console).removeRecursively();
}

BENCHMARK(BM_StartUpGeneratedData)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
