#pragma once
// Sorts records into report order by their sort words (sort_words.h): the
// records' words at one cursor are radix-sorted, and each run of records that
// share a word reads on at the next cursor, until every key is equal and the
// record number decides. A record is read once per word it needs instead of
// twice per comparison, and texts are not decoded to be compared.

#include <atomic>
#include <cstddef>
#include <vector>

#include "control/report/record_order.h"

namespace report {

// Sorts `records` (record numbers) into the order CompareRecords gives on
// `keys`. Counts the records read into `progress`; false when `cancel` was
// set meanwhile (the records are then in no particular order). Needs 8 bytes
// per record while it runs; throws std::bad_alloc when they are not there.
bool SortRecords(const std::vector<OrderKey>& keys, quint32* records, std::size_t count, bool twoThreads,
                 const std::atomic<bool>& cancel, std::atomic<qint64>& progress);

}  // namespace report
