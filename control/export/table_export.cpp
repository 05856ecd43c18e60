#include "control/export/table_export.h"

#include <algorithm>
#include <memory>

#include "control/export/block_worker.h"

namespace control {
namespace {

// Rows a format encodes by itself are made this many at a time.
constexpr qint64 kBlockRows = 4096;

bool Cancel(TableSink& sink, ExportError& err) {
  sink.cancel();
  err.kind = ExportErrorKind::Cancelled;
  err.message = DetailText(DetailId::ExportCancelled);
  return false;
}

bool Fail(TableSink& sink) {
  sink.cancel();
  return false;
}

// Rows [first, end) as the file holds them, appended to `out`.
bool EncodeBlock(const RowSource& rows, const RowEncoder& encode, qint64 first, qint64 end, QByteArray& out,
                 ExportError* error) {
  QStringList fields;
  for (qint64 i = first; i < end; ++i) {
    fields.clear();
    if (!rows(i, fields, error)) return false;
    encode(fields, out);
  }
  return true;
}

bool ExportRowByRow(TableSink& sink, qint64 rowCount, const RowSource& rows, const ExportProgress& progress,
                    ExportError& err, qint64 interval) {
  QStringList fields;
  for (qint64 i = 0; i < rowCount; ++i) {
    if (progress && i % interval == 0 && !progress(i, rowCount)) return Cancel(sink, err);
    fields.clear();
    if (!rows(i, fields, &err) || !sink.writeRow(fields, &err)) return Fail(sink);
  }
  return true;
}

// Two blocks at a time, one encoded here and the next on a thread of its
// own, then both written in order: reading and formatting the records is
// most of an export's work, and it divides.
bool ExportInBlocks(TableSink& sink, const RowEncoder& encode, qint64 rowCount, const RowSources& sources,
                    bool twoThreads, const ExportProgress& progress, ExportError& err, qint64 interval) {
  const RowSource mine = sources(), theirs = twoThreads ? sources() : mine;
  const qint64 block = std::min(interval, kBlockRows);
  // Progress as the row-by-row export reports it: before the rows from a
  // multiple of `interval` on are written.
  const auto stop = [&](qint64 first) { return progress && first % interval == 0 && !progress(first, rowCount); };
  QByteArray here, there;
  ExportError otherError;
  bool thereOk = true;
  // Made last, so that it ends first, before what its jobs use.
  const std::unique_ptr<BlockWorker> worker = twoThreads ? std::make_unique<BlockWorker>() : nullptr;
  for (qint64 first = 0; first < rowCount; first += 2 * block) {
    const qint64 second = std::min(first + block, rowCount), end = std::min(second + block, rowCount);
    here.clear();
    there.clear();
    otherError = ExportError{};
    const auto encodeThere = [&theirs, &encode, &there, &otherError, &thereOk, second, end] {
      thereOk = EncodeBlock(theirs, encode, second, end, there, &otherError);
    };
    const bool elsewhere = worker && worker->started() && second < end;
    if (elsewhere) worker->run(encodeThere);
    const bool hereOk = EncodeBlock(mine, encode, first, second, here, &err);
    if (elsewhere)
      worker->wait();
    else if (second < end)
      encodeThere();
    if (stop(first)) return Cancel(sink, err);
    if (!hereOk || !sink.writeEncoded(here, &err)) return Fail(sink);
    if (second == end) continue;
    if (stop(second)) return Cancel(sink, err);
    if (!thereOk) {
      err = otherError;
      return Fail(sink);
    }
    if (!sink.writeEncoded(there, &err)) return Fail(sink);
  }
  return true;
}

}  // namespace

namespace {

bool Export(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount, const RowSources& sources,
            bool twoThreads, const ExportProgress& progress, ExportError* error, qint64 progressInterval) {
  ExportError ignored;
  ExportError& err = error != nullptr ? *error : ignored;
  err = ExportError{};
  if (!sink.begin(columns, &err)) return false;
  const qint64 interval = std::max<qint64>(1, progressInterval);
  const RowEncoder encode = sink.rowEncoder();
  if (!(encode ? ExportInBlocks(sink, encode, rowCount, sources, twoThreads, progress, err, interval)
               : ExportRowByRow(sink, rowCount, sources(), progress, err, interval)))
    return false;
  // Asked once more before the file is put in place: the last moment a
  // caller can still refuse what was written.
  if (progress && !progress(rowCount, rowCount)) return Cancel(sink, err);
  return sink.finish(&err);
}

}  // namespace

bool ExportTable(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount, const RowSource& rows,
                 const ExportProgress& progress, ExportError* error, qint64 progressInterval) {
  return Export(
      sink, columns, rowCount, [&rows] { return rows; }, false, progress, error, progressInterval);
}

bool ExportTable(TableSink& sink, const QList<ExportColumn>& columns, qint64 rowCount, const RowSources& sources,
                 const ExportProgress& progress, ExportError* error, qint64 progressInterval) {
  return Export(sink, columns, rowCount, sources, true, progress, error, progressInterval);
}

}  // namespace control
