#pragma once
// The report order of the records: a permutation of record numbers.
//
// The first page needs only the first records in that order, and those are
// selected while the data file is read (HeadSelection). The full order is
// completed afterwards on background threads while the first page is shown;
// anyone asking for a position beyond the selected head waits until the
// order is complete (painting asks isKnown() first, so the screen never
// blocks). The sort keys live here until the order is complete, then go;
// while it completes, the sort needs 8 bytes per record more (record_sort.h).

#include <QStringView>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "control/data/data_file.h"
#include "control/report/text_pool.h"

namespace report {

// The texts of one data column and the text id of every record.
struct TextColumnKeys {
  TextPool texts;
  std::vector<quint32> recordIds;
};

// A text column's keys left where they are in the data file's buffer: 12
// bytes a record and no copy of the texts, for the text sort keys that
// nothing else reads (names that are nearly all distinct would otherwise be
// copied whole). Compared as CompareTextsForSort compares the decoded texts.
struct RawTextKeys {
  const char* buffer = nullptr;  // the data file's; lives as long as the file
  control::DataEncoding encoding = control::DataEncoding::Utf8;
  std::vector<std::uint64_t> offset;  // per record
  std::vector<std::uint32_t> bytes;   // per record
};

// CompareTextsForSort on the texts of records a and b, decoding only what
// is not plain ASCII.
int CompareRawTexts(const RawTextKeys& keys, quint32 a, quint32 b);

// One sort key with its value for every record.
struct OrderKey {
  bool numeric = false;
  bool descending = false;
  std::vector<double> numbers;           // numeric; NaN when the field does not read
  std::shared_ptr<TextColumnKeys> text;  // !numeric, interned
  std::shared_ptr<RawTextKeys> raw;      // !numeric, in the file instead
  // !numeric: rank of each text id in report order, when known ahead (the
  // group column's); otherwise computed by the completion.
  std::vector<quint32> rank;
  // !numeric: text->recordIds hold ranks rather than ids (the column is
  // this key's alone, so the completion turned them in place).
  bool idsAreRanks = false;
};

// Three-way compare of records a and b on `keys`, record number last, in the
// report's order: by the texts themselves where no rank is known yet. A
// field that is no number sorts after every number in either direction.
int CompareRecords(const std::vector<OrderKey>& keys, quint32 a, quint32 b);

// The first `limit` records in report order, chosen as records arrive: a
// bounded max-heap, so each record costs one compare with the worst kept.
class HeadSelection {
 public:
  explicit HeadSelection(std::size_t limit) : m_limit(limit) {}
  // Record `record` (its keys already stored in `keys`) arrives.
  void offer(const std::vector<OrderKey>& keys, quint32 record);
  // The kept records in report order; empties the selection.
  std::vector<quint32> takeSorted(const std::vector<OrderKey>& keys);
  // The kept records in no particular order; empties the selection.
  std::vector<quint32> take() { return std::move(m_heap); }

 private:
  std::size_t m_limit;
  std::vector<quint32> m_heap;
};

class RecordOrder {
 public:
  // The order of `recordCount` records; `head` the first of them in report
  // order, `keys` what the rest is sorted by. Without keys the order is the
  // file order and complete at once.
  RecordOrder(qint64 recordCount, std::vector<quint32> head, std::vector<OrderKey> keys);
  // Stops a completion still running and waits for its threads.
  ~RecordOrder();
  RecordOrder(const RecordOrder&) = delete;
  RecordOrder& operator=(const RecordOrder&) = delete;

  // Starts completing the order on background threads (two where the sort
  // divides). Until then only the head is known. Calling it again does nothing.
  void startCompletion();
  // Stops a running completion and waits for its threads; positions beyond
  // the head then stay unknown (failed()).
  void cancel();
  // Starts the completion if need be and waits for it (command-line export, tests).
  void completeNow();

  qint64 recordCount() const { return m_recordCount; }
  bool isComplete() const { return m_complete.load(std::memory_order_acquire); }
  // Whether position's record is known without waiting.
  bool isKnown(qint64 position) const;
  // Rough share of the completion done, 0 to 100.
  int completionPercent() const;
  // Record number at `position`; waits for the completion when the position
  // lies beyond the head. -1 out of range or when the completion failed.
  qint64 recordAt(qint64 position) const;
  // Blocks until the order is complete (or failed).
  void waitUntilComplete() const;
  // The same for at most `milliseconds`; true when it is complete or failed.
  bool waitUntilComplete(int milliseconds) const;
  // The completion ran out of memory or was cancelled: positions beyond the
  // head stay unknown.
  bool failed() const { return m_failed.load(std::memory_order_acquire); }

 private:
  struct Cancelled {};
  void ensureStarted() const;
  void complete(bool twoThreads);
  void finish(bool ok);
  void rankTexts();

  qint64 m_recordCount = 0;
  std::vector<quint32> m_head;
  std::vector<OrderKey> m_keys;
  std::vector<quint32> m_order;  // complete order, written before m_complete
  std::atomic<bool> m_complete{false};
  std::atomic<bool> m_failed{false};
  std::atomic<bool> m_cancel{false};
  std::atomic<qint64> m_progress{0};  // words read by the completion
  qint64 m_expectedWords = 1;
  mutable std::thread m_worker;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_done;
};

}  // namespace report
