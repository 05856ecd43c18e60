#pragma once
// The report data file: records separated by a line token, fields by a field
// token, the first record naming the columns (docs/data-files.md).
//
// Opening reads the file once, chunk by chunk with read(), into one private
// buffer (or, for a large file, uses its cached pages in place under a lease,
// see leased_mapping.h) and indexes it in the same pass: where each record
// starts, how many there are, the column names and the encoding. Nothing is
// decoded then except the header and the fields a RecordVisitor asks for.
// Afterwards any record can be decoded on demand; the bytes stay ours, so a
// file truncated or replaced while a report is shown cannot pull memory away
// from under us.
//
// Memory: the file's bytes plus 4 bytes per record (RecordOffsets), whatever
// the file's size; no object per record or per cell.

#include "control/data/byte_buffer.h"
#include "control/data/record_offsets.h"
#include "control/text/detail_text.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace control {

enum class DataEncoding {
  Utf8Bom,     // EF BB BF
  Utf16LeBom,  // FF FE
  Utf16BeBom,  // FE FF
  Utf8,        // no BOM, whole file valid UTF-8
  Cp949,       // no BOM, not valid UTF-8: Korean Windows' ANSI code page
};

// Name for messages and reports: "UTF-8 (BOM)", "UTF-16 LE", "CP949", ...
QString DataEncodingName(DataEncoding encoding);

enum class DataErrorKind {
  None,
  NotFound,     // no such file
  NotAFile,     // a directory or some other non-regular file
  Unreadable,   // open() or read() failed (permissions, I/O error)
  Empty,        // zero bytes, or nothing but a BOM, separators and line breaks
  TooLarge,     // larger than DataFileOptions::maxFileBytes, or more records than maxRecords
  OutOfMemory,  // the buffer or the index could not be allocated
  Cancelled,    // the progress callback returned false
  Changed,      // a file used in place changed while it was read and its old bytes are gone
};

struct DataError {
  DataErrorKind kind = DataErrorKind::None;
  QString path;     // the file as given to DataFile::open
  DetailText message;  // one sentence, names the path and the problem

  bool ok() const { return kind == DataErrorKind::None; }
};

// The fields of one record as seen by a RecordVisitor during the index pass.
// Only the columns the visitor asked for are located; each accessor takes the
// position k in that list (not the column number). A field missing from a
// short record reads as empty. The view is valid only inside visit().
class VisitedRecord {
 public:
  qint64 index() const { return m_index; }  // 0-based data record number
  int size() const { return static_cast<int>(m_fieldCount); }

  bool isEmpty(int k) const;
  QString text(int k) const;  // decoded field
  // The field's first characters, from at most `maxBytes` of the file and
  // never half a character: a key made of a field that may be huge (a
  // console that failed mid-write leaves one record of hundreds of MB).
  QString textPrefix(int k, std::size_t maxBytes) const;
  // Where field k lies in the file buffer (buffer() stays where it is for
  // as long as the DataFile lives), and how many of its bytes make up at
  // most `maxBytes` without half a character: for keys kept as positions in
  // the file rather than as copies of their texts.
  const char* buffer() const { return m_base; }
  DataEncoding encoding() const { return m_encoding; }
  std::size_t fieldOffset(int k) const;
  std::size_t prefixBytes(int k, std::size_t maxBytes) const;
  // The parsing rules of field_values.h, applied to the raw bytes without
  // building a QString.
  bool toInt64(int k, qint64* out) const;
  bool toDouble(int k, double* out) const;
  bool toDateTimeKey(int k, qint64* out) const;

 private:
  friend class DataIndexer;
  const char* fieldBegin(int k) const;
  const char* fieldEnd(int k) const;

  qint64 m_index = 0;
  std::size_t m_fieldCount = 0;
  const char* m_base = nullptr;            // the file buffer
  const std::size_t* m_bounds = nullptr;  // begin/end pairs, offsets into m_base
  DataEncoding m_encoding = DataEncoding::Utf8;
};

// Gathers what a report needs (sort keys, group boundaries, sums, counts,
// chart figures) while the file is indexed, so the file is read only once.
class RecordVisitor {
 public:
  virtual ~RecordVisitor() = default;
  // After the header: the column names. Called a second time, after visits,
  // when a file without a BOM read as valid UTF-8 at first but turns out to
  // be CP949 further on: the pass restarts, so begin() must start afresh. Returns the column numbers (0-based)
  // that visit() will read, in the order visit() addresses them; an empty
  // list means visit() is not called. Numbers outside the columns read as
  // empty fields.
  virtual std::vector<int> begin(const QStringList& columns) = 0;
  // Every data record in file order.
  virtual void visit(const VisitedRecord& record) = 0;
  // After the last record (not called when opening fails or is cancelled).
  virtual void end(qint64 recordCount) { (void)recordCount; }
  // A hint, after begin(): about this many records will be visited, so
  // room for them can be made at once rather than grown by copying.
  virtual void expectRecords(qint64 count) { (void)count; }
  // After begin(): a visitor, ready to visit, for the records of a later
  // part of the file, which another thread visits at the same time (its
  // records count from 0 again). Null when the work does not divide.
  virtual std::unique_ptr<RecordVisitor> fork() { return nullptr; }
  // Takes in what a fork() gathered; its records follow this one's.
  virtual void join(RecordVisitor& part) { (void)part; }
};

// The largest data file this machine's memory can hold together with what a
// report keeps beside it (about 0.3 of the file and a fixed margin).
qint64 LargestReadableFile();

// done and total are bytes of the file; return false to cancel.
using DataProgress = std::function<bool(qint64 done, qint64 total)>;

struct DataFileOptions {
  // The two tokens as the report's parameter text gives them. An empty line
  // token falls back to line feeds (CR LF tolerated); an empty field token
  // leaves each record one field. See docs/data-files.md.
  QString fieldToken;
  QString lineToken;
  RecordVisitor* visitor = nullptr;
  DataProgress progress;
  // Larger files are refused as TooLarge, with both sizes named.
  qint64 maxFileBytes = LargestReadableFile();
  // Records are numbered in 32 bits everywhere after the index; a file with
  // more is refused as TooLarge rather than shown with numbers wrapped.
  qint64 maxRecords = qint64(std::numeric_limits<quint32>::max());
  // Bytes per read(). A chunk is validated and scanned right after it
  // arrives, while it is still in the cache; small values in tests exercise
  // tokens split across reads.
  qint64 readChunkBytes = qint64(1) << 20;
  // Files from this size are used in place when a lease can be had (a copy
  // of a smaller one costs nothing worth the lease)...
  qint64 inPlaceFromBytes = qint64(4) << 20;
  // ...and those used in place are divided between two threads from this
  // size (below it, starting a thread costs more than it saves).
  qint64 divideFromBytes = qint64(16) << 20;
};

class DataFile {
 public:
  // Opens, reads and indexes `path` (a file-system path, '/' separators).
  // Returns nullptr and fills *error (when given) on failure.
  static std::unique_ptr<DataFile> open(const QString& path, const DataFileOptions& options,
                                        DataError* error);
  // The same for bytes already in memory (tests, fuzzing); `name` stands in
  // for the path in messages. The bytes are copied.
  static std::unique_ptr<DataFile> openBytes(const QString& name, const char* bytes, std::size_t size,
                                             const DataFileOptions& options, DataError* error);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  const QString& path() const { return m_path; }
  qint64 fileSize() const { return m_size; }
  DataEncoding encoding() const { return m_encoding; }
  // The header record's fields, trimmed of blanks; an empty name becomes
  // "Column<N>" (1-based) so that every column can be bound.
  const QStringList& columns() const { return m_columns; }
  int columnCount() const { return static_cast<int>(m_columns.size()); }
  // Exact match first, else the first case-insensitive match, else -1.
  int columnIndex(QStringView name) const;
  qint64 recordCount() const;  // data records, header excluded
  // The bytes are the file's cached pages, used in place (see above).
  bool usesFileInPlace() const { return m_bytes.isFileMapping(); }
  // False once the bytes may differ from the file as it was opened: a
  // writer that the lease could not hold back (or that went around it)
  // changed or cut the file under a report used in place, or no memory was
  // left to copy it in time. Reads then return zeros' worth of fields, never
  // fault; whatever was read and is about to be shown, copied, printed or
  // exported must be dropped when this is false afterwards. Cheap enough to
  // ask once per page or per export step, not per field.
  bool bytesIntact() const { return m_bytes.intact(); }

  // Decoded fields of data record i (0 <= i < recordCount()), exactly
  // columnCount() of them: a short record is padded with empty fields, a long
  // one's extra fields are left out. Out of range: out is cleared.
  // Const and free of shared mutable state: safe from several threads.
  // `maxFieldBytes` cuts each field to its first whole characters within
  // that many bytes of the file: what a page can show of a field that may
  // be hundreds of MB.
  void readRecord(qint64 i, QStringList& out, std::size_t maxFieldBytes = SIZE_MAX) const;
  // One decoded field; empty when the record or the column does not exist.
  QString field(qint64 i, int column) const;
  // Every field of record i as written, extra fields of a long record included.
  void readRawFields(qint64 i, QStringList& out) const;
  // The bytes of record i as the file holds them, separators included, up
  // to where the next record starts (its line token and line break too):
  // for scans that rule records out before decoding, at the cost of an
  // offset lookup. Empty out of range and once the bytes are known lost.
  std::string_view recordBytes(qint64 i) const;
  // Where record i starts in the bytes, for 0 <= i <= recordCount() (the
  // last: where the data ends); records lie in ascending order. Null once
  // the bytes are known lost.
  const char* recordBegin(qint64 i) const;
  // The bytes of each field of record i without decoding any: exactly
  // columnCount() of them as readRecord() gives them (a short record padded
  // with empty ones); decodeField() turns one into what readRecord() gives.
  // Views into the file's bytes, valid as long as this file.
  void fieldBytes(qint64 i, std::vector<std::string_view>& out) const;
  QString decodeField(std::string_view bytes, std::size_t maxFieldBytes = SIZE_MAX) const;

 private:
  friend class DataIndexer;
  DataFile() = default;
  static std::unique_ptr<DataFile> index(std::unique_ptr<DataFile> file, const QString& path, qint64 size,
                                         const std::function<long long(char*, std::size_t)>& read,
                                         const DataFileOptions& options, DataError& error);
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  Span recordSpan(qint64 i) const;  // CR/LF-trimmed bytes of data record i
  void splitAndDecode(Span span, int maxFields, QStringList& out, std::size_t maxFieldBytes = SIZE_MAX) const;

  QString m_path;
  qint64 m_size = 0;
  DataEncoding m_encoding = DataEncoding::Utf8;
  ByteBuffer m_bytes;               // the whole file
  std::size_t m_dataBegin = 0;      // after the BOM
  std::size_t m_dataEnd = 0;        // bytes actually read
  std::string m_fieldToken;         // encoded as the file is
  std::string m_lineToken;
  QStringList m_columns;
  RecordOffsets m_offsets;  // start of every data record
  qint64 m_recordCount = 0;
};

}  // namespace control
