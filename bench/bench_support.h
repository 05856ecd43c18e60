#pragma once
// Small helpers shared by the benchmarks: generated inputs, peak memory and
// medians. Inputs are generated into temporary directories, never committed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace benchsupport {

// REPORTS_BENCH_RECORDS, else `fallback`.
std::int64_t RecordsFromEnvironment(std::int64_t fallback);

// Runs reports-datagen for one report into `dir`; the data file's path, or
// empty when the generator failed.
QString GenerateData(const QString& dir, const std::string& report, std::int64_t records,
                     const QString& encoding = QStringLiteral("utf8"));

// The process's resident high-water mark in bytes (VmHWM), and its reset.
double PeakMemoryBytes();
void ResetPeakMemory();

// Median of the values (0 for none); the vector is reordered.
double Median(std::vector<double> values);

// The sample installation's report folder (templates).
QString SampleReportDir();

}  // namespace benchsupport
