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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <string>

#include "bench_support.h"
#include "control/widget/page_view.h"
#include "control/widget/report_viewer_widget.h"
#include "viewer/viewer_parameter_list.h"

namespace {

QTemporaryDir* g_dir = nullptr;
std::map<std::string, QString> g_generated;  // report -> data file

QString DataFileFor(const std::string& report, benchmark::State& state) {
  if (auto found = g_generated.find(report); found != g_generated.end()) return found->second;
  const QString path =
      benchsupport::GenerateData(g_dir->path(), report, benchsupport::RecordsFromEnvironment(1000000));
  if (path.isEmpty()) {
    state.SkipWithError("reports-datagen failed");
    return {};
  }
  g_generated[report] = path;
  return path;
}

// The module's own thirteen lines, pointing at the sample's Korean templates
// and the generated data file.
QString ParameterText(const std::string& report, const QString& data) {
  const QString root = benchsupport::SampleReportDir() + QStringLiteral("/KO");
  const QString name = QString::fromStdString(report) + QStringLiteral(".ozr");
  return QString::fromStdU16String(viewer::ComposeViewerParameterList(
      root.toStdU16String(), name.toStdU16String(), data.toStdU16String()));
}

void BM_OpenReportToFirstPaintedPage(benchmark::State& state, const std::string& report) {
  const QString data = DataFileFor(report, state);
  if (data.isEmpty()) return;
  const QString text = ParameterText(report, data);
  double stallMs = 0;
  int pages = 0;
  for (auto _ : state) {
    widget::ReportViewerWidget widget;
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
