// The benchmark summary judges what it was asked for: a row the run was
// asked for and did not produce, an errored run, or a figure that is not a
// measurement (a failed `wc` gives -1) is a missed target, never "met" and
// never silently left out.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

// One first-page run of the plain report, as Google Benchmark writes it.
std::string FirstPageRun(long long records, double ms, double wc, bool error = false) {
  // Only records, real_time, wc_ms and the error fields vary between cases; the other counters are
  // fixed.
  std::string run = R"({"name": "BM_TimeToFirstPage/plain_TVR_Virus_List/manual_time", "run_name": "BM_TimeToFirstPage/plain_TVR_Virus_List/manual_time", "run_type": "iteration", "real_time": )" +
                    std::to_string(ms) + R"(, "cpu_time": 1, "records": )" + std::to_string(records) +
                    R"(, "wc_ms": )" + std::to_string(wc) +
                    R"(, "order_complete_ms": 1, "peak_MB": 10, "peak_budget_MB": 100, "file_MB": 50, "private_MB": 5)";
  if (error) run += R"(, "error_occurred": true, "error_message": "wc -l failed")";
  return run + "}";
}

// One find run of the grouped report.
std::string FindRun(long long records, double countMs, double firstMs, double listedMs, double wc) {
  return R"({"name": "BM_Find/iterations:3/manual_time", "run_name": "BM_Find/iterations:3/manual_time", "run_type": "iteration", "real_time": 1, "cpu_time": 1, "records": )" +
         std::to_string(records) + R"(, "matches": 500, "wc_ms": )" + std::to_string(wc) + R"(, "count_ms": )" +
         std::to_string(countMs) + R"(, "first100_ms": )" + std::to_string(firstMs) + R"(, "listed_ms": )" +
         std::to_string(listedMs) + "}";
}

struct Summary {
  int exitCode;
  std::string out;
};

// Writes the runs as one Google Benchmark JSON file and runs the summary tool with args and the
// file's path last. Returns only the exit code and stdout.
Summary Summarize(const testsupport::TempDir& dir, const std::vector<std::string>& runs, std::vector<std::string> args) {
  const std::string file = (dir.path() / "runs.json").string();
  std::string json = R"({"benchmarks": [)";
  // A separator goes before every run but the first, so the array stays valid JSON.
  for (std::size_t i = 0; i < runs.size(); ++i) json += (i ? ", " : "") + runs[i];
  std::ofstream(file) << json << "]}";
  // BENCH_SUMMARY_PATH becomes argv[0], which RunProcess execs as a path.
  args.insert(args.begin(), BENCH_SUMMARY_PATH);
  args.push_back(file);
  const testsupport::ProcessResult result = testsupport::RunProcess(args);
  return {result.exitCode, result.out};
}

// The summary's line for `figure`, or "" when it has none.
std::string LineOf(const std::string& out, const std::string& figure) {
  // Rows are matched by "| " and the figure as a prefix. The first row that starts with it is
  // returned, so "2 first page 10M" also matches "2 first page 10M, plain".
  std::size_t at = out.find("| " + figure);
  if (at == std::string::npos) return {};
  // When the row is the last line and has no newline, find gives npos and substr takes the rest of
  // the output.
  return out.substr(at, out.find('\n', at) - at);
}

// A missed row ends with the verdict cell "| NO   |". A line of 8 characters or fewer never counts
// as missed.
bool Missed(const std::string& line) { return line.size() > 8 && line.substr(line.size() - 8) == "| NO   |"; }

struct Case {
  const char* label;
  std::vector<std::string> runs;
  std::vector<std::string> args;
  const char* figure;
  bool missed;  // else met
};

// Makes gtest show the case's label in test names and failure messages instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class BenchSummary : public ::testing::TestWithParam<Case> {};

TEST_P(BenchSummary, JudgesTheRowsItWasAskedFor) {
  const Case c = GetParam();
  testsupport::TempDir dir;
  const Summary summary = Summarize(dir, c.runs, c.args);
  const std::string line = LineOf(summary.out, c.figure);
  // ASSERT stops the test here when the row is absent, so Missed is never judged on an empty line.
  ASSERT_FALSE(line.empty()) << "no row " << c.figure << " in\n" << summary.out;
  EXPECT_EQ(Missed(line), c.missed) << line;
  // Other figures (start-up, lookups, exports) are missing in these files: the run never meets every target.
  EXPECT_EQ(summary.exitCode, 1);
}

// With wc_ms at 100, a find count of 290 meets and 310 misses, and a listing of 301 misses. First
// results at 201 miss where 150 meet.
INSTANTIATE_TEST_SUITE_P(
    Cases, BenchSummary,
    ::testing::Values(
        Case{"measured and within target", {FirstPageRun(1000, 500, 100)}, {"--records", "1000"}, "2 first page 1k, plain", false},
        Case{"asked for ten million, none ran", {FirstPageRun(1000, 500, 100)}, {"--records", "1000", "--large", "10000000"},
             "2 first page 10M, plain", true},
        Case{"the run errored", {FirstPageRun(10000000, 500, 100, true)}, {"--records", "10000000"}, "2 first page 10M, plain", true},
        Case{"wc failed: a negative ratio is no measurement", {FirstPageRun(10000000, 500, -1000)}, {"--records", "10000000"},
             "2 first page 10M, plain / wc -l", true},
        Case{"the file past 4 GiB asked for and missing", {FirstPageRun(1000, 500, 100)}, {"--records", "1000", "--past-4gib"},
             "3 file past 4 GiB", true},
        Case{"find within its targets", {FindRun(1000, 290, 150, 200, 100)}, {"--records", "1000"}, "7 find 1k: match count", false},
        Case{"find slower than three scans", {FindRun(1000, 310, 150, 200, 100)}, {"--records", "1000"}, "7 find 1k: match count", true},
        Case{"first results too late", {FindRun(1000, 290, 201, 200, 100)}, {"--records", "1000"}, "7 find 1k: first 100", true},
        Case{"listing slower than three scans", {FindRun(1000, 290, 150, 301, 100)}, {"--records", "1000"}, "7 find 1k: every result", true},
        Case{"find asked for at ten million, none ran", {FindRun(1000, 290, 150, 200, 100)}, {"--records", "1000", "--large", "10000000"}, "7 find 10M", true},
        Case{"a hundred million asked for and missing", {FirstPageRun(1000, 500, 100)}, {"--records", "1000", "--huge", "100000000"},
             "2 first page 100M, plain / wc -l", true}));

// Without --large or --past-4gib the summary prints no such rows at all, rather than rows marked
// as missed.
TEST(BenchSummaryRows, WithoutTheLargeRunsThereIsNoRowForThemAndNoneForPastFourGiB) {
  testsupport::TempDir dir;
  const Summary summary = Summarize(dir, {FirstPageRun(1000, 500, 100)}, {"--records", "1000"});
  EXPECT_EQ(LineOf(summary.out, "3 file past 4 GiB"), "") << summary.out;
  EXPECT_EQ(LineOf(summary.out, "2 first page 10M"), "") << summary.out;
}

TEST(BenchSummaryRows, UnknownOptionsAndNoFilesAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{BENCH_SUMMARY_PATH}, {BENCH_SUMMARY_PATH, "--records", "x", "a.json"},
        {BENCH_SUMMARY_PATH, "--frobnicate", "a.json"}, {BENCH_SUMMARY_PATH, "--records", "1000"}}) {
    // Exit code 64 for each usage error: no arguments, a non-numeric --records, an unknown option,
    // and options with no JSON file.
    EXPECT_EQ(testsupport::RunProcess(args).exitCode, 64) << args.back();
  }
}

}  // namespace
