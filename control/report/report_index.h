#pragma once
// What a report needs to know about its data before any page is laid out,
// gathered in the data file's one indexing pass: the order of the records
// (a permutation of record numbers, of which the first records are known at
// once and the rest is completed in the background), the groups as runs of
// that order, the group and report sums, and the chart figures. Nothing per
// cell is kept: per record at most one 4-, 8- or 12-byte key per sort key.

#include <QHash>
#include <QList>
#include <QStringList>
#include <map>
#include <vector>

#include "control/data/data_file.h"
#include "control/data/field_values.h"
#include "control/report/record_order.h"
#include "control/report/report_template.h"
#include "control/report/template_binding.h"
#include "control/report/template_issue.h"

namespace report {

// One group: a run of consecutive positions in report order.
struct GroupRun {
  QString value;          // the group column's text
  qint64 firstPosition = 0;
  qint64 count = 0;
  std::vector<double> sums;  // per GroupDef::sumColumns
};

struct ChartFigures {
  QStringList labels;
  QList<double> values;
  double total = 0;           // of every category, shown or not
  bool hasOther = false;      // pie: the rest as one slice (labelled by ChartDef::otherLabel)
  double other = 0;
  qint64 skippedRecords = 0;  // line by month: records whose date did not read
};

struct ReportIndex {
  qint64 recordCount = 0;
  std::unique_ptr<RecordOrder> order;  // report position -> record number; null: file order
  std::vector<GroupRun> groups;
  std::vector<double> totalSums;  // per TotalsDef::sumColumns
  QList<ChartFigures> charts;     // per ReportTemplate::charts

  // Waits for the background completion when `position` lies beyond the
  // records selected in the data pass; isKnown() tells without waiting.
  qint64 recordAt(qint64 position) const { return order ? order->recordAt(position) : position; }
  bool isKnown(qint64 position) const { return order ? order->isKnown(position) : true; }
  bool isOrderComplete() const { return !order || order->isComplete(); }
};

// A line chart by month covers at most this many months (the latest ones).
inline constexpr int kMaxChartMonths = 240;

// Records in report order selected during the data pass: several pages' worth
// in any layout, so the first pages show before the full order is complete.
inline constexpr std::size_t kHeadRecords = 1024;

// The RecordVisitor handed to control::DataFile::open. Binding the template
// happens when the header arrives; if a column is missing, visit() is never
// called and bindingIssues() says why.
class ReportIndexBuilder final : public control::RecordVisitor {
 public:
  ReportIndexBuilder(const ReportTemplate& report, QString templateFile);
  ~ReportIndexBuilder() override;

  std::vector<int> begin(const QStringList& columns) override;
  void visit(const control::VisitedRecord& record) override;
  void end(qint64 recordCount) override;
  void expectRecords(qint64 count) override;
  std::unique_ptr<control::RecordVisitor> fork() override;
  void join(control::RecordVisitor& part) override;

  const TemplateIssues& bindingIssues() const { return m_issues; }
  const TemplateBinding& binding() const { return m_binding; }
  bool finished() const { return m_finished; }
  // Valid after end(); moves the index out.
  ReportIndex takeIndex() { return std::move(m_index); }

 private:
  struct Interned;  // text ids of one column
  int requestColumn(int column);
  bool isChartCategory(int column) const;
  Interned* internerFor(int column);
  void buildGroups();
  void buildCharts();

  int internedIndex(const Interned* interned) const;

  const ReportTemplate& m_report;
  QString m_templateFile;
  QStringList m_columns;
  quint32 m_visited = 0;  // records visited
  TemplateIssues m_issues;
  TemplateBinding m_binding;
  std::vector<int> m_requested;  // column numbers, position = k in VisitedRecord
  std::vector<std::unique_ptr<Interned>> m_interned;
  std::vector<OrderKey> m_orderKeys;  // group key first when grouped
  std::vector<int> m_numericK;        // per order key: k of a numeric key, else -1
  std::vector<int> m_rawK;            // per order key: k of a text key kept in the file, else -1
  std::vector<bool> m_dateKey;        // per order key: the number is a date-time key
  HeadSelection m_head{kHeadRecords};
  Interned* m_groupText = nullptr;
  std::vector<int> m_groupSumK, m_totalSumK;
  struct ChartGather {
    Interned* category = nullptr;  // text categories
    int categoryK = -1;            // by month: the date column
    int sumK = -1;
    std::vector<double> byId;      // text categories: value per text id
    std::map<qint64, double> byMonth;
    qint64 skipped = 0;
  };
  std::vector<ChartGather> m_charts;
  std::vector<double> m_groupCounts;  // per group text id
  std::vector<double> m_groupSums;    // per group text id, m_groupSumK.size() each
  ReportIndex m_index;
  bool m_finished = false;
};

}  // namespace report
