#pragma once
// The typed form of one .ozr report template: what docs/report-templates.md
// describes, after parsing and validation. Data columns are still names here;
// binding them to the data file's header is a separate step, because the
// header is only known once the data file is open.

#include <QList>
#include <QString>

namespace report {

// Resource bounds of the format; documented in docs/report-templates.md.
namespace limits {
inline constexpr qsizetype kMaxTemplateBytes = 64 * 1024;
inline constexpr qsizetype kMaxLineChars = 2000;
inline constexpr qsizetype kMaxTextChars = 200;
inline constexpr int kMaxColumns = 32;
inline constexpr int kMaxSortKeys = 4;
inline constexpr int kMaxSums = 16;
inline constexpr int kMaxCharts = 4;
inline constexpr int kMaxTopN = 50;
inline constexpr int kMaxDecimals = 6;
}  // namespace limits

inline constexpr int kTemplateFormatVersion = 1;

enum class PageSize { A4, A3, Letter };
enum class Orientation { Portrait, Landscape };
enum class Alignment { Left, Center, Right };
enum class ValueKind { Text, Number, Date };

// Where a template element was written, for messages that name the line.
struct SourceLine {
  int line = 0;
};

struct ValueFormat {
  ValueKind kind = ValueKind::Text;
  int decimals = 0;          // Number
  bool thousands = true;     // Number: group digits with ","
  QString datePattern;       // Date: Qt date-time pattern of the output
};

struct ColumnDef {
  QString dataColumn;  // header name in the data file
  QString caption;
  double width = 10;   // relative weight; widths are scaled to the page
  Alignment align = Alignment::Left;
  ValueFormat format;
  SourceLine at;
};

enum class SortOrder { Ascending, Descending };
// Date: the field read as a date and time (see value_format.h), compared in time order.
enum class SortType { Text, Number, Date };

struct SortKey {
  QString dataColumn;
  SortOrder order = SortOrder::Ascending;
  SortType type = SortType::Text;
  SourceLine at;
};

// Text with {value} (group key) and {count} placeholders.
struct GroupDef {
  QString dataColumn;
  QString header;         // drawn above each group; "{value}" when not given
  QString footer;         // label of the footer row; empty: no footer row
  QStringList sumColumns; // data columns summed in the footer, drawn under their table column
  bool newPage = false;   // each group starts on a new page
  SourceLine at;
};

struct TotalsDef {
  QString label;  // "{count}" placeholder allowed
  QStringList sumColumns;
  SourceLine at;
};

enum class ChartType { Bar, Pie, Line };
enum class ChartValue { Count, Sum };
enum class ChartPlacement { BeforeTable, OwnPage };

struct ChartDef {
  ChartType type = ChartType::Bar;
  QString title;
  QString categoryColumn;
  ChartValue value = ChartValue::Count;
  QString sumColumn;     // ChartValue::Sum
  int top = 0;           // bar/pie: keep the N largest categories (0: all, up to limits::kMaxTopN)
  QString otherLabel;    // pie: when set, the categories left out form one more slice
  bool byMonth = false;  // line: category is a date, bucketed per month
  double heightMm = 80;
  ChartPlacement placement = ChartPlacement::BeforeTable;
  SourceLine at;
};

struct ReportTemplate {
  int version = kTemplateFormatVersion;
  QString title;
  QString subtitle;
  PageSize pageSize = PageSize::A4;
  Orientation orientation = Orientation::Portrait;
  double marginMm = 12;
  double fontSizePt = 8.5;
  QList<ColumnDef> columns;
  QList<SortKey> sortKeys;
  bool hasGroup = false;
  GroupDef group;
  bool hasTotals = false;
  TotalsDef totals;
  QList<ChartDef> charts;
};

}  // namespace report
