#pragma once
// A technical detail of a failure (a template problem, a data file fault, an
// export that could not be written), kept as what it says and its arguments
// rather than as finished text, so that it is shown in the report's language.
// Names, paths, numbers and the system's own error texts are arguments and
// stay as they are in every language.

#include <QList>
#include <QString>
#include <QStringList>
#include <type_traits>
#include <vector>

namespace control {

enum class TextLanguage { English, Korean };

// What a detail says. The texts of both languages are in one table
// (detail_text.cpp), one row per entry.
enum class DetailId {
  Verbatim,  // an argument: shown as it is
  // the parameter text
  TemplateNoRoot,
  TemplateNameNotPlain,
  TemplateNameLeadsOut,
  TemplateNoName,
  TemplateDoesNotExist,
  TemplateOutsideRoot,
  TemplateNotAFile,
  NoDataArgument,
  // templates
  AtFileLine,
  AtFile,
  GivenTwice,
  NeedsAttribute,
  AttributeEmpty,
  TextTooLong,
  BadNumberValue,
  BadYesNoValue,
  BadChoiceValue,
  UnexpectedValue,
  UnknownAttribute,
  FirstLineMustBeVersion,
  VersionLineOnce,
  UnknownKeyword,
  EmptyTemplate,
  NoTitleLine,
  NoColumnLine,
  SumWithoutColumn,
  VersionNeeded,
  UnsupportedVersion,
  NeedsText,
  TooManyColumns,
  BadDecimalsValue,
  NeedsNumberFormat,
  NeedsDateFormat,
  TooManySortKeys,
  TooManySums,
  OnlyOneLine,
  TooManyCharts,
  ChartNeedsType,
  SumValueNeedsSum,
  SumNeedsSumValue,
  BadTopValue,
  TopIsForBarAndPie,
  OtherIsForPie,
  ByMonthIsForLine,
  BrokenUtf16,
  NotUtf8,
  TemplateLargerThan,
  LineLongerThan,
  HoldsNul,
  NotARegularFileOrDevice,
  CannotBeReadColon,
  TemplateFileNotFound,
  TextAfterClosingQuote,
  MissingClosingQuote,
  QuoteInUnquotedValue,
  NoValueAfter,
  DataColumnNotFound,
  // data files
  DataFileProblem,
  NoDataFileNamed,
  FileDoesNotExist,
  CannotBeOpened,
  CannotBeExamined,
  IsADirectory,
  NotARegularFile,
  FileEmpty,
  FileTooLarge,
  TooManyRecords,
  SizeInBytes,
  NotEnoughMemoryToIndex,
  NotEnoughMemoryToRead,
  CannotBeRead,
  ReadingCancelled,
  ChangedWhileRead,
  ChangedWhileShown,
  NoRecords,
  DataFileIs,
  // exports
  ExportProblem,
  ExportProblemWithCode,
  NoFileNameGiven,
  TargetIsADirectory,
  CannotCreateFileIn,
  FileNotOpen,
  WritingFailed,
  WrittenFileGone,
  SyncFailed,
  ClosingFailed,
  CannotPutInPlace,
  ExportCancelled,
  XlsxWriterFailed,
  XlsxWriterCouldNotStart,
  XlsxTemporaryWriteFailed,
  XlsxPartIncomplete,
  CellsCut,
  ExportNotOpen,
  RecordsNotSorted,
  SelectionNotInReport,
  TooManyRowsForMemory,
  PrinterCouldNotStart,
  PdfWriterCouldNotStart,
  PdfBookmarksFailed,
  PdfPagesMissing,
  PdfPagesIncomplete,
  WrittenOnlyPart,
  Count,  // not a detail: the number of ids above; stays last
};

class DetailText {
 public:
  DetailText() = default;
  // An argument shown as it is: a name, a path, a system error text.
  DetailText(const QString& verbatim);  // NOLINT: arguments read naturally as strings
  // A number, in digits without grouping.
  template <typename Number, std::enable_if_t<std::is_integral_v<Number> && !std::is_same_v<Number, bool>, int> = 0>
  DetailText(Number number) : m_verbatim(QString::number(number)) {}  // NOLINT
  DetailText(DetailId id, std::vector<DetailText> arguments = {});

  // The finished text; arguments are put in once, so a "%1" inside a name
  // stays as it is.
  QString text(TextLanguage language) const;
  QString english() const { return text(TextLanguage::English); }

  bool isEmpty() const { return m_id == DetailId::Verbatim && m_verbatim.isEmpty(); }
  DetailId id() const { return m_id; }
  const std::vector<DetailText>& arguments() const { return m_arguments; }

 private:
  DetailId m_id = DetailId::Verbatim;
  QString m_verbatim;
  std::vector<DetailText> m_arguments;
};

using DetailTexts = QList<DetailText>;

QStringList Texts(const DetailTexts& details, TextLanguage language);

// The pattern of `id` in `language`, "%1"... where arguments go. Empty for
// Verbatim.
QString DetailPattern(DetailId id, TextLanguage language);

}  // namespace control
