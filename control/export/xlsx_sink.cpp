#include "control/export/xlsx_sink.h"

#include "control/data/field_values.h"
#include "control/export/xlsx_package_check.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace control {

XlsxSink::XlsxSink(const QString& targetPath, int rowsPerSheet)
    : m_file(targetPath), m_rowsPerSheet(std::clamp(rowsPerSheet, 2, kMaxRowsPerSheet)) {}

XlsxSink::~XlsxSink() { cancel(); }

namespace {

// The library's own text for a failed file operation says only "ZIP_ERRNO";
// the system's reason (a full disk, a file too large) is what the user needs.
bool IsFileOperationError(int status) {
  switch (status) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool XlsxSink::check(int status, ExportError* error) {
  if (status == LXW_NO_ERROR) return true;
  const int systemError = errno;
  if (error != nullptr) {
    error->kind = ExportErrorKind::Library;
    error->path = m_file.targetPath();
    QString reason = QString::fromUtf8(lxw_strerror(lxw_error(status)));
    if (IsFileOperationError(status) && systemError != 0) {
      reason += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError));
    }
    error->message =
        DetailText(DetailId::ExportProblem, {m_file.targetPath(), DetailText(DetailId::XlsxWriterFailed, {reason})});
  }
  cancel();
  return false;
}

bool XlsxSink::begin(const QList<ExportColumn>& columns, ExportError* error) {
  if (!m_file.open(error)) return false;
  // The library opens the file by name; it writes our temporary.
  m_file.releaseForExternalWriter();
  m_columns = columns;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // Named here so that messages can name it: the system's temporary folder.
  m_temporaryFolder = QDir::tempPath();
  m_temporaryFolderName = QFile::encodeName(m_temporaryFolder);
  options.tmpdir = m_temporaryFolderName.data();
  m_digests.clear();
  const QByteArray name = QFile::encodeName(m_file.temporaryPath());
  m_workbook = workbook_new_opt(name.constData(), &options);
  if (m_workbook == nullptr) {
    m_file.discard();
    if (error != nullptr) {
      *error = {
          ExportErrorKind::Library, m_file.targetPath(),
          DetailText(DetailId::ExportProblem, {m_file.targetPath(), DetailText(DetailId::XlsxWriterCouldNotStart)})};
    }
    return false;
  }
  m_headerFormat = workbook_add_format(m_workbook);
  format_set_bold(m_headerFormat);
  m_dateFormats.clear();
  for (const ExportColumn& column : m_columns) {
    lxw_format* format = nullptr;
    if (!column.dateFormat.isEmpty()) {
      format = workbook_add_format(m_workbook);
      const QByteArray pattern = column.dateFormat.toUtf8();
      format_set_num_format(format, pattern.constData());
    }
    m_dateFormats.append(format);
  }
  return startSheet(error);
}

bool XlsxSink::startSheet(ExportError* error) {
  if (m_sheet != nullptr && !sealSheet(error)) return false;
  ++m_sheetCount;
  const QByteArray sheetName = QStringLiteral("Sheet%1").arg(m_sheetCount).toUtf8();
  errno = 0;
  m_sheet = workbook_add_worksheet(m_workbook, sheetName.constData());
  // In constant-memory mode a sheet is a temporary file from the start.
  if (m_sheet == nullptr) return temporaryFailed(DetailId::CannotCreateFileIn, errno, error);
  for (qsizetype c = 0; c < m_columns.size(); ++c) {
    if (m_columns[c].width > 0) {
      worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_columns[c].width, nullptr);
    }
  }
  worksheet_freeze_panes(m_sheet, 1, 0);  // the header stays in view
  m_row = 0;
  for (qsizetype c = 0; c < m_columns.size(); ++c) {
    if (!writeText(int(c), m_columns[c].caption, m_headerFormat, error)) return false;
  }
  m_row = 1;
  return true;
}

bool XlsxSink::writeText(int column, const QString& text, lxw_format* format, ExportError* error) {
  if (text.isEmpty()) return true;  // an empty cell is no cell
  QString cell = text;
  // A workbook cannot hold U+0000 (nor can the library take it): it shows
  // as the symbol for it, and the rest of the field stays.
  cell.replace(QChar(u'\0'), kNulSymbol);
  if (cell.size() > kMaxCellCharacters) {
    // Cut where the format forces it, and visibly so.
    cell.truncate(kMaxCellCharacters - 1);
    if (cell.back().isHighSurrogate()) cell.chop(1);
    cell += kCutMarker;
    ++m_truncatedCells;
  }
  const QByteArray utf8 = cell.toUtf8();
  return check(worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(column), utf8.constData(), format),
               error);
}

bool XlsxSink::writeCell(int column, const QString& text, ExportError* error) {
  const lxw_row_t row = lxw_row_t(m_row);
  const lxw_col_t col = lxw_col_t(column);
  double number = 0;
  if (m_columns[column].numeric && ParseDouble(text, &number))
    return check(worksheet_write_number(m_sheet, row, col, number, nullptr), error);
  qint64 key = 0;
  if (m_dateFormats[column] != nullptr && ParseDateTimeKey(text, &key)) {
    // YYYYMMDDHHMMSS. A day the calendar does not have (02-30), or a year
    // before spreadsheet dates begin, stays text as written.
    lxw_datetime when{};
    when.year = int(key / 10000000000LL);
    when.month = int(key / 100000000 % 100);
    when.day = int(key / 1000000 % 100);
    when.hour = int(key / 10000 % 100);
    when.min = int(key / 100 % 100);
    when.sec = double(key % 100);
    if (when.year >= 1900 && QDate::isValid(when.year, when.month, when.day))
      return check(worksheet_write_datetime(m_sheet, row, col, &when, m_dateFormats[column]), error);
  }
  return writeText(column, text, nullptr, error);
}

bool XlsxSink::writeRow(const QStringList& fields, ExportError* error) {
  if (m_workbook == nullptr) {
    if (error != nullptr) {
      *error = {ExportErrorKind::WriteFailed, m_file.targetPath(),
                DetailText(DetailId::ExportProblem, {m_file.targetPath(), DetailText(DetailId::ExportNotOpen)})};
    }
    return false;
  }
  if (m_row >= m_rowsPerSheet && !startSheet(error)) return false;
  const qsizetype count = std::min(fields.size(), m_columns.size());
  bool anyCell = false;
  for (qsizetype c = 0; c < count; ++c) {
    if (!writeCell(int(c), fields[c], error)) return false;
    anyCell = anyCell || !fields[c].isEmpty();
  }
  // A record whose fields are all empty is still a row of the table: the
  // row is written without cells, so that no reader loses it.
  if (!anyCell && !check(worksheet_set_row(m_sheet, lxw_row_t(m_row), LXW_DEF_ROW_HEIGHT, nullptr), error))
    return false;
  ++m_row;
  // The library does not look at its own writes: a full temporary folder
  // is noticed here, before the rest of a long export is written for nothing.
  if (++m_rowsSinceCheck >= kRowsBetweenChecks) {
    m_rowsSinceCheck = 0;
    FILE* rows = m_sheet->optimize_tmpfile;
    errno = 0;
    if (rows != nullptr && (std::fflush(rows) != 0 || std::ferror(rows)))
      return temporaryFailed(DetailId::XlsxTemporaryWriteFailed, errno, error);
  }
  return true;
}

bool XlsxSink::sealSheet(ExportError* error) {
  // The row still held in memory goes to the sheet's temporary file, which
  // must then hold every row written; what it holds is summed, to be found
  // again, whole, in the finished package.
  lxw_worksheet_write_single_row(m_sheet);
  FILE* rows = m_sheet->optimize_tmpfile;
  if (rows == nullptr) return temporaryFailed(DetailId::XlsxTemporaryWriteFailed, 0, error);
  errno = 0;
  if (std::fflush(rows) != 0 || std::ferror(rows))
    return temporaryFailed(DetailId::XlsxTemporaryWriteFailed, errno, error);
  SheetDigest digest;
  QByteArray buffer(1 << 18, Qt::Uninitialized);
  const int fd = ::fileno(rows);
  for (;;) {
    const ssize_t n = ::pread(fd, buffer.data(), std::size_t(buffer.size()), off_t(digest.size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return temporaryFailed(DetailId::XlsxTemporaryWriteFailed, errno, error);
    if (n == 0) break;
    digest.crc = Crc32(digest.crc, buffer.constData(), n);
    digest.size += quint64(n);
  }
  m_digests.append(digest);
  return true;
}

bool XlsxSink::temporaryFailed(DetailId problem, int code, ExportError* error) {
  if (error != nullptr) {
    error->kind = ExportErrorKind::Library;
    error->path = m_file.targetPath();
    const DetailText what(problem, {m_temporaryFolder});
    error->message = code != 0 ? DetailText(DetailId::ExportProblemWithCode,
                                            {m_file.targetPath(), what, QString::fromLocal8Bit(std::strerror(code))})
                               : DetailText(DetailId::ExportProblem, {m_file.targetPath(), what});
  }
  cancel();
  return false;
}

bool XlsxSink::finish(ExportError* error) {
  if (m_workbook == nullptr) {
    if (error != nullptr) {
      *error = {ExportErrorKind::WriteFailed, m_file.targetPath(),
                DetailText(DetailId::ExportProblem, {m_file.targetPath(), DetailText(DetailId::ExportNotOpen)})};
    }
    return false;
  }
  if (!sealSheet(error)) return false;
  errno = 0;  // so check() quotes the system's reason only when this call set one
  const lxw_error status = workbook_close(m_workbook);  // writes and frees
  m_workbook = nullptr;
  m_sheet = nullptr;
  if (status != LXW_NO_ERROR) return check(status, error);
  const QString incomplete = IncompleteXlsxPart(m_file.temporaryPath(), m_digests);
  if (!incomplete.isEmpty()) {
    if (error != nullptr) {
      *error = {
          ExportErrorKind::Library, m_file.targetPath(),
          DetailText(DetailId::ExportProblem,
                     {m_file.targetPath(), DetailText(DetailId::XlsxPartIncomplete, {incomplete, m_temporaryFolder})})};
    }
    cancel();
    return false;
  }
  return m_file.commit(error);
}

void XlsxSink::cancel() {
  if (m_workbook != nullptr) {
    lxw_workbook_free(m_workbook);  // frees without writing the file
    m_workbook = nullptr;
    m_sheet = nullptr;
  }
  m_file.discard();
}

}  // namespace control
