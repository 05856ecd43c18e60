// Tab-separated text for the clipboard: what needs quotes and what not.
#include <gtest/gtest.h>

#include "control/export/table_export.h"
#include "control/export/tsv_text_sink.h"

using namespace control;

namespace {

// One parameter case: the name labels the generated test, field is what AppendTsvField receives,
// and written is the exact text expected back.
struct FieldCase {
  const char* name;
  QString field;
  QString written;
};

// Lets gtest print only the case name on failure instead of the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class TsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TsvField, IsWrittenSoASpreadsheetReadsItBack) {
  QString out;
  // AppendTsvField appends to out, so starting from an empty string leaves out holding just this
  // one field.
  AppendTsvField(GetParam().field, out);
  EXPECT_EQ(out, GetParam().written);
}

// Only a tab, a double quote, a line feed or a carriage return makes the field quoted, and each
// inner quote is doubled. So say "hi" becomes "say ""hi""". Commas, spaces, Korean text and an
// empty field pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fields, TsvField,
    ::testing::Values(FieldCase{"plain", QStringLiteral("PC-01"), QStringLiteral("PC-01")},
                      FieldCase{"comma_is_no_separator_here", QStringLiteral("1,234"), QStringLiteral("1,234")},
                      FieldCase{"korean", QStringLiteral("영업팀"), QStringLiteral("영업팀")},
                      FieldCase{"spaces_kept", QStringLiteral("  a  "), QStringLiteral("  a  ")},
                      FieldCase{"empty", QString(), QString()},
                      FieldCase{"tab", QStringLiteral("a\tb"), QStringLiteral("\"a\tb\"")},
                      FieldCase{"quote", QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
                      FieldCase{"line_feed", QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
                      FieldCase{"carriage_return", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")}),
    [](const auto& info) { return std::string(info.param.name); });

// Both runs export the same three columns and two rows, once without captions and once with them.
// The expected body shows three rules: a row ends in CRLF, a row short of fields gets empty ones,
// and fields beyond the column count are dropped. The caption "Note, text" is written without
// quotes.
TEST(TsvTextSink, RowsEndInCrLfWithCaptionsOnlyWhenAskedAndNothingOnCancel) {
  QList<ExportColumn> columns(3);
  columns[0].caption = QStringLiteral("Name");
  columns[1].caption = QStringLiteral("Note, text");
  columns[2].caption = QStringLiteral("n");
  // The first row has two fields, so its third cell comes out empty. The second row has four, so
  // "extra" is dropped.
  const QList<QStringList> rows{{QStringLiteral("a"), QStringLiteral("x\ty")}, {QStringLiteral("b"), QString(), QStringLiteral("3"), QStringLiteral("extra")}};
  // The row source copies row i whole and always reports success, so only the sink decides how
  // short or long rows come out.
  const RowSource source = [&](qint64 i, QStringList& fields, ExportError*) {
    fields = rows[i];
    return true;
  };
  for (const bool captions : {false, true}) {
    TsvTextSink sink(captions);
    ExportError error;
    ASSERT_TRUE(ExportTable(sink, columns, rows.size(), source, {}, &error));
    const QString body = QStringLiteral("a\t\"x\ty\"\t\r\nb\t\t3\r\n");
    EXPECT_EQ(sink.text(), captions ? QStringLiteral("Name\tNote, text\tn\r\n") + body : body)
        << "missing fields empty, extra ones dropped";
  }
  TsvTextSink cancelled(false);
  ExportError error;
  // A progress callback that returns false cancels the export. The error must then be Cancelled,
  // and the sink must hold no partial text through either text() or takeText().
  EXPECT_FALSE(ExportTable(cancelled, columns, rows.size(), source, [](qint64, qint64) { return false; }, &error));
  EXPECT_EQ(error.kind, ExportErrorKind::Cancelled);
  EXPECT_TRUE(cancelled.text().isEmpty());
  EXPECT_TRUE(cancelled.takeText().isEmpty());
}

}  // namespace
