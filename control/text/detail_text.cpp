/*
 * Turns a DetailText into finished text in English or Korean. A DetailText is an id plus nested
 * arguments. Each id indexes one row of a constant table holding both patterns. text() renders the
 * arguments first, recursively and in the same language, and Fill then places them into the chosen
 * pattern in a single pass. Compile-time checks tie the table to the enum so that an id reaches
 * its own row, and Texts applies the same rendering to a list.
 */
#include "control/text/detail_text.h"

#include <array>
#include <cstddef>

namespace control {

namespace {

// One table row: the id it belongs to, which the order check below compares with its index, and
// the two patterns as UTF-16 literals with %1, %2 and so on as place holders.
struct DetailRow {
  DetailId id;
  const char16_t* english;
  const char16_t* korean;
};

// Template keywords, attribute names and their values (ozr, title=, yes, bar...)
// are the template language itself and stay in both texts.
constexpr DetailRow kRows[] = {
    {DetailId::Verbatim, u"", u""},
    {DetailId::TemplateNoRoot, u"Template %1: no report root was given", u"서식 %1: 보고서 폴더가 주어지지 않았습니다"},
    {DetailId::TemplateNameNotPlain, u"Template %1: the report name \"%2\" is not a plain path below the report root",
     u"서식 %1: 보고서 이름 \"%2\"은(는) 보고서 폴더 아래의 단순한 경로가 아닙니다"},
    {DetailId::TemplateNameLeadsOut, u"Template %1: the report name \"%2\" leads out of the report root %3",
     u"서식 %1: 보고서 이름 \"%2\"은(는) 보고서 폴더 %3 밖을 가리킵니다"},
    {DetailId::TemplateNoName, u"Template: no report name was given (report root %1)",
     u"서식: 보고서 이름이 주어지지 않았습니다(보고서 폴더 %1)"},
    {DetailId::TemplateDoesNotExist, u"Template %1: the file does not exist", u"서식 %1: 파일이 없습니다"},
    {DetailId::TemplateOutsideRoot, u"Template %1: the file lies outside the report root %2",
     u"서식 %1: 파일이 보고서 폴더 %2 밖에 있습니다"},
    {DetailId::TemplateNotAFile, u"Template %1: is not a file", u"서식 %1: 파일이 아닙니다"},
    {DetailId::NoDataArgument, u"the parameter text has no nvdata argument",
     u"매개변수 텍스트에 nvdata 인수가 없습니다"},
    {DetailId::AtFileLine, u"%1:%2: %3", u"%1:%2: %3"},
    {DetailId::AtFile, u"%1: %2", u"%1: %2"},
    {DetailId::GivenTwice, u"'%1' given twice", u"'%1'이(가) 두 번 있습니다"},
    {DetailId::NeedsAttribute, u"'%1' needs %2=", u"'%1'에는 %2=이(가) 필요합니다"},
    {DetailId::AttributeEmpty, u"%1= is empty", u"%1=이(가) 비어 있습니다"},
    {DetailId::TextTooLong, u"%1 is longer than %2 characters", u"%1이(가) %2자보다 깁니다"},
    {DetailId::BadNumberValue, u"bad value '%1' for %2= (a number from %3 to %4)",
     u"%2=의 값 '%1'이(가) 잘못되었습니다(%3에서 %4까지의 수)"},
    {DetailId::BadYesNoValue, u"bad value '%1' for %2= (yes or no)",
     u"%2=의 값 '%1'이(가) 잘못되었습니다(yes 또는 no)"},
    {DetailId::BadChoiceValue, u"bad value '%1' for %2= (one of %3)",
     u"%2=의 값 '%1'이(가) 잘못되었습니다(%3 중 하나)"},
    {DetailId::UnexpectedValue, u"unexpected value '%1' for '%2'", u"'%2'에 뜻밖의 값 '%1'이(가) 있습니다"},
    {DetailId::UnknownAttribute, u"unknown attribute '%1' for '%2'", u"'%2'에 알 수 없는 속성 '%1'이(가) 있습니다"},
    {DetailId::FirstLineMustBeVersion, u"the first line must be 'ozr %1' (the format version)",
     u"첫 줄은 'ozr %1'(형식 버전)이어야 합니다"},
    {DetailId::VersionLineOnce, u"the version line may appear only once", u"버전 줄은 한 번만 둘 수 있습니다"},
    {DetailId::UnknownKeyword, u"unknown keyword '%1'", u"알 수 없는 키워드 '%1'"},
    {DetailId::EmptyTemplate, u"empty template: no 'ozr %1' line", u"빈 서식입니다: 'ozr %1' 줄이 없습니다"},
    {DetailId::NoTitleLine, u"no 'title' line", u"'title' 줄이 없습니다"},
    {DetailId::NoColumnLine, u"no 'column' line", u"'column' 줄이 없습니다"},
    {DetailId::SumWithoutColumn, u"%1 sum of '%2' has no column to be drawn in; add a 'column data=\"%2\"' line",
     u"%1의 '%2' 합계를 표시할 열이 없습니다. 'column data=\"%2\"' 줄을 추가하십시오"},
    {DetailId::VersionNeeded, u"'ozr' needs the format version, e.g. 'ozr %1'",
     u"'ozr'에는 형식 버전이 필요합니다(예: 'ozr %1')"},
    {DetailId::UnsupportedVersion, u"unsupported format version '%1' (this reader knows version %2)",
     u"지원하지 않는 형식 버전 '%1'입니다(읽을 수 있는 버전: %2)"},
    {DetailId::NeedsText, u"'%1' needs a text, e.g. %1 \"...\"", u"'%1'에는 텍스트가 필요합니다(예: %1 \"...\")"},
    {DetailId::TooManyColumns, u"more than %1 columns", u"열이 %1개보다 많습니다"},
    {DetailId::BadDecimalsValue, u"bad value '%1' for decimals= (0 to %2)",
     u"decimals=의 값 '%1'이(가) 잘못되었습니다(0에서 %2까지)"},
    {DetailId::NeedsNumberFormat, u"decimals= and thousands= need format=number",
     u"decimals=와 thousands=에는 format=number가 필요합니다"},
    {DetailId::NeedsDateFormat, u"date= needs format=date", u"date=에는 format=date가 필요합니다"},
    {DetailId::TooManySortKeys, u"more than %1 sort keys", u"정렬 키가 %1개보다 많습니다"},
    {DetailId::TooManySums, u"more than %1 sums", u"합계가 %1개보다 많습니다"},
    {DetailId::OnlyOneLine, u"only one '%1' line is allowed", u"'%1' 줄은 하나만 둘 수 있습니다"},
    {DetailId::TooManyCharts, u"more than %1 charts", u"차트가 %1개보다 많습니다"},
    {DetailId::ChartNeedsType, u"'chart' needs type= (bar, pie or line)",
     u"'chart'에는 type=(bar, pie 또는 line)이 필요합니다"},
    {DetailId::SumValueNeedsSum, u"value=sum needs sum=\"<data column>\"",
     u"value=sum에는 sum=\"<데이터 열>\"이 필요합니다"},
    {DetailId::SumNeedsSumValue, u"sum= needs value=sum", u"sum=에는 value=sum이 필요합니다"},
    {DetailId::BadTopValue, u"bad value '%1' for top= (1 to %2)", u"top=의 값 '%1'이(가) 잘못되었습니다(1에서 %2까지)"},
    {DetailId::TopIsForBarAndPie, u"top= is for bar and pie charts",
     u"top=은 막대 차트와 원형 차트에만 쓸 수 있습니다"},
    {DetailId::OtherIsForPie, u"other= is for pie charts", u"other=는 원형 차트에만 쓸 수 있습니다"},
    {DetailId::ByMonthIsForLine, u"by=month is for line charts", u"by=month는 꺾은선 차트에만 쓸 수 있습니다"},
    {DetailId::BrokenUtf16, u"broken UTF-16 text", u"UTF-16 텍스트가 깨져 있습니다"},
    {DetailId::NotUtf8, u"not UTF-8 text (save the template as UTF-8)",
     u"UTF-8 텍스트가 아닙니다(서식 파일을 UTF-8로 저장하십시오)"},
    {DetailId::TemplateLargerThan, u"larger than %1 bytes", u"%1바이트보다 큽니다"},
    {DetailId::LineLongerThan, u"line longer than %1 characters", u"줄이 %1자보다 깁니다"},
    {DetailId::HoldsNul, u"holds a NUL character (the file is damaged or not text)",
     u"NUL 문자가 있습니다(파일이 손상되었거나 텍스트가 아닙니다)"},
    {DetailId::NotARegularFileOrDevice, u"is not a regular file (a directory, a pipe or a device)",
     u"일반 파일이 아닙니다(디렉터리, 파이프 또는 장치)"},
    {DetailId::CannotBeReadColon, u"cannot be read: %1", u"읽을 수 없습니다: %1"},
    {DetailId::TemplateFileNotFound, u"template file not found", u"서식 파일이 없습니다"},
    {DetailId::TextAfterClosingQuote, u"text after a closing quote", u"닫는 따옴표 뒤에 텍스트가 있습니다"},
    {DetailId::MissingClosingQuote, u"missing closing quote", u"닫는 따옴표가 없습니다"},
    {DetailId::QuoteInUnquotedValue, u"a quote inside an unquoted value",
     u"따옴표로 묶지 않은 값 안에 따옴표가 있습니다"},
    {DetailId::NoValueAfter, u"no value after '%1='", u"'%1=' 뒤에 값이 없습니다"},
    {DetailId::DataColumnNotFound, u"data column '%1' not found in the data file (its columns: %2)",
     u"데이터 파일에 데이터 열 '%1'이(가) 없습니다(파일의 열: %2)"},
    {DetailId::DataFileProblem, u"Data file %1: %2", u"데이터 파일 %1: %2"},
    {DetailId::NoDataFileNamed, u"no data file was named", u"데이터 파일이 지정되지 않았습니다"},
    {DetailId::FileDoesNotExist, u"the file does not exist", u"파일이 없습니다"},
    {DetailId::CannotBeOpened, u"cannot be opened (%1)", u"열 수 없습니다(%1)"},
    {DetailId::CannotBeExamined, u"cannot be examined (%1)", u"정보를 읽을 수 없습니다(%1)"},
    {DetailId::IsADirectory, u"is a directory, not a file", u"파일이 아니라 디렉터리입니다"},
    {DetailId::NotARegularFile, u"is not a regular file", u"일반 파일이 아닙니다"},
    {DetailId::FileEmpty, u"the file is empty (0 bytes)", u"파일이 비어 있습니다(0바이트)"},
    {DetailId::FileTooLarge,
     u"the file is too large: it has %1, and this machine's memory can hold a report of at most %2",
     u"파일이 너무 큽니다: 크기는 %1이고, 이 컴퓨터의 메모리로 열 수 있는 보고서는 최대 %2입니다"},
    {DetailId::TooManyRecords, u"the file holds more than %1 records, the most one report can show",
     u"파일의 레코드가 %1개보다 많습니다. 한 보고서에 표시할 수 있는 최대 개수입니다"},
    {DetailId::SizeInBytes, u"%1 bytes (%2 GiB)", u"%1바이트(%2GiB)"},
    {DetailId::NotEnoughMemoryToIndex, u"not enough memory to index the file", u"파일을 색인할 메모리가 부족합니다"},
    {DetailId::NotEnoughMemoryToRead, u"not enough memory to read %1 bytes", u"%1바이트를 읽을 메모리가 부족합니다"},
    {DetailId::CannotBeRead, u"cannot be read (%1)", u"읽을 수 없습니다(%1)"},
    {DetailId::ReadingCancelled, u"reading was cancelled", u"읽기가 취소되었습니다"},
    {DetailId::ChangedWhileRead, u"the file changed while it was read", u"파일을 읽는 동안 파일이 바뀌었습니다"},
    {DetailId::ChangedWhileShown, u"the file changed while it was shown, and its old contents are gone",
     u"보고서를 표시하는 동안 파일이 바뀌어 이전 내용을 더 이상 읽을 수 없습니다"},
    {DetailId::NoRecords, u"the file holds no records, not even a header", u"파일에 레코드가 없고 머리글도 없습니다"},
    {DetailId::DataFileIs, u"data file: %1", u"데이터 파일: %1"},
    {DetailId::ExportProblem, u"Export to %1: %2", u"%1(으)로 내보내기: %2"},
    {DetailId::ExportProblemWithCode, u"Export to %1: %2 (%3)", u"%1(으)로 내보내기: %2(%3)"},
    {DetailId::NoFileNameGiven, u"no file name was given", u"파일 이름이 없습니다"},
    {DetailId::TargetIsADirectory, u"the target is a directory", u"대상이 디렉터리입니다"},
    {DetailId::CannotCreateFileIn, u"cannot create a file in %1", u"%1에 파일을 만들 수 없습니다"},
    {DetailId::FileNotOpen, u"the file is not open", u"파일이 열려 있지 않습니다"},
    {DetailId::WritingFailed, u"writing failed", u"쓰지 못했습니다"},
    {DetailId::WrittenFileGone, u"the written file is gone", u"쓴 파일이 없어졌습니다"},
    {DetailId::SyncFailed, u"syncing to disk failed", u"디스크에 기록하지 못했습니다"},
    {DetailId::ClosingFailed, u"closing failed", u"닫지 못했습니다"},
    {DetailId::CannotPutInPlace, u"the file could not be put in place", u"파일을 제자리에 두지 못했습니다"},
    {DetailId::ExportCancelled, u"The export was cancelled; nothing was written.",
     u"내보내기가 취소되어 아무것도 쓰지 않았습니다."},
    {DetailId::XlsxWriterFailed, u"the XLSX writer failed (%1)", u"XLSX 쓰기에 실패했습니다(%1)"},
    {DetailId::XlsxWriterCouldNotStart, u"the XLSX writer could not start", u"XLSX 쓰기를 시작하지 못했습니다"},
    {DetailId::XlsxTemporaryWriteFailed, u"the XLSX writer could not write its temporary file in %1",
     u"XLSX 쓰기가 %1에 임시 파일을 쓰지 못했습니다"},
    {DetailId::XlsxPartIncomplete, u"the XLSX writer left %1 incomplete; its temporary folder %2 may be full",
     u"XLSX 쓰기가 %1을(를) 온전히 쓰지 못했습니다. 임시 폴더 %2이(가) 가득 찼을 수 있습니다"},
    {DetailId::CellsCut, u"cells cut to the 32,767 characters a cell can hold: %1 (each ends with \u2026)",
     u"한 셀에 담을 수 있는 32,767자로 자른 셀: %1개(잘린 셀은 \u2026(으)로 끝납니다)"},
    {DetailId::ExportNotOpen, u"the export is not open", u"내보내기가 열려 있지 않습니다"},
    {DetailId::RecordsNotSorted, u"the records could not be sorted", u"레코드를 정렬하지 못했습니다"},
    {DetailId::SelectionNotInReport, u"the selected rows are not all in the report",
     u"선택한 행 중 보고서에 없는 행이 있습니다"},
    {DetailId::TooManyRowsForMemory, u"there is not enough memory for that many rows",
     u"행이 너무 많아 메모리가 부족합니다"},
    {DetailId::PrinterCouldNotStart, u"the printer could not be started", u"프린터를 시작하지 못했습니다"},
    {DetailId::PdfWriterCouldNotStart, u"cannot start the PDF writer", u"PDF 쓰기를 시작할 수 없습니다"},
    {DetailId::PdfBookmarksFailed, u"cannot add the bookmarks: %1", u"책갈피를 추가할 수 없습니다: %1"},
    {DetailId::PdfPagesMissing, u"the PDF holds %1 of %2 pages", u"PDF에 %2페이지 중 %1페이지만 있습니다"},
    {DetailId::PdfPagesIncomplete, u"the pages written are not a whole PDF", u"작성된 페이지가 온전한 PDF가 아닙니다"},
    {DetailId::WrittenOnlyPart, u"only %1 of %2 bytes could be written; the disk may be full",
     u"%2바이트 중 %1바이트만 썼습니다. 디스크가 가득 찼을 수 있습니다"},
};

// True when row i carries id i for every row. This is what lets DetailPattern index kRows by the
// id's value without searching.
constexpr bool RowsFollowTheIds() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].id) != i) return false;
  return true;
}
// A row inserted, dropped or moved out of step with the enum fails the build here instead of
// showing the wrong text at run time.
static_assert(RowsFollowTheIds(), "one row per DetailId, in the enum's order");
// The count is tied to the last real id, WrittenOnlyPart, so a new id appended before it without a
// row fails. An id added after WrittenOnlyPart needs this line moved to the new last id.
static_assert(std::size(kRows) == static_cast<std::size_t>(DetailId::WrittenOnlyPart) + 1,
              "every DetailId has its row");

// Puts each "%n" (n from 1 to 9) of `pattern` in one pass, so that text taken
// from an argument is never read as a place holder itself.
QString Fill(const QString& pattern, const QStringList& arguments) {
  // Reserving a little more than the pattern's size leaves room for typical arguments without
  // regrowing.
  QString out;
  out.reserve(pattern.size() + 32);
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    // A '%' as the last character has no digit after it and is copied as it is.
    if (c == u'%' && i + 1 < pattern.size()) {
      // digitValue gives -1 for a non-digit, so "%x" or "% " fails the range test below and the
      // '%' is copied literally.
      const int n = pattern[i + 1].digitValue();
      // Only one digit is read, so "%10" is argument 1 followed by '0'. A number above the
      // arguments given, such as %3 with two arguments, stays in the text as written, as does %0.
      if (n >= 1 && n <= arguments.size()) {
        // The argument is appended and never scanned again, so a path holding "%2" stays literal.
        // For example, pattern "%1:%2: %3" with {"a%2", "7", "x"} gives "a%2:7: x".
        out += arguments[n - 1];
        // Skips the digit just consumed so it is not copied after the argument.
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

// A verbatim detail keeps the default id Verbatim, which text() and isEmpty() use to tell it from
// a patterned detail.
DetailText::DetailText(const QString& verbatim) : m_verbatim(verbatim) {}

// The arguments are moved in. They may themselves be patterned details, so one message can carry
// another inside it.
DetailText::DetailText(DetailId id, std::vector<DetailText> arguments) : m_id(id), m_arguments(std::move(arguments)) {}

QString DetailPattern(DetailId id, TextLanguage language) {
  // The static_asserts above guarantee that row and id agree. The id must be a real detail, not
  // Count, which has no row.
  const DetailRow& row = kRows[static_cast<std::size_t>(id)];
  // Any language other than Korean takes the English column.
  return QString::fromUtf16(language == TextLanguage::Korean ? row.korean : row.english);
}

QString DetailText::text(TextLanguage language) const {
  // A verbatim detail returns its stored string and ignores language, so names, paths and numbers
  // come out the same in both languages.
  if (m_id == DetailId::Verbatim) return m_verbatim;
  QStringList arguments;
  arguments.reserve(qsizetype(m_arguments.size()));
  // Each argument is rendered first, in the same language, so a nested patterned detail is
  // translated before it is placed. The recursion ends at verbatim leaves.
  for (const DetailText& argument : m_arguments) arguments.append(argument.text(language));
  // Fewer arguments than place holders leave the unmatched ones visible as "%n"; extra arguments
  // go unused.
  return Fill(DetailPattern(m_id, language), arguments);
}

// Keeps the order of the details, one text per detail, so a list of problems reads in a single
// language.
QStringList Texts(const DetailTexts& details, TextLanguage language) {
  QStringList texts;
  texts.reserve(details.size());
  for (const DetailText& detail : details) texts.append(detail.text(language));
  return texts;
}

}  // namespace control
