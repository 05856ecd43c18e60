#pragma once
// Small helpers shared by the benchmarks: generated inputs, peak memory and
// medians. Inputs are generated into temporary directories, never committed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace benchsupport {

// The process's temporary folder for generated inputs (set by the shared main()).
QString WorkDir();
void SetWorkDir(const QString& dir);

// REPORTS_BENCH_ROUNDS, else `fallback`.
int RoundsFromEnvironment(int fallback);

// Seconds a plain `wc -l` takes over `path`, the median of `rounds` runs
// after one that warms the cache: the fastest pass this machine makes over
// the file's bytes. Negative when wc cannot be run.
double WcSeconds(const QString& path, int rounds);

// REPORTS_BENCH_RECORDS, else `fallback`.
std::int64_t RecordsFromEnvironment(std::int64_t fallback);

// Runs reports-datagen for one report into `dir`; the data file's path, or
// empty when the generator failed.
QString GenerateData(const QString& dir, const std::string& report, std::int64_t records,
                     const QString& encoding = QStringLiteral("utf8"));

// The process's resident high-water mark in bytes (VmHWM), and its reset.
// Resident memory of the process that is its own (anonymous), not pages of
// files it maps: what a data file used in place does not count against.
double PrivateMemoryBytes();
double PeakMemoryBytes();
void ResetPeakMemory();

// Median of the values (0 for none); the vector is reordered.
double Median(std::vector<double> values);

// The sample installation's report folder (templates).
QString SampleReportDir();

}  // namespace benchsupport
