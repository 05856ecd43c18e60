#pragma once
// XLSX through libxlsxwriter in its constant-memory mode: each row goes to
// the library's temporary storage as it is written, so memory stays flat.
// A sheet holds at most 1,048,576 rows; past that the table continues on
// "Sheet2", "Sheet3", ..., each beginning with the header row again.
// Every record is a row, an empty one too. A NUL shows as U+2400 (the
// symbol for NUL), which a workbook can hold; a cell past the 32,767
// characters a cell can hold is cut and ends with U+2026 ("…"). The library
// does not report failed writes to its temporary files: each sheet's rows
// are checked as they go and found again in the finished package before it
// takes the target's name (xlsx_package_check.h).

#include "control/export/atomic_file.h"
#include "control/export/table_sink.h"
#include "control/export/xlsx_package_check.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace control {

class XlsxSink : public TableSink {
 public:
  static constexpr int kMaxRowsPerSheet = 1048576;
  static constexpr int kMaxCellCharacters = 32767;
  static constexpr QChar kNulSymbol = QChar(u'\u2400');
  static constexpr QChar kCutMarker = QChar(u'\u2026');

  // rowsPerSheet counts the header row; smaller values are for tests.
  explicit XlsxSink(const QString& targetPath, int rowsPerSheet = kMaxRowsPerSheet);
  ~XlsxSink() override;

  bool begin(const QList<ExportColumn>& columns, ExportError* error) override;
  bool writeRow(const QStringList& fields, ExportError* error) override;
  bool finish(ExportError* error) override;
  void cancel() override;

  // Cells cut to the 32,767 characters a spreadsheet cell can hold (the
  // last of them the cut marker).
  qint64 truncatedCells() const { return m_truncatedCells; }
  // What each finished sheet's rows were, as the package must hold them.
  const QList<SheetDigest>& sheetDigests() const { return m_digests; }

 private:
  bool startSheet(ExportError* error);
  bool sealSheet(ExportError* error);
  bool temporaryFailed(DetailId problem, int code, ExportError* error);
  bool check(int status, ExportError* error);
  bool writeText(int column, const QString& text, lxw_format* format, ExportError* error);
  bool writeCell(int column, const QString& text, ExportError* error);

  AtomicFile m_file;
  int m_rowsPerSheet;
  QList<ExportColumn> m_columns;
  lxw_workbook* m_workbook = nullptr;
  lxw_worksheet* m_sheet = nullptr;
  lxw_format* m_headerFormat = nullptr;
  QList<lxw_format*> m_dateFormats;  // per column; nullptr: not a date column
  int m_sheetCount = 0;
  int m_row = 0;  // next row on the current sheet
  static constexpr int kRowsBetweenChecks = 4096;
  int m_rowsSinceCheck = 0;
  QString m_temporaryFolder;         // where the library keeps its temporary files
  QByteArray m_temporaryFolderName;  // the same, for the library; lives as long as the workbook
  QList<SheetDigest> m_digests;      // per sheet, once it is complete
  qint64 m_truncatedCells = 0;
};

}  // namespace control
