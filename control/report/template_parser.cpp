/*
 * Turns the bytes of a template into a ReportTemplate, collecting every problem as a TemplateIssue
 * instead of stopping at the first one. ParseTemplate checks the size bound, decodes the bytes and
 * splits them into lines, then lexes each line. Each statement goes to TemplateBuilder, which
 * dispatches on the keyword. The builder reads the arguments through a LineArguments, which marks
 * each argument as it is taken and reports whatever is left over. The report is handed out only
 * when no issue at all was found, and LoadTemplateFile reads at most one byte past the size bound
 * from a regular file before parsing it.
 */
#include "control/report/template_parser.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include "control/report/template_line_lexer.h"

namespace report {
namespace {

using control::DetailId;
using control::DetailText;

// The arguments of one line, consumed by name; whatever is left over or
// repeated is reported.
class LineArguments {
 public:
  // m_used holds one flag per argument, all false at first; each read sets the flag, and finish()
  // reports the arguments still unset.
  LineArguments(const TemplateLine& line, int lineNumber, const QString& file, TemplateIssues& issues)
      : m_line(line), m_lineNumber(lineNumber), m_file(file), m_issues(issues),
        m_used(line.arguments.size(), false) {}

  void problem(const DetailText& text) { m_issues.append({m_file, m_lineNumber, text}); }

  // Each call returns the next positional value that has not been taken yet, so successive calls
  // read positional values from left to right.
  std::optional<QString> positional() {
    for (qsizetype i = 0; i < m_line.arguments.size(); ++i) {
      if (!m_used[i] && m_line.arguments[i].name.isEmpty()) {
        m_used[i] = true;
        return m_line.arguments[i].value;
      }
    }
    return std::nullopt;
  }

  // Names are compared case-sensitively. The first match is kept, and each later match is reported
  // as given twice and marked used, so that finish() does not report it again as unknown.
  std::optional<QString> take(const QString& name) {
    std::optional<QString> found;
    for (qsizetype i = 0; i < m_line.arguments.size(); ++i) {
      if (m_line.arguments[i].name != name) continue;
      if (found) {
        problem(DetailText(DetailId::GivenTwice, {name}));
        m_used[i] = true;
        continue;
      }
      m_used[i] = true;
      found = m_line.arguments[i].value;
    }
    return found;
  }

  // Unlike take(), repeats are expected here: each sum=... adds one value, in line order, without
  // any problem.
  QStringList takeAll(const QString& name) {
    QStringList values;
    for (qsizetype i = 0; i < m_line.arguments.size(); ++i) {
      if (m_line.arguments[i].name == name) {
        m_used[i] = true;
        values.append(m_line.arguments[i].value);
      }
    }
    return values;
  }

  // A missing argument and an empty one are reported differently, but both return an empty string
  // so that the rest of the line is still checked.
  QString required(const QString& name) {
    std::optional<QString> value = take(name);
    if (!value) {
      problem(DetailText(DetailId::NeedsAttribute, {m_line.keyword, name}));
      return {};
    }
    if (value->isEmpty()) problem(DetailText(DetailId::AttributeEmpty, {name}));
    return *value;
  }

  // A text value bounded by limits::kMaxTextChars.
  QString text(const QString& name, const QString& fallback = {}) {
    std::optional<QString> value = take(name);
    if (!value) return fallback;
    return bounded(name, *value);
  }

  // Overlong text is reported and then cut to kMaxTextChars rather than dropped, so the checks
  // that follow still see a value.
  QString bounded(const QString& what, const QString& value) {
    if (value.size() > limits::kMaxTextChars) {
      problem(DetailText(DetailId::TextTooLong, {what, limits::kMaxTextChars}));
      return value.left(limits::kMaxTextChars);
    }
    return value;
  }

  // An unreadable or out-of-range value is reported, and the fallback is returned. For example,
  // margin=50 against the range 5..40 keeps the previous margin.
  double number(const QString& name, double fallback, double min, double max) {
    std::optional<QString> value = take(name);
    if (!value) return fallback;
    bool ok = false;
    const double parsed = value->toDouble(&ok);
    // Written so that NaN, which compares false both ways, is out of range.
    if (!ok || !(parsed >= min && parsed <= max)) {
      problem(DetailText(DetailId::BadNumberValue, {*value, name, QString::number(min), QString::number(max)}));
      return fallback;
    }
    return parsed;
  }

  // Only the exact lower-case forms are accepted, so Yes or TRUE is reported and the fallback is
  // kept.
  bool flag(const QString& name, bool fallback) {
    std::optional<QString> value = take(name);
    if (!value) return fallback;
    if (*value == u"yes" || *value == u"true") return true;
    if (*value == u"no" || *value == u"false") return false;
    problem(DetailText(DetailId::BadYesNoValue, {*value, name}));
    return fallback;
  }

  // One of `choices`; returns its index, or `fallback` when absent or bad.
  int choice(const QString& name, const QStringList& choices, int fallback) {
    std::optional<QString> value = take(name);
    if (!value) return fallback;
    // The value is lower-cased before the lookup, so size=A3 matches "a3" and gives index 1; the
    // choices themselves must therefore be written in lower case.
    const qsizetype index = choices.indexOf(value->toLower());
    if (index < 0) {
      problem(DetailText(DetailId::BadChoiceValue, {*value, name, choices.join(QStringLiteral(", "))}));
      return fallback;
    }
    return static_cast<int>(index);
  }

  // For a line rejected as a whole: its arguments are not worth a message each.
  void ignoreRest() { m_used.fill(true); }

  // Reports arguments nobody asked for.
  void finish() {
    // A leftover positional value and a leftover named argument get different messages.
    for (qsizetype i = 0; i < m_line.arguments.size(); ++i) {
      if (m_used[i]) continue;
      const TemplateArgument& argument = m_line.arguments[i];
      if (argument.name.isEmpty())
        problem(DetailText(DetailId::UnexpectedValue, {argument.value, m_line.keyword}));
      else
        problem(DetailText(DetailId::UnknownAttribute, {argument.name, m_line.keyword}));
    }
  }

 private:
  const TemplateLine& m_line;
  int m_lineNumber;
  const QString& m_file;
  TemplateIssues& m_issues;
  QList<bool> m_used;
};

// Accumulates statements into m_report in line order. The m_saw flags enforce the version line
// first and catch repeats of lines that may appear only once.
class TemplateBuilder {
 public:
  TemplateBuilder(const QString& file, TemplateIssues& issues) : m_file(file), m_issues(issues) {}

  void statement(const TemplateLine& line, int lineNumber) {
    LineArguments args(line, lineNumber, m_file, m_issues);
    const QString& keyword = line.keyword;
    // Until a statement has been seen, only "ozr" is accepted. Any other first statement is
    // reported once and dropped, and later lines are then read as usual.
    if (!m_sawVersion) {
      if (keyword != u"ozr") {
        args.problem(DetailText(DetailId::FirstLineMustBeVersion, {kTemplateFormatVersion}));
        m_sawVersion = true;  // report it once
        return;
      }
      version(args);
      m_sawVersion = true;
      args.finish();
      return;
    }
    // A second version line is reported, but it still reaches finish(), so its value is also
    // reported as unexpected.
    if (keyword == u"ozr")
      args.problem(DetailText(DetailId::VersionLineOnce));
    else if (keyword == u"title") titleLine(args, m_report.title, m_sawTitle, QStringLiteral("title"));
    else if (keyword == u"subtitle") titleLine(args, m_report.subtitle, m_sawSubtitle, QStringLiteral("subtitle"));
    else if (keyword == u"page") page(args);
    else if (keyword == u"font") font(args);
    else if (keyword == u"column") column(args, lineNumber);
    else if (keyword == u"sort") sort(args, lineNumber);
    else if (keyword == u"group") group(args, lineNumber);
    else if (keyword == u"totals") totals(args, lineNumber);
    else if (keyword == u"chart") chart(args, lineNumber);
    else {
      // An unknown keyword returns before finish(), so its arguments do not each get a message.
      args.problem(DetailText(DetailId::UnknownKeyword, {keyword}));
      return;
    }
    args.finish();
  }

  // Whole-template checks once every line is read.
  void finish() {
    // This case arises only when no line reached statement(), as in an empty file or one with
    // nothing but comments.
    if (!m_sawVersion) {
      m_issues.append({m_file, 0, DetailText(DetailId::EmptyTemplate, {kTemplateFormatVersion})});
      return;
    }
    // Whole-file problems are often the echo of a broken line: report them
    // only once every line reads.
    if (!m_issues.isEmpty()) return;
    if (!m_sawTitle) m_issues.append({m_file, 0, DetailText(DetailId::NoTitleLine)});
    if (m_report.columns.isEmpty()) m_issues.append({m_file, 0, DetailText(DetailId::NoColumnLine)});
    // A sum may name only a data column that is also shown as a table column, because the sum is
    // drawn under that column. The match is by exact name.
    QSet<QString> shown;
    for (const ColumnDef& column : m_report.columns) shown.insert(column.dataColumn);
    auto checkSums = [&](const QStringList& sums, int line, const QString& what) {
      for (const QString& sum : sums)
        if (!shown.contains(sum)) m_issues.append({m_file, line, DetailText(DetailId::SumWithoutColumn, {what, sum})});
    };
    if (m_report.hasGroup) checkSums(m_report.group.sumColumns, m_report.group.at.line, QStringLiteral("group"));
    if (m_report.hasTotals) checkSums(m_report.totals.sumColumns, m_report.totals.at.line, QStringLiteral("totals"));
  }

  // Moves the report out; call it once, after finish().
  ReportTemplate take() { return std::move(m_report); }

 private:
  // Only the first positional value is read, so any further one is reported by finish(). toInt
  // accepts forms such as 01 as 1.
  void version(LineArguments& args) {
    const std::optional<QString> value = args.positional();
    if (!value) {
      args.problem(DetailText(DetailId::VersionNeeded, {kTemplateFormatVersion}));
      return;
    }
    bool ok = false;
    const int version = value->toInt(&ok);
    if (!ok || version != kTemplateFormatVersion)
      args.problem(DetailText(DetailId::UnsupportedVersion, {*value, kTemplateFormatVersion}));
  }

  // A repeat is reported but still applied, so the last title or subtitle line wins.
  void titleLine(LineArguments& args, QString& target, bool& seen, const QString& keyword) {
    if (seen) args.problem(DetailText(DetailId::GivenTwice, {keyword}));
    seen = true;
    const std::optional<QString> value = args.positional();
    if (!value) {
      args.problem(DetailText(DetailId::NeedsText, {keyword}));
      return;
    }
    target = args.bounded(keyword, *value);
  }

  // The choice index is cast straight to PageSize and Orientation, so each choice list must stay
  // in the order of its enum.
  void page(LineArguments& args) {
    if (m_sawPage) args.problem(DetailText(DetailId::GivenTwice, {QStringLiteral("page")}));
    m_sawPage = true;
    const int size = args.choice(QStringLiteral("size"), {QStringLiteral("a4"), QStringLiteral("a3"), QStringLiteral("letter")}, 0);
    m_report.pageSize = static_cast<PageSize>(size);
    const int orientation = args.choice(QStringLiteral("orientation"), {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0);
    m_report.orientation = static_cast<Orientation>(orientation);
    // The current margin is the fallback, so a bad margin on a repeated page line keeps the
    // earlier value.
    m_report.marginMm = args.number(QStringLiteral("margin"), m_report.marginMm, 5, 40);
  }

  void font(LineArguments& args) {
    m_report.fontSizePt = args.number(QStringLiteral("size"), m_report.fontSizePt, 6, 16);
  }

  void column(LineArguments& args, int line) {
    // Past 32 columns, each extra column line is reported once and its arguments are ignored; the
    // first 32 are kept.
    if (m_report.columns.size() >= limits::kMaxColumns) {
      args.problem(DetailText(DetailId::TooManyColumns, {limits::kMaxColumns}));
      args.ignoreRest();
      return;
    }
    ColumnDef column;
    column.at.line = line;
    // A missing data= is reported and the column is still appended with an empty name; since any
    // issue withholds the template, such a column is never bound.
    column.dataColumn = args.bounded(QStringLiteral("data"), args.required(QStringLiteral("data")));
    // The caption defaults to the data column name, after that name has been cut to the text
    // bound.
    column.caption = args.text(QStringLiteral("caption"), column.dataColumn);
    column.width = args.number(QStringLiteral("width"), 10, 1, 100);
    // The fallback -1 marks alignment as unset, so it can follow the format: right for numbers,
    // left otherwise.
    const int align = args.choice(QStringLiteral("align"), {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, -1);
    const int kind = args.choice(QStringLiteral("format"), {QStringLiteral("text"), QStringLiteral("number"), QStringLiteral("date")}, 0);
    column.format.kind = static_cast<ValueKind>(kind);
    column.align = align >= 0 ? static_cast<Alignment>(align)
                              : (column.format.kind == ValueKind::Number ? Alignment::Right : Alignment::Left);
    // All three are taken whatever the format, so a misplaced one gets the specific format message
    // instead of an unknown-attribute one.
    const std::optional<QString> decimals = args.take(QStringLiteral("decimals"));
    const std::optional<QString> thousands = args.take(QStringLiteral("thousands"));
    const std::optional<QString> pattern = args.take(QStringLiteral("date"));
    if (column.format.kind == ValueKind::Number) {
      if (decimals) {
        bool ok = false;
        // A bad value is reported; the number stored here is never used, because any issue stops
        // the template from being returned.
        column.format.decimals = decimals->toInt(&ok);
        if (!ok || column.format.decimals < 0 || column.format.decimals > limits::kMaxDecimals)
          args.problem(DetailText(DetailId::BadDecimalsValue, {*decimals, limits::kMaxDecimals}));
      }
      if (thousands) {
        // Unlike flag(), this accepts only yes and no, not true or false.
        if (*thousands == u"yes") column.format.thousands = true;
        else if (*thousands == u"no") column.format.thousands = false;
        else
          args.problem(DetailText(DetailId::BadYesNoValue, {*thousands, QStringLiteral("thousands")}));
      }
    } else if (decimals || thousands) {
      args.problem(DetailText(DetailId::NeedsNumberFormat));
    }
    if (column.format.kind == ValueKind::Date) {
      // A date column defaults to the pattern yyyy-MM-dd, and an explicit empty date="" is
      // reported.
      column.format.datePattern = pattern ? args.bounded(QStringLiteral("date"), *pattern) : QStringLiteral("yyyy-MM-dd");
      if (column.format.datePattern.isEmpty())
        args.problem(DetailText(DetailId::AttributeEmpty, {QStringLiteral("date")}));
    } else if (pattern) {
      args.problem(DetailText(DetailId::NeedsDateFormat));
    }
    m_report.columns.append(column);
  }

  void sort(LineArguments& args, int line) {
    if (m_report.sortKeys.size() >= limits::kMaxSortKeys) {
      args.problem(DetailText(DetailId::TooManySortKeys, {limits::kMaxSortKeys}));
      args.ignoreRest();
      return;
    }
    SortKey key;
    key.at.line = line;
    key.dataColumn = args.bounded(QStringLiteral("data"), args.required(QStringLiteral("data")));
    // The choice indexes map onto SortOrder and SortType in their enum order; both default to
    // index 0, ascending text.
    key.order = static_cast<SortOrder>(args.choice(QStringLiteral("order"), {QStringLiteral("asc"), QStringLiteral("desc")}, 0));
    key.type = static_cast<SortType>(args.choice(QStringLiteral("type"), {QStringLiteral("text"), QStringLiteral("number"), QStringLiteral("date")}, 0));
    m_report.sortKeys.append(key);
  }

  QStringList sums(LineArguments& args) {
    QStringList list = args.takeAll(QStringLiteral("sum"));
    // With more than 16 sum= arguments, the extra ones are reported and dropped.
    if (list.size() > limits::kMaxSums) {
      args.problem(DetailText(DetailId::TooManySums, {limits::kMaxSums}));
      list = list.mid(0, limits::kMaxSums);
    }
    // sum="" is reported for each empty value, but the empty value stays in the list.
    for (const QString& sum : list)
      if (sum.isEmpty()) args.problem(DetailText(DetailId::AttributeEmpty, {QStringLiteral("sum")}));
    return list;
  }

  void group(LineArguments& args, int line) {
    // A second group line is rejected as a whole, and the first one stands.
    if (m_report.hasGroup) {
      args.problem(DetailText(DetailId::OnlyOneLine, {QStringLiteral("group")}));
      args.ignoreRest();
      return;
    }
    m_report.hasGroup = true;
    GroupDef& group = m_report.group;
    group.at.line = line;
    group.dataColumn = args.bounded(QStringLiteral("data"), args.required(QStringLiteral("data")));
    // The header defaults to the group value alone, while the footer defaults to empty, which
    // means no footer row.
    group.header = args.text(QStringLiteral("header"), QStringLiteral("{value}"));
    group.footer = args.text(QStringLiteral("footer"));
    group.sumColumns = sums(args);
    group.newPage = args.flag(QStringLiteral("new-page"), false);
  }

  void totals(LineArguments& args, int line) {
    if (m_report.hasTotals) {
      args.problem(DetailText(DetailId::OnlyOneLine, {QStringLiteral("totals")}));
      args.ignoreRest();
      return;
    }
    m_report.hasTotals = true;
    m_report.totals.at.line = line;
    m_report.totals.label = args.text(QStringLiteral("label"), QStringLiteral("Total: {count}"));
    m_report.totals.sumColumns = sums(args);
  }

  void chart(LineArguments& args, int line) {
    if (m_report.charts.size() >= limits::kMaxCharts) {
      args.problem(DetailText(DetailId::TooManyCharts, {limits::kMaxCharts}));
      args.ignoreRest();
      return;
    }
    ChartDef chart;
    chart.at.line = line;
    const QStringList types = {QStringLiteral("bar"), QStringLiteral("pie"), QStringLiteral("line")};
    const std::optional<QString> typeText = args.take(QStringLiteral("type"));
    // The type is read here rather than through choice() so that a missing type gets its own
    // message. A missing or unknown type carries on as a bar chart, so the rest of the line is
    // still checked.
    const qsizetype type = typeText ? types.indexOf(typeText->toLower()) : -1;
    if (!typeText)
      args.problem(DetailText(DetailId::ChartNeedsType));
    else if (type < 0)
      args.problem(
          DetailText(DetailId::BadChoiceValue, {*typeText, QStringLiteral("type"), QStringLiteral("bar, pie, line")}));
    chart.type = type < 0 ? ChartType::Bar : static_cast<ChartType>(type);
    chart.title = args.text(QStringLiteral("title"));
    chart.categoryColumn = args.bounded(QStringLiteral("category"), args.required(QStringLiteral("category")));
    chart.value = static_cast<ChartValue>(args.choice(QStringLiteral("value"), {QStringLiteral("count"), QStringLiteral("sum")}, 0));
    // sum is taken on both paths, so that with value=count it is reported as needing value=sum
    // rather than as an unknown attribute.
    const std::optional<QString> sum = args.take(QStringLiteral("sum"));
    if (chart.value == ChartValue::Sum) {
      if (!sum || sum->isEmpty())
        args.problem(DetailText(DetailId::SumValueNeedsSum));
      else chart.sumColumn = args.bounded(QStringLiteral("sum"), *sum);
    } else if (sum) {
      args.problem(DetailText(DetailId::SumNeedsSumValue));
    }
    const std::optional<QString> top = args.take(QStringLiteral("top"));
    if (top) {
      bool ok = false;
      // The accepted range is 1..50. Leaving top out gives 0, meaning all categories, but top=0
      // written out is reported.
      chart.top = top->toInt(&ok);
      if (!ok || chart.top < 1 || chart.top > limits::kMaxTopN)
        args.problem(DetailText(DetailId::BadTopValue, {*top, limits::kMaxTopN}));
      // top on a line chart is reported whether or not its value was valid.
      if (chart.type == ChartType::Line) args.problem(DetailText(DetailId::TopIsForBarAndPie));
    }
    chart.otherLabel = args.text(QStringLiteral("other"));
    if (!chart.otherLabel.isEmpty() && chart.type != ChartType::Pie) args.problem(DetailText(DetailId::OtherIsForPie));
    // The default by=value is index 0; by=month is meant only for line charts.
    const int by = args.choice(QStringLiteral("by"), {QStringLiteral("value"), QStringLiteral("month")}, 0);
    chart.byMonth = by == 1;
    if (chart.byMonth && chart.type != ChartType::Line) args.problem(DetailText(DetailId::ByMonthIsForLine));
    // Height is in millimetres, from 30 to 250, and defaults to ChartDef's 80.
    chart.heightMm = args.number(QStringLiteral("height"), chart.heightMm, 30, 250);
    chart.placement = static_cast<ChartPlacement>(
        args.choice(QStringLiteral("place"), {QStringLiteral("before-table"), QStringLiteral("own-page")}, 0));
    m_report.charts.append(chart);
  }

  const QString& m_file;
  TemplateIssues& m_issues;
  ReportTemplate m_report;
  bool m_sawVersion = false;
  bool m_sawTitle = false;
  bool m_sawSubtitle = false;
  bool m_sawPage = false;
};

// Decodes the bytes: UTF-8 with or without BOM, or UTF-16 with a BOM.
std::optional<QString> DecodeTemplate(const QByteArray& bytes, const QString& file, TemplateIssues& issues) {
  // A byte order mark selects UTF-16: FF FE means little endian and FE FF means big endian. The
  // two mark bytes are dropped before decoding.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // Stateless: an odd last byte (a file cut short) reads as U+FFFD instead of vanishing.
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    QString text = decoder(bytes.mid(2));
    if (decoder.hasError()) {
      issues.append({file, 0, DetailText(DetailId::BrokenUtf16)});
      return std::nullopt;
    }
    return text;
  }
  // Everything else is read as UTF-8, with a leading EF BB BF mark removed.
  const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder(body);
  if (decoder.hasError()) {
    // Name the first line that is not UTF-8, so it can be found.
    int line = 1;
    qsizetype start = 0;
    // The <= lets the loop also probe the empty segment after a final newline.
    while (start <= body.size()) {
      qsizetype end = body.indexOf('\n', start);
      if (end < 0) end = body.size();
      // Stateless, so a character cut off at the end of the file counts as an error.
      QStringDecoder probe(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      const QString decoded = probe(body.mid(start, end - start));  // decodes only when converted
      if (probe.hasError()) break;
      ++line;
      start = end + 1;
    }
    issues.append({file, line, DetailText(DetailId::NotUtf8)});
    return std::nullopt;
  }
  return text;
}

}  // namespace

TemplateParseResult ParseTemplate(const QByteArray& bytes, const QString& fileName) {
  TemplateParseResult result;
  // The size is checked before any decoding; anything over 64 KiB is one whole-file issue.
  if (bytes.size() > limits::kMaxTemplateBytes) {
    result.issues.append({fileName, 0, DetailText(DetailId::TemplateLargerThan, {limits::kMaxTemplateBytes})});
    return result;
  }
  const std::optional<QString> text = DecodeTemplate(bytes, fileName, result.issues);
  if (!text) return result;

  TemplateBuilder builder(fileName, result.issues);
  // Splits on \n only, and each line's trailing \r is removed so that CRLF files read the same.
  // lineNumber is 1-based, as in the messages.
  const QStringList lines = text->split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    // An overlong line or a line holding NUL is reported and skipped, while the lines after it are
    // still parsed.
    if (line.size() > limits::kMaxLineChars) {
      result.issues.append({fileName, lineNumber, DetailText(DetailId::LineLongerThan, {limits::kMaxLineChars})});
      continue;
    }
    if (line.contains(QChar(u'\0'))) {
      result.issues.append({fileName, lineNumber, DetailText(DetailId::HoldsNul)});
      continue;
    }
    const LexResult lexed = LexTemplateLine(line);
    if (!lexed.error.isEmpty()) {
      result.issues.append({fileName, lineNumber, lexed.error});
      continue;
    }
    // Blank and comment lines never reach the builder, so they do not count as the first statement
    // and may come before the ozr line.
    if (lexed.line.keyword.isEmpty()) continue;
    builder.statement(lexed.line, lineNumber);
  }
  // finish() runs even after line issues, but it then skips its own whole-file checks.
  builder.finish();
  // Any issue, even one on a single line, leaves result.report unset.
  if (result.issues.isEmpty()) result.report = builder.take();
  return result;
}

TemplateParseResult LoadTemplateFile(const QString& path) {
  // Opening a pipe would wait for a writer for ever, a device could be read
  // without end: only a regular file is a template.
  const QFileInfo info(path);
  // A path that does not exist passes this check and gets the not-found message from open() below.
  if (info.exists() && !info.isFile()) {
    TemplateParseResult result;
    result.issues.append({path, 0, DetailText(DetailId::NotARegularFileOrDevice)});
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    TemplateParseResult result;
    // file.exists() separates an existing but unreadable file, reported with the system's error
    // text, from a missing one.
    result.issues.append({path, 0,
                          file.exists() ? DetailText(DetailId::CannotBeReadColon, {file.errorString()})
                                        : DetailText(DetailId::TemplateFileNotFound)});
    return result;
  }
  // Read one byte past the bound so an oversized file is recognised without reading it all.
  const QByteArray bytes = file.read(limits::kMaxTemplateBytes + 1);
  // The path is the file name shown in every issue.
  return ParseTemplate(bytes, path);
}

}  // namespace report
