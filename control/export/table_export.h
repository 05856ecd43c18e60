#pragma once
// Drives a TableSink over rows pulled one at a time, reporting progress and
// honouring a cancel. Used for every table export, whatever the source.

#include "control/export/table_sink.h"

#include <functional>

namespace control {

// Fills `fields` with row i (0 <= i < rowCount); false aborts with `error` set.
using RowSource = std::function<bool(qint64 i, QStringList& fields, ExportError* error)>;
// A RowSource of its own for each thread that reads rows: a format that
// encodes rows by itself (TableSink::rowEncoder) reads them on two threads.
using RowSources = std::function<RowSource()>;
// Rows done and total; return false to cancel.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// begin, every row, finish; on any failure or cancel the sink is cancelled,
// so the target is left as it was. Progress is reported about every
// `progressInterval` rows and once more after the last row, before the
// file is put in place (false then still leaves the target as it was).
bool ExportTable(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount, const RowSource& rows,
                 const ExportProgress& progress, ExportError* error, qint64 progressInterval = 4096);
// The same, rows read through `sources`: with a sink that encodes rows by
// itself, on this thread and one other at once, each with its own source.
// `rows` above is only ever called on the caller's thread.
bool ExportTable(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount, const RowSources& sources,
                 const ExportProgress& progress, ExportError* error, qint64 progressInterval = 4096);

}  // namespace control
