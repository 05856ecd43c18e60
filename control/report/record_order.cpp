#include "control/report/record_order.h"

#include "control/data/field_text.h"
#include "control/report/record_sort.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <numeric>

namespace report {
namespace {

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int CompareNumbers(double x, double y, bool descending) {
  const bool xNan = std::isnan(x), yNan = std::isnan(y);
  if (xNan || yNan) return xNan == yNan ? 0 : (xNan ? 1 : -1);
  const int c = x < y ? -1 : (x > y ? 1 : 0);
  return descending ? -c : c;
}

// Below this many records a second thread costs more than it saves.
constexpr qint64 kTwoThreadMinimum = qint64(1) << 16;

}  // namespace

namespace {

// Code unit i of a field: a byte, or a UTF-16 unit in the file's byte order.
inline unsigned UnitAt(const char* p, std::size_t i, int width, bool littleEndian) {
  if (width == 1) return static_cast<unsigned char>(p[i]);
  const auto lo = static_cast<unsigned char>(p[2 * i + (littleEndian ? 0 : 1)]);
  const auto hi = static_cast<unsigned char>(p[2 * i + (littleEndian ? 1 : 0)]);
  return lo | (hi << 8);
}

inline unsigned FoldAscii(unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

int CompareRawTexts(const RawTextKeys& keys, quint32 a, quint32 b) {
  const char* pa = keys.buffer + keys.offset[a];
  const char* pb = keys.buffer + keys.offset[b];
  const std::size_t bytesA = keys.bytes[a], bytesB = keys.bytes[b];
  const bool utf16 =
      keys.encoding == control::DataEncoding::Utf16LeBom || keys.encoding == control::DataEncoding::Utf16BeBom;
  const int width = utf16 ? 2 : 1;
  const bool littleEndian = keys.encoding == control::DataEncoding::Utf16LeBom;
  // Plain ASCII, by far the usual case, compares in place; at the first
  // other character (or an odd byte) both texts are decoded and compared as
  // texts. Everything before that point was equal ASCII, one unit each, so
  // the two ways agree.
  bool ascii = !utf16 || (bytesA % 2 == 0 && bytesB % 2 == 0);
  const std::size_t unitsA = bytesA / static_cast<std::size_t>(width),
                    unitsB = bytesB / static_cast<std::size_t>(width);
  const std::size_t common = std::min(unitsA, unitsB);
  for (std::size_t i = 0; ascii && i < common; ++i) {
    const unsigned x = UnitAt(pa, i, width, littleEndian), y = UnitAt(pb, i, width, littleEndian);
    if (x >= 0x80 || y >= 0x80) {
      ascii = false;
      break;
    }
    if (x == y) continue;
    const unsigned fx = FoldAscii(x), fy = FoldAscii(y);
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (ascii) {
    if (unitsA != unitsB) return unitsA < unitsB ? -1 : 1;
    // Equal but for case: the exact units decide, as they do for texts.
    for (std::size_t i = 0; i < common; ++i) {
      const unsigned x = UnitAt(pa, i, width, littleEndian), y = UnitAt(pb, i, width, littleEndian);
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
  return Sign(CompareTextsForSort(control::DecodeField(pa, bytesA, keys.encoding),
                                  control::DecodeField(pb, bytesB, keys.encoding)));
}

int CompareRecords(const std::vector<OrderKey>& keys, quint32 a, quint32 b) {
  for (const OrderKey& key : keys) {
    int c = 0;
    if (key.numeric) {
      c = CompareNumbers(key.numbers[a], key.numbers[b], key.descending);
    } else if (key.raw) {
      c = CompareRawTexts(*key.raw, a, b);
      if (key.descending) c = -c;
    } else {
      const quint32 x = key.text->recordIds[a], y = key.text->recordIds[b];
      if (x == y) continue;
      if (key.idsAreRanks)
        c = x < y ? -1 : 1;
      else if (!key.rank.empty())
        c = key.rank[x] < key.rank[y] ? -1 : 1;
      else
        c = Sign(CompareTextsForSort(key.text->texts.text(x), key.text->texts.text(y)));
      if (key.descending) c = -c;
    }
    if (c != 0) return c;
  }
  return a < b ? -1 : (a > b ? 1 : 0);
}

void HeadSelection::offer(const std::vector<OrderKey>& keys, quint32 record) {
  if (m_limit == 0) return;
  auto less = [&](quint32 a, quint32 b) { return CompareRecords(keys, a, b) < 0; };
  if (m_heap.size() < m_limit) {
    m_heap.push_back(record);
    std::push_heap(m_heap.begin(), m_heap.end(), less);
  } else if (less(record, m_heap.front())) {
    std::pop_heap(m_heap.begin(), m_heap.end(), less);
    m_heap.back() = record;
    std::push_heap(m_heap.begin(), m_heap.end(), less);
  }
}

std::vector<quint32> HeadSelection::takeSorted(const std::vector<OrderKey>& keys) {
  std::sort_heap(m_heap.begin(), m_heap.end(), [&](quint32 a, quint32 b) { return CompareRecords(keys, a, b) < 0; });
  return std::move(m_heap);
}

RecordOrder::RecordOrder(qint64 recordCount, std::vector<quint32> head, std::vector<OrderKey> keys)
    : m_recordCount(recordCount), m_head(std::move(head)), m_keys(std::move(keys)) {
  if (m_keys.empty() || m_recordCount <= 1) {
    // File order needs no permutation at all.
    m_head.clear();
    m_keys.clear();
    m_complete.store(true);
  } else if (static_cast<qint64>(m_head.size()) >= m_recordCount) {
    m_order = std::move(m_head);
    m_head.clear();
    m_keys.clear();
    m_complete.store(true);
  }
  // Roughly: a word per key for every record, and a few more for texts.
  m_expectedWords = std::max<qint64>(1, m_recordCount * static_cast<qint64>(m_keys.size() + 1));
}

RecordOrder::~RecordOrder() { cancel(); }

void RecordOrder::cancel() {
  std::thread worker;
  {
    std::lock_guard lock(m_mutex);
    m_cancel.store(true);
    if (!isComplete()) m_failed.store(true, std::memory_order_release);
    worker = std::move(m_worker);
  }
  m_done.notify_all();
  if (worker.joinable()) worker.join();
}

void RecordOrder::startCompletion() { ensureStarted(); }

void RecordOrder::ensureStarted() const {
  std::lock_guard lock(m_mutex);
  if (m_worker.joinable() || isComplete() || failed() || m_cancel.load()) return;
  // Completing the order fills in what the order already is; the object
  // stays logically unchanged, hence the const entry.
  auto* self = const_cast<RecordOrder*>(this);
  m_worker = std::thread([self] { self->complete(true); });
}

void RecordOrder::completeNow() { waitUntilComplete(); }

bool RecordOrder::isKnown(qint64 position) const {
  if (position < 0 || position >= m_recordCount) return false;
  if (isComplete()) return true;
  return position < static_cast<qint64>(m_head.size());
}

int RecordOrder::completionPercent() const {
  if (isComplete()) return 100;
  const qint64 done = m_progress.load(std::memory_order_relaxed);
  return static_cast<int>(std::clamp<qint64>(done * 100 / m_expectedWords, 0, 99));
}

qint64 RecordOrder::recordAt(qint64 position) const {
  if (position < 0 || position >= m_recordCount) return -1;
  if (!isComplete()) {
    if (position < static_cast<qint64>(m_head.size())) return m_head[static_cast<std::size_t>(position)];
    waitUntilComplete();
    if (failed()) return -1;
  }
  return m_order.empty() ? position : static_cast<qint64>(m_order[static_cast<std::size_t>(position)]);
}

void RecordOrder::waitUntilComplete() const {
  // Nobody may have started it yet: whoever needs the order waits for it anyway.
  ensureStarted();
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [&] { return isComplete() || failed(); });
}

bool RecordOrder::waitUntilComplete(int milliseconds) const {
  ensureStarted();
  std::unique_lock lock(m_mutex);
  return m_done.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return isComplete() || failed(); });
}

void RecordOrder::rankTexts() {
  for (OrderKey& key : m_keys) {
    if (key.numeric || key.raw || !key.rank.empty()) continue;
    const std::vector<quint32> byText = IdsInSortOrder(key.text->texts);
    if (m_cancel.load()) throw Cancelled{};
    key.rank.assign(byText.size(), 0);
    for (std::size_t r = 0; r < byText.size(); ++r) key.rank[byText[r]] = static_cast<quint32>(r);
  }
  for (OrderKey& key : m_keys) {
    if (key.numeric || key.raw) continue;
    // A column only this key reads: its per-record ids become ranks in
    // place, so the sort reads one array instead of two.
    const auto users =
        std::count_if(m_keys.begin(), m_keys.end(), [&](const OrderKey& other) { return other.text == key.text; });
    if (users == 1) {
      for (quint32& id : key.text->recordIds) id = key.rank[id];
      std::vector<quint32>().swap(key.rank);
      key.idsAreRanks = true;
    }
  }
  // The texts themselves are no longer needed once ranked.
  for (OrderKey& key : m_keys)
    if (key.text) key.text->texts = TextPool();
}

void RecordOrder::complete(bool twoThreads) {
  try {
    rankTexts();
    std::vector<quint32> order(static_cast<std::size_t>(m_recordCount));
    std::iota(order.begin(), order.end(), 0u);
    const bool both = twoThreads && m_recordCount >= kTwoThreadMinimum && std::thread::hardware_concurrency() > 1;
    if (!SortRecords(m_keys, order.data(), order.size(), both, m_cancel, m_progress)) throw Cancelled{};
    m_order = std::move(order);
    // The keys have served their purpose; keep only the permutation.
    std::vector<OrderKey>().swap(m_keys);
    finish(true);
  } catch (const Cancelled&) {
    finish(false);
  } catch (const std::bad_alloc&) {
    finish(false);
  }
}

void RecordOrder::finish(bool ok) {
  {
    std::lock_guard lock(m_mutex);
    if (ok && !failed()) {
      m_complete.store(true, std::memory_order_release);
    } else {
      m_failed.store(true, std::memory_order_release);
    }
  }
  m_done.notify_all();
}

}  // namespace report
