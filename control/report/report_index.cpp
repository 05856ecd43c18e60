#include "control/report/report_index.h"

#include "control/report/text_pool.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace report {
namespace {

// Sort keys, groups and chart categories read at most this much of a field:
// texts that differ only further on sort as equal (then in file order), and
// a field of hundreds of MB costs no more than an ordinary one.
constexpr std::size_t kMaxKeyBytes = 4096;

// Appends `from` to `to` and frees it: joining never holds two copies of more
// than one key column.
template <typename T>
void MoveAppend(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
  std::vector<T>().swap(from);
}

}  // namespace

// Texts of one column as small ids: group and text-sort keys cost 4 bytes per
// record, and each distinct text is kept once.
struct ReportIndexBuilder::Interned {
  int k = -1;
  bool perRecord = false;
  std::shared_ptr<TextColumnKeys> keys = std::make_shared<TextColumnKeys>();
  quint32 current = 0;  // id of the record being visited
};

ReportIndexBuilder::ReportIndexBuilder(const ReportTemplate& report, QString templateFile)
    : m_report(report), m_templateFile(std::move(templateFile)) {}

ReportIndexBuilder::~ReportIndexBuilder() = default;

bool ReportIndexBuilder::isChartCategory(int column) const {
  for (qsizetype i = 0; i < m_report.charts.size(); ++i)
    if (!m_report.charts[i].byMonth && m_binding.charts[i].category == column) return true;
  return false;
}

int ReportIndexBuilder::requestColumn(int column) {
  const auto found = std::find(m_requested.begin(), m_requested.end(), column);
  if (found != m_requested.end()) return static_cast<int>(found - m_requested.begin());
  m_requested.push_back(column);
  return static_cast<int>(m_requested.size() - 1);
}

ReportIndexBuilder::Interned* ReportIndexBuilder::internerFor(int column) {
  const int k = requestColumn(column);
  for (const auto& interned : m_interned)
    if (interned->k == k) return interned.get();
  m_interned.push_back(std::make_unique<Interned>());
  m_interned.back()->k = k;
  return m_interned.back().get();
}

std::vector<int> ReportIndexBuilder::begin(const QStringList& columns) {
  // A pass that restarts (a file that turned out to be CP949) starts afresh.
  m_issues.clear();
  m_columns = columns;
  m_visited = 0;
  m_requested.clear();
  m_interned.clear();
  m_orderKeys.clear();
  m_numericK.clear();
  m_rawK.clear();
  m_dateKey.clear();
  m_head = HeadSelection(kHeadRecords);
  m_groupText = nullptr;
  m_groupSumK.clear();
  m_totalSumK.clear();
  m_charts.clear();
  m_groupCounts.clear();
  m_groupSums.clear();
  m_index = ReportIndex();
  m_binding = BindTemplate(m_report, columns, m_templateFile, m_issues);
  if (!m_issues.isEmpty()) return {};

  if (m_report.hasGroup) {
    m_groupText = internerFor(m_binding.group);
    m_groupText->perRecord = true;
    // The group column leads the order; a sort key on the same column gives its direction.
    OrderKey lead;
    lead.text = m_groupText->keys;
    for (qsizetype i = 0; i < m_report.sortKeys.size(); ++i) {
      if (m_binding.sortKeys[i] == m_binding.group) {
        lead.descending = m_report.sortKeys[i].order == SortOrder::Descending;
        break;
      }
    }
    m_orderKeys.push_back(std::move(lead));
    m_numericK.push_back(-1);
    m_rawK.push_back(-1);
    m_dateKey.push_back(false);
    for (int column : m_binding.groupSums) m_groupSumK.push_back(requestColumn(column));
  }
  for (qsizetype i = 0; i < m_report.sortKeys.size(); ++i) {
    if (m_report.hasGroup && m_binding.sortKeys[i] == m_binding.group) continue;
    OrderKey key;
    key.descending = m_report.sortKeys[i].order == SortOrder::Descending;
    // Numbers and dates sort on an 8-byte key per record; only text keys are interned.
    key.numeric = m_report.sortKeys[i].type != SortType::Text;
    int numericK = -1, rawK = -1;
    const int column = m_binding.sortKeys[i];
    if (key.numeric) {
      numericK = requestColumn(column);
    } else if (isChartCategory(column)) {
      // The chart gathers this column's texts anyway: the key shares them.
      Interned* text = internerFor(column);
      text->perRecord = true;
      key.text = text->keys;
    } else {
      rawK = requestColumn(column);
      key.raw = std::make_shared<RawTextKeys>();
    }
    m_orderKeys.push_back(std::move(key));
    m_numericK.push_back(numericK);
    m_rawK.push_back(rawK);
    m_dateKey.push_back(m_report.sortKeys[i].type == SortType::Date);
  }
  if (m_report.hasTotals)
    for (int column : m_binding.totalSums) m_totalSumK.push_back(requestColumn(column));
  for (qsizetype i = 0; i < m_report.charts.size(); ++i) {
    ChartGather gather;
    if (m_report.charts[i].byMonth) gather.categoryK = requestColumn(m_binding.charts[i].category);
    else gather.category = internerFor(m_binding.charts[i].category);
    if (m_binding.charts[i].sum >= 0) gather.sumK = requestColumn(m_binding.charts[i].sum);
    m_charts.push_back(std::move(gather));
  }
  m_index.totalSums.assign(m_totalSumK.size(), 0.0);
  // Even a report without keys needs one requested column so that visit()
  // runs; it costs nothing since only requested fields are located.
  if (m_requested.empty()) requestColumn(0);
  return m_requested;
}

void ReportIndexBuilder::visit(const control::VisitedRecord& record) {
  ++m_visited;
  for (const auto& interned : m_interned) {
    interned->current = interned->keys->texts.intern(record.textPrefix(interned->k, kMaxKeyBytes));
    if (interned->perRecord) interned->keys->recordIds.push_back(interned->current);
  }
  for (std::size_t i = 0; i < m_orderKeys.size(); ++i) {
    if (const int rawK = m_rawK[i]; rawK >= 0) {
      RawTextKeys& raw = *m_orderKeys[i].raw;
      raw.buffer = record.buffer();
      raw.encoding = record.encoding();
      raw.offset.push_back(record.fieldOffset(rawK));
      raw.bytes.push_back(static_cast<std::uint32_t>(record.prefixBytes(rawK, kMaxKeyBytes)));
      continue;
    }
    const int k = m_numericK[i];
    if (k < 0) continue;
    if (m_dateKey[i]) {
      qint64 when = 0;
      m_orderKeys[i].numbers.push_back(record.toDateTimeKey(k, &when) ? static_cast<double>(when) : std::nan(""));
    } else {
      double value = 0;
      m_orderKeys[i].numbers.push_back(record.toDouble(k, &value) ? value : std::nan(""));
    }
  }
  if (!m_orderKeys.empty()) m_head.offer(m_orderKeys, static_cast<quint32>(record.index()));
  auto valueOf = [&](int k) {
    double value = 0;
    return record.toDouble(k, &value) ? value : 0.0;
  };
  if (m_groupText) {
    const quint32 id = m_groupText->current;
    const std::size_t sums = m_groupSumK.size();
    if (id >= m_groupCounts.size()) {
      m_groupCounts.resize(id + 1, 0.0);
      m_groupSums.resize((id + 1) * sums, 0.0);
    }
    m_groupCounts[id] += 1;
    for (std::size_t s = 0; s < sums; ++s) m_groupSums[id * sums + s] += valueOf(m_groupSumK[s]);
  }
  for (std::size_t s = 0; s < m_totalSumK.size(); ++s) m_index.totalSums[s] += valueOf(m_totalSumK[s]);
  for (ChartGather& chart : m_charts) {
    const double value = chart.sumK >= 0 ? valueOf(chart.sumK) : 1.0;
    if (chart.category) {
      const quint32 id = chart.category->current;
      if (id >= chart.byId.size()) chart.byId.resize(id + 1, 0.0);
      chart.byId[id] += value;
    } else {
      qint64 key = 0;
      if (record.toDateTimeKey(chart.categoryK, &key)) chart.byMonth[control::MonthOfDateTimeKey(key)] += value;
      else ++chart.skipped;
    }
  }
}

void ReportIndexBuilder::end(qint64 recordCount) {
  // A template that did not bind gathered nothing; there is no index to build.
  if (!m_issues.isEmpty()) return;
  m_index.recordCount = recordCount;
  // Every text is in: the lookup tables' room goes to the sort.
  for (const auto& interned : m_interned) interned->keys->texts.dropLookup();
  buildGroups();
  buildCharts();
  // The first records in report order are known; the rest of the order is
  // completed later, from the keys handed over here.
  std::vector<quint32> head = m_head.takeSorted(m_orderKeys);
  m_index.order = std::make_unique<RecordOrder>(recordCount, std::move(head), std::move(m_orderKeys));
  m_orderKeys.clear();
  m_interned.clear();
  m_groupText = nullptr;
  m_finished = true;
}

void ReportIndexBuilder::expectRecords(qint64 count) {
  const auto n = static_cast<std::size_t>(std::max<qint64>(0, count));
  for (OrderKey& key : m_orderKeys) {
    if (key.numeric) key.numbers.reserve(n);
    if (key.raw) {
      key.raw->offset.reserve(n);
      key.raw->bytes.reserve(n);
    }
  }
  for (const auto& interned : m_interned)
    if (interned->perRecord) interned->keys->recordIds.reserve(n);
}

std::unique_ptr<control::RecordVisitor> ReportIndexBuilder::fork() {
  // The same template bound to the same columns lays out the same keys,
  // interners and sums in the same order: join() pairs them by position.
  auto part = std::make_unique<ReportIndexBuilder>(m_report, m_templateFile);
  part->begin(m_columns);
  if (!part->m_issues.isEmpty()) return nullptr;
  return part;
}

int ReportIndexBuilder::internedIndex(const Interned* interned) const {
  for (std::size_t j = 0; j < m_interned.size(); ++j)
    if (m_interned[j].get() == interned) return static_cast<int>(j);
  return -1;
}

void ReportIndexBuilder::join(control::RecordVisitor& visitor) {
  auto& part = static_cast<ReportIndexBuilder&>(visitor);
  const quint32 shift = m_visited;
  // The part's text ids become ours: its distinct texts are interned here.
  std::vector<std::vector<quint32>> ids(m_interned.size());
  for (std::size_t j = 0; j < m_interned.size(); ++j) {
    TextColumnKeys& mine = *m_interned[j]->keys;
    TextColumnKeys& theirs = *part.m_interned[j]->keys;
    ids[j].resize(theirs.texts.size());
    for (quint32 id = 0; id < theirs.texts.size(); ++id) ids[j][id] = mine.texts.intern(theirs.texts.text(id));
    if (m_interned[j]->perRecord) {
      mine.recordIds.reserve(mine.recordIds.size() + theirs.recordIds.size());
      for (quint32 id : theirs.recordIds) mine.recordIds.push_back(ids[j][id]);
      std::vector<quint32>().swap(theirs.recordIds);
    }
  }
  for (std::size_t i = 0; i < m_orderKeys.size(); ++i) {
    OrderKey& mine = m_orderKeys[i];
    OrderKey& theirs = part.m_orderKeys[i];
    MoveAppend(mine.numbers, theirs.numbers);
    if (mine.raw) {
      if (!mine.raw->buffer) {
        mine.raw->buffer = theirs.raw->buffer;
        mine.raw->encoding = theirs.raw->encoding;
      }
      MoveAppend(mine.raw->offset, theirs.raw->offset);
      MoveAppend(mine.raw->bytes, theirs.raw->bytes);
    }
  }
  // Every key is in place: the part's first records compete for the head.
  if (!m_orderKeys.empty())
    for (quint32 record : part.m_head.take()) m_head.offer(m_orderKeys, record + shift);
  if (m_groupText) {
    const std::vector<quint32>& groupIds = ids[static_cast<std::size_t>(internedIndex(m_groupText))];
    const std::size_t sums = m_groupSumK.size();
    for (std::size_t id = 0; id < part.m_groupCounts.size(); ++id) {
      const quint32 to = groupIds[id];
      if (to >= m_groupCounts.size()) {
        m_groupCounts.resize(to + 1, 0.0);
        m_groupSums.resize((to + 1) * sums, 0.0);
      }
      m_groupCounts[to] += part.m_groupCounts[id];
      for (std::size_t s = 0; s < sums; ++s) m_groupSums[to * sums + s] += part.m_groupSums[id * sums + s];
    }
  }
  for (std::size_t s = 0; s < m_index.totalSums.size(); ++s) m_index.totalSums[s] += part.m_index.totalSums[s];
  for (std::size_t c = 0; c < m_charts.size(); ++c) {
    ChartGather& mine = m_charts[c];
    const ChartGather& theirs = part.m_charts[c];
    mine.skipped += theirs.skipped;
    for (const auto& [month, value] : theirs.byMonth) mine.byMonth[month] += value;
    if (!mine.category) continue;
    const std::vector<quint32>& categoryIds = ids[static_cast<std::size_t>(internedIndex(mine.category))];
    for (std::size_t id = 0; id < theirs.byId.size(); ++id) {
      const quint32 to = categoryIds[id];
      if (to >= mine.byId.size()) mine.byId.resize(to + 1, 0.0);
      mine.byId[to] += theirs.byId[id];
    }
  }
  m_visited += part.m_visited;
}

void ReportIndexBuilder::buildGroups() {
  if (!m_groupText) return;
  // The groups follow from the distinct group texts alone: their order, and
  // each one's count, give every group's run without the records' order.
  OrderKey& lead = m_orderKeys.front();
  const std::vector<quint32> byText = IdsInSortOrder(m_groupText->keys->texts);
  lead.rank.assign(byText.size(), 0);
  for (std::size_t r = 0; r < byText.size(); ++r) lead.rank[byText[r]] = static_cast<quint32>(r);
  const std::size_t sums = m_groupSumK.size();
  qint64 position = 0;
  for (std::size_t r = 0; r < byText.size(); ++r) {
    const quint32 id = lead.descending ? byText[byText.size() - 1 - r] : byText[r];
    if (id >= m_groupCounts.size() || m_groupCounts[id] <= 0) continue;
    GroupRun run;
    run.value = m_groupText->keys->texts.text(id).toString();
    run.firstPosition = position;
    run.count = static_cast<qint64>(m_groupCounts[id]);
    run.sums.assign(m_groupSums.begin() + static_cast<std::ptrdiff_t>(id * sums),
                    m_groupSums.begin() + static_cast<std::ptrdiff_t>((id + 1) * sums));
    position += run.count;
    m_index.groups.push_back(std::move(run));
  }
}

void ReportIndexBuilder::buildCharts() {
  for (qsizetype c = 0; c < m_report.charts.size(); ++c) {
    const ChartDef& definition = m_report.charts[c];
    ChartGather& gather = m_charts[static_cast<std::size_t>(c)];
    ChartFigures figures;
    figures.skippedRecords = gather.skipped;
    if (gather.category) {
      const TextPool& texts = gather.category->keys->texts;
      std::vector<quint32> ids(gather.byId.size());
      std::iota(ids.begin(), ids.end(), 0u);
      // Largest first; equal values by name, so the figure does not depend on file order.
      std::sort(ids.begin(), ids.end(), [&](quint32 a, quint32 b) {
        if (gather.byId[a] != gather.byId[b]) return gather.byId[a] > gather.byId[b];
        return texts.text(a).compare(texts.text(b)) < 0;
      });
      const std::size_t keep = std::min<std::size_t>(ids.size(), definition.top > 0 ? definition.top : limits::kMaxTopN);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        figures.total += gather.byId[ids[i]];
        if (i < keep) {
          figures.labels.append(texts.text(ids[i]).toString());
          figures.values.append(gather.byId[ids[i]]);
        } else {
          figures.other += gather.byId[ids[i]];
        }
      }
      figures.hasOther = definition.type == ChartType::Pie && !definition.otherLabel.isEmpty() && keep < ids.size();
    } else if (!gather.byMonth.empty()) {
      // Every month between the first and the last, empty ones as zero.
      const qint64 last = gather.byMonth.rbegin()->first;
      qint64 first = gather.byMonth.begin()->first;
      const qint64 lastIndex = last / 100 * 12 + last % 100 - 1;
      qint64 firstIndex = first / 100 * 12 + first % 100 - 1;
      firstIndex = std::max(firstIndex, lastIndex - kMaxChartMonths + 1);
      for (qint64 m = firstIndex; m <= lastIndex; ++m) {
        const qint64 yyyymm = m / 12 * 100 + m % 12 + 1;
        const auto found = gather.byMonth.find(yyyymm);
        const double value = found == gather.byMonth.end() ? 0.0 : found->second;
        figures.labels.append(QStringLiteral("%1-%2").arg(yyyymm / 100, 4, 10, QLatin1Char('0')).arg(yyyymm % 100, 2, 10, QLatin1Char('0')));
        figures.values.append(value);
      }
      for (const auto& [month, value] : gather.byMonth) figures.total += value;
    }
    m_index.charts.append(figures);
    std::vector<double>().swap(gather.byId);
  }
}

}  // namespace report
