#include "control/report/record_sort.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "control/report/sort_words.h"

namespace report {
namespace {

// Ranges this small are sorted by insertion.
constexpr std::size_t kInsertion = 32;
// Runs this small are sorted at once rather than queued.
constexpr std::size_t kInline = 256;
// Runs this large may go to the other thread.
constexpr std::size_t kShared = std::size_t(1) << 14;
// Ranges this large read their words on both threads.
constexpr std::size_t kSplitFill = std::size_t(1) << 18;
// Words are read in chunks of this many records between looks at the cancel flag.
constexpr std::size_t kChunk = std::size_t(1) << 16;
// Texts still equal this far in are compared whole: reading the next word
// from the start of the text again and again would cost more.
constexpr std::size_t kMaxWordBytes = 256;

struct Cancelled {};

struct Range {
  std::size_t begin = 0, end = 0;
  WordCursor cursor;
};

void InsertionSort(std::uint64_t* words, quint32* records, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint64_t word = words[i];
    const quint32 record = records[i];
    std::size_t j = i;
    for (; j > 0 && words[j - 1] > word; --j) {
      words[j] = words[j - 1];
      records[j] = records[j - 1];
    }
    words[j] = word;
    records[j] = record;
  }
}

// Most significant byte first, in place (American flag sort): no buffer
// beside the words, and bytes that every word shares cost one counting pass.
void RadixFromByte(std::uint64_t* words, quint32* records, std::size_t count, int byte) {
  for (;;) {
    if (count <= kInsertion) {
      InsertionSort(words, records, count);
      return;
    }
    const int shift = 8 * byte;
    std::size_t sizes[256] = {};
    for (std::size_t i = 0; i < count; ++i) ++sizes[(words[i] >> shift) & 0xFF];
    if (std::find(std::begin(sizes), std::end(sizes), count) != std::end(sizes)) {
      if (byte == 0) return;
      --byte;
      continue;
    }
    std::size_t next[256], end[256];
    std::size_t at = 0;
    for (int b = 0; b < 256; ++b) {
      next[b] = at;
      at += sizes[b];
      end[b] = at;
    }
    for (int b = 0; b < 256; ++b) {
      while (next[b] < end[b]) {
        const auto d = static_cast<unsigned>((words[next[b]] >> shift) & 0xFF);
        if (d == static_cast<unsigned>(b)) {
          ++next[b];
        } else {
          std::swap(words[next[b]], words[next[d]]);
          std::swap(records[next[b]], records[next[d]]);
          ++next[d];
        }
      }
    }
    if (byte == 0) return;
    for (int b = 0; b < 256; ++b) {
      const std::size_t first = end[b] - sizes[b];
      if (sizes[b] > 1) RadixFromByte(words + first, records + first, sizes[b], byte - 1);
    }
    return;
  }
}

void SortByWord(std::uint64_t* words, quint32* records, std::size_t count) {
  std::uint64_t differ = 0;
  for (std::size_t i = 1; i < count; ++i) differ |= words[i] ^ words[0];
  if (differ == 0) return;
  // Bytes above the highest that differs are the same in every word.
  RadixFromByte(words, records, count, (63 - std::countl_zero(differ)) / 8);
}

class Sorter {
 public:
  Sorter(const std::vector<OrderKey>& keys, quint32* records, std::size_t count, bool twoThreads,
         const std::atomic<bool>& cancel, std::atomic<qint64>& progress)
      : m_keys(keys),
        m_records(records),
        m_words(count),
        m_twoThreads(twoThreads),
        m_cancel(cancel),
        m_progress(progress) {
    m_shared.push_back({0, count, {}});
  }

  bool run() {
    if (m_twoThreads) {
      std::thread other([this] { work(); });
      work();
      other.join();
    } else {
      work();
    }
    if (m_error) std::rethrow_exception(m_error);
    return !m_cancelled;
  }

 private:
  void work() {
    std::vector<Range> local;
    for (;;) {
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stop || !m_shared.empty() || m_busy == 0; });
        if (m_stop || m_shared.empty()) return;
        local.push_back(m_shared.back());
        m_shared.pop_back();
        ++m_busy;
      }
      try {
        while (!local.empty()) {
          const Range range = local.back();
          local.pop_back();
          process(range, local);
        }
      } catch (...) {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        if (!m_error && !m_cancelled) {
          try {
            throw;
          } catch (const Cancelled&) {
            m_cancelled = true;
          } catch (...) {
            m_error = std::current_exception();
          }
        }
      }
      {
        std::lock_guard lock(m_mutex);
        --m_busy;
      }
      m_wake.notify_all();
    }
  }

  void checkCancel() const {
    if (m_cancel.load(std::memory_order_relaxed)) throw Cancelled{};
  }

  void fill(const OrderKey& key, const WordCursor& cursor, std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; at += kChunk) {
      checkCancel();
      const std::size_t to = std::min(end, at + kChunk);
      FillSortWords(key, cursor, m_records + at, m_words.data() + at, to - at);
    }
  }

  bool otherIdle() {
    std::lock_guard lock(m_mutex);
    return m_twoThreads && m_busy == 1 && m_shared.empty();
  }

  void process(const Range& range, std::vector<Range>& local) {
    quint32* const records = m_records + range.begin;
    const std::size_t count = range.end - range.begin;
    if (range.cursor.key == m_keys.size()) {
      // Equal in every key: the record number decides, as in a stable sort.
      std::sort(records, records + count);
      return;
    }
    const OrderKey& key = m_keys[range.cursor.key];
    if (range.cursor.byte >= kMaxWordBytes) {
      qint64 compares = 0;
      std::sort(records, records + count, [&](quint32 a, quint32 b) {
        if ((++compares & (kChunk - 1)) == 0) checkCancel();
        return CompareRecords(m_keys, a, b) < 0;
      });
      return;
    }
    if (count >= kSplitFill && otherIdle()) {
      const std::size_t middle = range.begin + count / 2;
      std::exception_ptr otherError;
      std::thread other([&] {
        try {
          fill(key, range.cursor, range.begin, middle);
        } catch (...) {
          otherError = std::current_exception();
        }
      });
      try {
        fill(key, range.cursor, middle, range.end);
      } catch (...) {
        other.join();
        throw;
      }
      other.join();
      if (otherError) std::rethrow_exception(otherError);
    } else {
      fill(key, range.cursor, range.begin, range.end);
    }
    m_progress.fetch_add(static_cast<qint64>(count), std::memory_order_relaxed);
    std::uint64_t* const words = m_words.data() + range.begin;
    SortByWord(words, records, count);
    checkCancel();
    // Runs of records that share the word read on at the next cursor.
    for (std::size_t i = 0; i < count;) {
      std::size_t j = i + 1;
      while (j < count && words[j] == words[i]) ++j;
      if (j - i > 1) {
        const Range run{range.begin + i, range.begin + j, NextWordCursor(m_keys, range.cursor, words[i])};
        if (j - i <= kInline) {
          process(run, local);
        } else if (m_twoThreads && j - i >= kShared) {
          {
            std::lock_guard lock(m_mutex);
            m_shared.push_back(run);
          }
          m_wake.notify_one();
        } else {
          local.push_back(run);
        }
      }
      i = j;
    }
  }

  const std::vector<OrderKey>& m_keys;
  quint32* m_records;
  std::vector<std::uint64_t> m_words;  // per position, the word of the record there
  bool m_twoThreads;
  const std::atomic<bool>& m_cancel;
  std::atomic<qint64>& m_progress;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<Range> m_shared;  // ranges either thread may take
  int m_busy = 0;               // threads working on a range
  bool m_stop = false;
  bool m_cancelled = false;
  std::exception_ptr m_error;
};

}  // namespace

bool SortRecords(const std::vector<OrderKey>& keys, quint32* records, std::size_t count, bool twoThreads,
                 const std::atomic<bool>& cancel, std::atomic<qint64>& progress) {
  if (count < 2 || keys.empty()) {
    std::sort(records, records + count);
    return !cancel.load();
  }
  Sorter sorter(keys, records, count, twoThreads, cancel, progress);
  return sorter.run();
}

}  // namespace report
