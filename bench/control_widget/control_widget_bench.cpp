// From OpenReport to the first page painted on screen, through the viewer
// widget as a host uses it, for a generated data file of a million records
// (REPORTS_BENCH_RECORDS to change) with the sample installation's Korean
// templates: tables, a grouped and a chart report.
//
//   control_widget_bench [--benchmark_filter=...]
//
// Counters: pages, and ui_stall_ms, the longest time the user-interface
// thread went without handling events while the report loaded (the load
// runs on a worker, so this stays small however large the file is).
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <string>

#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"

namespace {

QTemporaryDir* g_dir = nullptr;
std::map<std::string, QString> g_generated;  // report -> data file

qint64 Records() {
  const char* text = std::getenv("REPORTS_BENCH_RECORDS");
  return text ? std::atoll(text) : 1000000;
}

QString DataFileFor(const std::string& report, benchmark::State& state) {
  if (auto found = g_generated.find(report); found != g_generated.end()) return found->second;
#ifdef REPORTS_DATAGEN
  QProcess generator;
  generator.start(QStringLiteral(REPORTS_DATAGEN),
                  {QStringLiteral("--report"), QString::fromStdString(report), QStringLiteral("--records"),
                   QString::number(Records()), QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--out"),
                   g_dir->path()});
  if (!generator.waitForFinished(-1) || generator.exitCode() != 0) {
    state.SkipWithError("reports-datagen failed");
    return {};
  }
  const QString path = g_dir->path() + u'/' + QString::fromStdString(report) + QStringLiteral(".txt");
  g_generated[report] = path;
  return path;
#else
  state.SkipWithError("built without reports-datagen");
  return {};
#endif
}

// The module's thirteen lines, pointing at the sample's templates and the
// generated data file.
QString ParameterText(const std::string& report, const QString& data) {
  return QStringLiteral(
             "repository_agent.type=FROM_LOCAL\n"
             "repository_agent.local.root_path=%1\n"
             "connection.reportname=/%2.ozr\n"
             "connection.pcount=3\n"
             "connection.args1=nvdata=%3\n"
             "connection.args2=nvfield=^NVFIELD^\n"
             "connection.args3=nvline=^NVLINE^\n"
             "viewer.useoutborder=false\n"
             "viewer.usestatusbar=false\n"
             "viewer.bgcolor=ffffff\n"
             "viewer.viewmode=fittoframe\n"
             "viewer.namespace=Norvasta_Report\\ozviewer\n"
             "toolbar.all=true\n")
      .arg(QStringLiteral(REPORTS_SAMPLE_DIR "/KO"), QString::fromStdString(report), data);
}

void BM_OpenReportToFirstPaintedPage(benchmark::State& state, const std::string& report) {
  const QString data = DataFileFor(report, state);
  if (data.isEmpty()) return;
  const QString text = ParameterText(report, data);
  double stallMs = 0;
  int pages = 0;
  for (auto _ : state) {
    viewer::ReportViewerWidget widget;
    widget.resize(900, 1000);
    widget.show();
    QApplication::processEvents();
    QElapsedTimer clock, sinceEvents;
    clock.start();
    sinceEvents.start();
    widget.openReport(text);
    double longest = 0;
    while (widget.pageView()->paintedPageCount() == 0 && widget.viewerState() != QStringLiteral("message")) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      longest = std::max(longest, sinceEvents.nsecsElapsed() / 1e6);
      sinceEvents.restart();
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (widget.viewerState() == QStringLiteral("message")) {
      state.SkipWithError(widget.messageText().toStdString().c_str());
      return;
    }
    stallMs = std::max(stallMs, longest);
    pages = widget.pageCount();
  }
  state.counters["pages"] = pages;
  state.counters["ui_stall_ms"] = stallMs;
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenReportToFirstPaintedPage, table, std::string("TVR_Virus_Detail"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Sorted by a count, then by name: the engine's text sort dominates.
BENCHMARK_CAPTURE(BM_OpenReportToFirstPaintedPage, table_by_name, std::string("TVR_Virus_List"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenReportToFirstPaintedPage, grouped, std::string("TVR_Virus_Group"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenReportToFirstPaintedPage, chart, std::string("TVR_Virus_Month"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  g_dir = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
