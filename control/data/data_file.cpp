/*
 * Opens a data file and indexes it, then decodes records on demand. open() checks the path through
 * one descriptor, takes a file's cached pages in place when a lease allows, else reads it with
 * read(); openBytes() does the same from memory. Both hand a read callback to index(), which runs
 * a DataIndexer over the new DataFile in one pass. The record accessors later work only from what
 * that pass left: the record offsets, the two encoded tokens, the data bounds and the encoding.
 * Each accessor checks knownLost() first, so lost bytes give empty results rather than scans of
 * zeros.
 */
#include "control/data/data_file.h"

#include "control/data/data_indexer.h"
#include "control/data/field_text.h"
#include "control/data/field_values.h"
#include "control/data/utf8_validation.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace control {

namespace {

// "5,368,709,120 bytes (5.0 GiB)"
DetailText SizeText(qint64 bytes) {
  // The English locale keeps the digit grouping the same on every system: 5368709120 bytes gives
  // "5,368,709,120" and 5368709120 / 2^30 = 5.0 GiB with one decimal.
  const QLocale english(QLocale::English);
  return DetailText(
      DetailId::SizeInBytes,
      {english.toString(bytes), english.toString(static_cast<double>(bytes) / double(qint64(1) << 30), 'f', 1)});
}

DetailText TooLargeProblem(qint64 size, qint64 limit) {
  return DetailText(DetailId::FileTooLarge, {SizeText(size), SizeText(limit)});
}

// The path goes first and the problem second into the one DataFileProblem sentence, so every
// message names the file.
DataError MakeError(DataErrorKind kind, const QString& path, const DetailText& problem) {
  return DataError{kind, path, DetailText(DetailId::DataFileProblem, {path, problem})};
}

QString ErrnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Closes the descriptor on every return from open(), success included; a negative value from a
// failed ::open is never passed to close().
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// Field numbers of a VisitedRecord are bounded by the visitor's own list.
constexpr int kParseBuffer = 64;

}  // namespace

// ---- VisitedRecord

const char* VisitedRecord::fieldBegin(int k) const { return m_base + m_bounds[2 * k]; }
// m_bounds holds begin/end pairs side by side, so for k = 1 the field spans entries 2 and 3, both
// offsets from m_base.
const char* VisitedRecord::fieldEnd(int k) const { return m_base + m_bounds[2 * k + 1]; }

bool VisitedRecord::isEmpty(int k) const {
  // A position outside the visitor's list counts as empty, as a field missing from a short record
  // does.
  return k < 0 || k >= size() || fieldBegin(k) == fieldEnd(k);
}

QString VisitedRecord::text(int k) const {
  if (k < 0 || k >= size()) return QString();
  return DecodeField(fieldBegin(k), static_cast<std::size_t>(fieldEnd(k) - fieldBegin(k)), m_encoding);
}

// Out of range gives 0, which is also a real offset, so callers must check k themselves.
std::size_t VisitedRecord::fieldOffset(int k) const {
  return k < 0 || k >= size() ? 0 : m_bounds[2 * k];
}

std::size_t VisitedRecord::prefixBytes(int k, std::size_t maxBytes) const {
  if (k < 0 || k >= size()) return 0;
  return WholeCharacterPrefix(fieldBegin(k), static_cast<std::size_t>(fieldEnd(k) - fieldBegin(k)), maxBytes, m_encoding);
}

QString VisitedRecord::textPrefix(int k, std::size_t maxBytes) const {
  if (k < 0 || k >= size()) return QString();
  return DecodeField(fieldBegin(k), prefixBytes(k, maxBytes), m_encoding);
}

namespace {
// The field is first turned into ASCII in a stack buffer of kParseBuffer bytes; a negative length
// from FieldToAscii fails the parse without calling `parse`.
template <typename T, typename Parse>
bool ParseVisited(const char* begin, const char* end, DataEncoding encoding, T* out, Parse parse) {
  char buffer[kParseBuffer];
  const int length =
      FieldToAscii(begin, static_cast<std::size_t>(end - begin), encoding, buffer, kParseBuffer);
  return length >= 0 && parse(std::string_view(buffer, static_cast<std::size_t>(length)), out);
}
}  // namespace

bool VisitedRecord::toInt64(int k, qint64* out) const {
  if (k < 0 || k >= size()) return false;
  return ParseVisited(fieldBegin(k), fieldEnd(k), m_encoding, out,
                      [](std::string_view s, qint64* o) { return ParseInt64(s, o); });
}

bool VisitedRecord::toDouble(int k, double* out) const {
  if (k < 0 || k >= size()) return false;
  return ParseVisited(fieldBegin(k), fieldEnd(k), m_encoding, out,
                      [](std::string_view s, double* o) { return ParseDouble(s, o); });
}

bool VisitedRecord::toDateTimeKey(int k, qint64* out) const {
  if (k < 0 || k >= size()) return false;
  return ParseVisited(fieldBegin(k), fieldEnd(k), m_encoding, out,
                      [](std::string_view s, qint64* o) { return ParseDateTimeKey(s, o); });
}

// ---- DataFile

std::unique_ptr<DataFile> DataFile::open(const QString& path, const DataFileOptions& options,
                                         DataError* error) {
  // Aliasing the caller's DataError, or a local one, lets every step below write the error
  // unconditionally; resetting it first keeps an earlier failure from showing through on success.
  DataError ignored;
  DataError& err = error != nullptr ? *error : ignored;
  err = DataError{};
  const QByteArray native = QFile::encodeName(path);
  if (path.isEmpty()) {
    err = MakeError(DataErrorKind::NotFound, path, DetailText(DetailId::NoDataFileNamed));
    return nullptr;
  }
  // O_NONBLOCK: opening a FIFO must not hang; it is refused below anyway.
  FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  // Only a missing file or a missing directory along the path counts as NotFound; every other
  // errno is Unreadable with the system's own text.
  if (fd.get() < 0) {
    const int code = errno;
    err = MakeError(code == ENOENT || code == ENOTDIR ? DataErrorKind::NotFound : DataErrorKind::Unreadable, path,
                    code == ENOENT || code == ENOTDIR ? DetailText(DetailId::FileDoesNotExist)
                                                      : DetailText(DetailId::CannotBeOpened, {ErrnoText(code)}));
    return nullptr;
  }
  struct stat info {};
  // fstat on the open descriptor checks the file actually opened, not whatever the path names a
  // moment later.
  if (::fstat(fd.get(), &info) != 0) {
    err = MakeError(DataErrorKind::Unreadable, path, DetailText(DetailId::CannotBeExamined, {ErrnoText(errno)}));
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    err = MakeError(DataErrorKind::NotAFile, path, DetailText(DetailId::IsADirectory));
    return nullptr;
  }
  // FIFOs, devices and sockets are refused here, after the non-blocking open kept a FIFO from
  // hanging; the flag is cleared next so read() blocks normally.
  if (!S_ISREG(info.st_mode)) {
    err = MakeError(DataErrorKind::NotAFile, path, DetailText(DetailId::NotARegularFile));
    return nullptr;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  const qint64 size = info.st_size;
  if (size == 0) {
    err = MakeError(DataErrorKind::Empty, path, DetailText(DetailId::FileEmpty));
    return nullptr;
  }
  // The default limit is LargestReadableFile(), so an oversized file is refused before any memory
  // is taken.
  if (size > options.maxFileBytes) {
    err = MakeError(DataErrorKind::TooLarge, path, TooLargeProblem(size, options.maxFileBytes));
    return nullptr;
  }

  // The lambdas capture the plain descriptor; the FileDescriptor stays its owner and closes it
  // after index() returns.
  const int descriptor = fd.get();
  // Large files are used in place from the file cache when a lease keeps
  // them safe; reading then only walks through the bytes already there.
  std::unique_ptr<DataFile> file(new DataFile());
  // When mapFile() fails it holds nothing, and the same DataFile falls through to the read() path
  // below.
  if (size >= options.inPlaceFromBytes && file->m_bytes.mapFile(descriptor, static_cast<std::size_t>(size))) {
    std::size_t offset = 0;
    return index(std::move(file), path, size,
                 [&offset, size](char*, std::size_t want) -> long long {
                   const std::size_t n = std::min(want, static_cast<std::size_t>(size) - offset);
                   offset += n;
                   return static_cast<long long>(n);
                 },
                 options, err);
  }
  return index(std::move(file), path, size,
               [descriptor](char* into, std::size_t want) -> long long { return ::read(descriptor, into, want); },
               options, err);
}

qint64 LargestReadableFile() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // Unknown: no limit of our own; allocation failures still end in a clear message.
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<qint64>::max();
  // With 8 GiB of memory: (8192 − 80) MiB / 1.3 ≈ 6240 MiB; the 1.3 leaves room for about 0.3 of
  // the file beside it, and too little memory gives 0.
  const qint64 memory = qint64(pages) * qint64(pageSize);
  const qint64 margin = qint64(80) << 20;
  return std::max<qint64>(0, static_cast<qint64>(static_cast<double>(memory - margin) / 1.3));
}

std::unique_ptr<DataFile> DataFile::openBytes(const QString& name, const char* bytes, std::size_t size,
                                              const DataFileOptions& options, DataError* error) {
  DataError ignored;
  DataError& err = error != nullptr ? *error : ignored;
  err = DataError{};
  if (size == 0) {
    err = MakeError(DataErrorKind::Empty, name, DetailText(DetailId::FileEmpty));
    return nullptr;
  }
  // The same empty and size checks as open(), without the file-type ones, which have nothing to
  // check here.
  if (qint64(size) > options.maxFileBytes) {
    err = MakeError(DataErrorKind::TooLarge, name, TooLargeProblem(qint64(size), options.maxFileBytes));
    return nullptr;
  }
  std::size_t offset = 0;
  // `offset` is captured by reference, which holds because index() uses the callback only before
  // it returns.
  return index(std::unique_ptr<DataFile>(new DataFile()), name, qint64(size),
               [&](char* into, std::size_t want) -> long long {
                 const std::size_t n = std::min(want, size - offset);
                 std::memcpy(into, bytes + offset, n);
                 offset += n;
                 return static_cast<long long>(n);
               },
               options, err);
}

std::unique_ptr<DataFile> DataFile::index(std::unique_ptr<DataFile> file, const QString& path, qint64 size,
                                          const std::function<long long(char*, std::size_t)>& read,
                                          const DataFileOptions& options, DataError& error) {
  // Path and size are set first so the indexer and any error message see them.
  file->m_path = path;
  file->m_size = size;
  try {
    DataIndexer indexer(*file, options);
    // Other failures come back as false from run() with the error already filled in.
    if (!indexer.run(read, size, &error)) return nullptr;
  } catch (const std::bad_alloc&) {
    // Zeros where a writer took the bytes away can make one record of
    // anything: then that is the reason, not the memory.
    error = file->m_bytes.intact()
                ? MakeError(DataErrorKind::OutOfMemory, path, DetailText(DetailId::NotEnoughMemoryToIndex))
                : MakeError(DataErrorKind::Changed, path, DetailText(DetailId::ChangedWhileRead));
    return nullptr;
  }
  return file;
}

DataFile::~DataFile() = default;

// Two passes let an exact match win over an earlier case-insensitive one: for columns "name" and
// "Name", asking for "Name" gives 1, not 0.
int DataFile::columnIndex(QStringView name) const {
  for (qsizetype k = 0; k < m_columns.size(); ++k) {
    if (m_columns[k] == name) return static_cast<int>(k);
  }
  for (qsizetype k = 0; k < m_columns.size(); ++k) {
    if (m_columns[k].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
  }
  return -1;
}

qint64 DataFile::recordCount() const { return m_recordCount; }

// The record runs from its offset to the next line token, or to the end of the data when none
// follows.
DataFile::Span DataFile::recordSpan(qint64 i) const {
  const auto index = static_cast<std::size_t>(i);
  const auto begin = static_cast<std::size_t>(m_offsets.at(index));
  const char* base = m_bytes.data();
  const char* origin = base + m_dataBegin;
  const std::size_t unit = UnitBytes(m_encoding);
  const TokenSearch line(m_lineToken, unit, origin);
  const char* hit = line.find(base + begin, base + m_dataEnd);
  const char* end = hit != nullptr ? hit : base + m_dataEnd;
  // The index pass already skipped leading line breaks; trim the trailing ones
  // the same way it did.
  if ((end - origin) % static_cast<std::ptrdiff_t>(unit) == 0) {
    while (end - (base + begin) >= static_cast<std::ptrdiff_t>(unit) &&
           IsLineBreakUnit(end - unit, m_encoding)) {
      end -= unit;
    }
  }
  return Span{begin, static_cast<std::size_t>(end - base)};
}

// A negative maxFields splits without limit; an empty field token leaves the whole span one field.
void DataFile::splitAndDecode(Span span, int maxFields, QStringList& out, std::size_t maxFieldBytes) const {
  out.clear();
  const char* base = m_bytes.data();
  const TokenSearch field(m_fieldToken, UnitBytes(m_encoding), base + m_dataBegin);
  const char* p = base + span.begin;
  const char* end = base + span.end;
  while (maxFields < 0 || out.size() < maxFields) {
    const char* hit = field.empty() ? nullptr : field.find(p, end);
    const char* fieldEnd = hit != nullptr ? hit : end;
    const auto bytes = static_cast<std::size_t>(fieldEnd - p);
    // Each field is cut to whole characters within maxFieldBytes before decoding.
    out.append(DecodeField(p, WholeCharacterPrefix(p, bytes, maxFieldBytes, m_encoding), m_encoding));
    if (hit == nullptr) break;
    p = hit + field.size();
  }
}

void DataFile::readRecord(qint64 i, QStringList& out, std::size_t maxFieldBytes) const {
  if (i < 0 || i >= m_recordCount) {
    out.clear();
    return;
  }
  // Zeros where a writer took the bytes away would make each record one
  // field of the rest of the file: blanks cost nothing, and are not shown.
  if (m_bytes.knownLost())
    out.clear();
  else
    splitAndDecode(recordSpan(i), columnCount(), out, maxFieldBytes);
  while (out.size() < m_columns.size()) out.append(QString());
}

// Skips earlier fields by token search alone, decoding only the one asked for, and does not cut it
// to a byte limit.
QString DataFile::field(qint64 i, int column) const {
  if (i < 0 || i >= m_recordCount || column < 0 || column >= columnCount() || m_bytes.knownLost()) return QString();
  const Span span = recordSpan(i);
  const char* base = m_bytes.data();
  const TokenSearch field(m_fieldToken, UnitBytes(m_encoding), base + m_dataBegin);
  const char* p = base + span.begin;
  const char* end = base + span.end;
  for (int k = 0; k < column; ++k) {
    const char* hit = field.empty() ? nullptr : field.find(p, end);
    if (hit == nullptr) return QString();  // a short record
    p = hit + field.size();
  }
  const char* hit = field.empty() ? nullptr : field.find(p, end);
  return DecodeField(p, static_cast<std::size_t>((hit != nullptr ? hit : end) - p), m_encoding);
}

void DataFile::readRawFields(qint64 i, QStringList& out) const {
  // No field limit and no padding: a long record's extra fields stay, a short one stays short.
  if (i < 0 || i >= m_recordCount || m_bytes.knownLost()) {
    out.clear();
    return;
  }
  splitAndDecode(recordSpan(i), -1, out);
}

std::string_view DataFile::recordBytes(qint64 i) const {
  if (i < 0 || i >= m_recordCount || m_bytes.knownLost()) return {};
  const auto index = static_cast<std::size_t>(i);
  const auto begin = static_cast<std::size_t>(m_offsets.at(index));
  // The record ends where the next one starts, so its line token and breaks are included; the last
  // ends at m_dataEnd.
  const std::size_t end = index + 1 < m_offsets.size() ? static_cast<std::size_t>(m_offsets.at(index + 1)) : m_dataEnd;
  return std::string_view(m_bytes.data() + begin, end - begin);
}

const char* DataFile::recordBegin(qint64 i) const {
  // i == recordCount() is allowed and, past the stored offsets, gives the end of the data.
  if (i < 0 || i > m_recordCount || m_bytes.knownLost()) return nullptr;
  const auto index = static_cast<std::size_t>(i);
  return m_bytes.data() + (index < m_offsets.size() ? static_cast<std::size_t>(m_offsets.at(index)) : m_dataEnd);
}

void DataFile::fieldBytes(qint64 i, std::vector<std::string_view>& out) const {
  out.clear();
  if (i >= 0 && i < m_recordCount && !m_bytes.knownLost()) {
    const Span span = recordSpan(i);
    const char* base = m_bytes.data();
    const TokenSearch field(m_fieldToken, UnitBytes(m_encoding), base + m_dataBegin);
    const char* p = base + span.begin;
    const char* end = base + span.end;
    // Stops at columnCount(), so a long record's extra fields are dropped as in readRecord().
    while (out.size() < m_columns.size()) {
      const char* hit = field.empty() ? nullptr : field.find(p, end);
      const char* fieldEnd = hit != nullptr ? hit : end;
      out.emplace_back(p, static_cast<std::size_t>(fieldEnd - p));
      if (hit == nullptr) break;
      p = hit + field.size();
    }
  }
  while (out.size() < m_columns.size()) out.emplace_back();
}

// Cuts like splitAndDecode(), so bytes from fieldBytes() decode to what readRecord() gives with
// the same limit.
QString DataFile::decodeField(std::string_view bytes, std::size_t maxFieldBytes) const {
  return DecodeField(bytes.data(), WholeCharacterPrefix(bytes.data(), bytes.size(), maxFieldBytes, m_encoding),
                     m_encoding);
}

}  // namespace control
