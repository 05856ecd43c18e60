#include "control/data/data_indexer.h"

#include "control/data/field_text.h"

#include <algorithm>
#include <new>
#include <cerrno>
#include <cstring>

namespace control {

namespace {

// A header is a line of names; these bound what a file that is not a report
// (one giant record, a million separators) can make us allocate.
constexpr int kMaxColumns = 4096;
constexpr std::size_t kMaxColumnNameBytes = 1024;

// The second part reports progress and looks for a cancel this often.
constexpr std::size_t kPartStepBytes = std::size_t(4) << 20;

bool IsAscii(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

// The second part of a divided file, indexed on its own thread.
struct DataIndexer::SecondPart {
  std::unique_ptr<DataFile> file;  // its offsets and record count
  DataFileOptions options;
  std::unique_ptr<RecordVisitor> visitor;
  std::unique_ptr<DataIndexer> indexer;
  std::thread thread;
  std::atomic<qint64> done{0};
  std::atomic<bool> cancel{false};
  bool outOfMemory = false;
  const ByteBuffer* bytes = nullptr;  // the whole file's, to see it taken away
};

DataIndexer::DataIndexer(DataFile& file, const DataFileOptions& options) : m_file(file), m_options(options) {}

DataIndexer::~DataIndexer() { stopSecondPart(); }

bool DataIndexer::fail(DataError* error, DataErrorKind kind, const DetailText& problem) {
  if (error != nullptr) {
    error->kind = kind;
    error->path = m_file.m_path;
    error->message = DetailText(DetailId::DataFileProblem, {m_file.m_path, problem});
  }
  return false;
}

bool DataIndexer::failChanged(DataError* error) {
  return fail(error, DataErrorKind::Changed, DetailText(DetailId::ChangedWhileRead));
}

bool DataIndexer::failTooManyRecords(DataError* error) {
  return fail(error, DataErrorKind::TooLarge, DetailText(DetailId::TooManyRecords, {m_options.maxRecords}));
}

void DataIndexer::settleEncoding(DataEncoding encoding) {
  m_file.m_encoding = encoding;
  const char* origin = m_base + m_file.m_dataBegin;
  // No line token: records end at line feeds; CR before them is trimmed.
  const QString line = m_options.lineToken.isEmpty() ? QStringLiteral("\n") : m_options.lineToken;
  m_file.m_lineToken = EncodeInFile(line, encoding);
  m_file.m_fieldToken = EncodeInFile(m_options.fieldToken, encoding);
  if (m_file.m_lineToken.empty()) m_file.m_lineToken = EncodeInFile(QStringLiteral("\n"), encoding);
  const std::size_t unit = UnitBytes(encoding);
  m_line = TokenSearch(m_file.m_lineToken, unit, origin);
  m_field = TokenSearch(m_file.m_fieldToken, unit, origin);
}

bool DataIndexer::run(const ReadFunction& read, qint64 size, DataError* error) {
  const std::size_t capacity = static_cast<std::size_t>(size);
  // A file used in place has its bytes there already; read() only counts them.
  if (!m_file.m_bytes.isFileMapping() && !m_file.m_bytes.allocate(capacity)) {
    return fail(error, DataErrorKind::OutOfMemory, DetailText(DetailId::NotEnoughMemoryToRead, {size}));
  }
  m_base = m_file.m_bytes.data();
  char* const base = m_base;
  const std::size_t chunk = static_cast<std::size_t>(std::max<qint64>(1, m_options.readChunkBytes));
  std::size_t got = 0;
  std::size_t end = capacity;  // of this thread's part, once the file is divided
  bool bomChecked = false;
  // BOM-less files need UTF-8 settled before non-ASCII tokens can be encoded.
  const bool asciiTokens = IsAscii(m_options.fieldToken) && IsAscii(m_options.lineToken);

  while (true) {
    const std::size_t want = std::min(chunk, end - got);
    long long n = 0;
    if (want > 0) {
      n = read(base + got, want);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(error, DataErrorKind::Unreadable,
                    DetailText(DetailId::CannotBeRead, {QString::fromLocal8Bit(std::strerror(errno))}));
      }
      got += static_cast<std::size_t>(n);
    }
    // A file that shrank while read ends where read() says; one that grew is
    // taken as it was when opened.
    const bool final = want == 0 || n == 0 || got == end;

    if (!bomChecked && (got >= 3 || final)) {
      bomChecked = true;
      const DataEncoding bom = DetectBom(base, got, &m_file.m_dataBegin);
      m_validated = m_searchFrom = m_recordBegin = base + m_file.m_dataBegin;
      if (m_file.m_dataBegin > 0) {
        settleEncoding(bom);
      } else if (asciiTokens) {
        settleEncoding(DataEncoding::Utf8);  // ASCII tokens read the same in CP949
      } else {
        m_scanDeferred = true;
      }
    }
    if (bomChecked) {
      if (m_file.m_dataBegin == 0 && m_utf8.valid()) {
        const char* validateEnd = base + got;
        if (final) validateEnd -= IncompleteUtf8TailLength(m_validated, validateEnd);
        m_validated = m_utf8.feed(m_validated, validateEnd, final);
        // Until the end, what has been seen decides how fields decode.
        if (!m_utf8.valid()) m_file.m_encoding = DataEncoding::Cp949;
      }
      if (!m_scanDeferred) scan(base + got, final);
    }
    if (m_tooManyRecords) {
      stopSecondPart();
      return failTooManyRecords(error);
    }
    if (!final && !m_divisionTried && m_haveHeader) {
      m_divisionTried = true;
      expectRecords(got, capacity);
      end = startSecondPart(got, end);
    }

    const qint64 done = qint64(got) + (m_secondPart ? m_secondPart->done.load() : 0);
    if (m_options.progress && !m_options.progress(done, size)) {
      stopSecondPart();
      return fail(error, DataErrorKind::Cancelled, DetailText(DetailId::ReadingCancelled));
    }
    // Bytes used in place that a writer took away read as zeros: no use
    // indexing the rest of them.
    if (!m_file.m_bytes.intact()) {
      stopSecondPart();
      return failChanged(error);
    }
    if (final) break;
  }
  if (m_secondPart) {
    if (!joinSecondPart(error)) return false;
    got = capacity;
  }

  m_file.m_dataEnd = got;
  if (m_file.m_dataBegin == 0 && !m_utf8.valid()) {
    m_file.m_encoding = DataEncoding::Cp949;
  }
  if (m_scanDeferred) {
    settleEncoding(m_file.m_encoding);
    scan(base + got, true);
  } else if (m_decodedAsUtf8 && m_file.m_encoding == DataEncoding::Cp949) {
    // Valid UTF-8 for a while, CP949 after all: the header and the visits
    // were decoded wrongly. Index again (the offsets stay the same: ASCII
    // tokens read alike in both).
    rescan(base + got);
  }
  if (m_tooManyRecords) return failTooManyRecords(error);
  if (!m_haveHeader) {
    return fail(error, DataErrorKind::Empty,
                got == 0 ? DetailText(DetailId::FileEmpty) : DetailText(DetailId::NoRecords));
  }
  if (!m_file.m_bytes.intact()) return failChanged(error);
  if (m_options.visitor != nullptr) m_options.visitor->end(m_file.m_recordCount);
  return true;
}

void DataIndexer::rescan(const char* end) {
  m_file.m_offsets = RecordOffsets();
  m_file.m_columns.clear();
  m_file.m_recordCount = 0;
  m_haveHeader = false;
  m_wanted.clear();
  m_wantedFields = 0;
  m_searchFrom = m_recordBegin = m_base + m_file.m_dataBegin;
  scan(end, true);
}

void DataIndexer::scan(const char* availableEnd, bool final) {
  const std::size_t tokenSize = m_line.size();
  while (true) {
    const char* hit = m_line.find(m_searchFrom, availableEnd);
    if (hit == nullptr) break;
    emitRecord(m_recordBegin, hit);
    m_recordBegin = m_searchFrom = hit + tokenSize;
  }
  if (final) {
    emitRecord(m_recordBegin, availableEnd);  // no separator after the last record
    m_recordBegin = m_searchFrom = availableEnd;
    return;
  }
  // A token cut by the end of this chunk starts in its last size - 1 bytes.
  const std::ptrdiff_t keep = static_cast<std::ptrdiff_t>(tokenSize) - 1;
  if (availableEnd - m_searchFrom > keep) m_searchFrom = availableEnd - keep;
}

void DataIndexer::emitRecord(const char* begin, const char* end) {
  const DataEncoding encoding = m_file.m_encoding;
  const std::size_t unit = UnitBytes(encoding);
  const char* origin = m_base + m_file.m_dataBegin;
  while (end - begin >= static_cast<std::ptrdiff_t>(unit) && IsLineBreakUnit(begin, encoding)) {
    begin += unit;
  }
  // An odd byte at the end of a UTF-16 file is data (it reads as U+FFFD).
  if ((end - origin) % static_cast<std::ptrdiff_t>(unit) == 0) {
    while (end - begin >= static_cast<std::ptrdiff_t>(unit) && IsLineBreakUnit(end - unit, encoding)) {
      end -= unit;
    }
  }
  if (begin == end) return;  // empty records do not count
  if (encoding == DataEncoding::Utf8 && m_file.m_dataBegin == 0) m_decodedAsUtf8 = true;
  if (!m_haveHeader) {
    takeHeader(begin, end);
    return;
  }
  if (m_file.m_recordCount >= m_options.maxRecords) {
    m_tooManyRecords = true;
    return;
  }
  pushOffset(static_cast<std::size_t>(begin - m_base));
  if (m_wantedFields > 0) visitRecord(begin, end);
  ++m_file.m_recordCount;
}

void DataIndexer::takeHeader(const char* begin, const char* end) {
  m_haveHeader = true;
  QStringList& columns = m_file.m_columns;
  const char* fieldBegin = begin;
  while (columns.size() < kMaxColumns) {
    const char* hit = m_field.empty() ? nullptr : m_field.find(fieldBegin, end);
    const char* fieldEnd = hit != nullptr ? hit : end;
    std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(fieldEnd - fieldBegin), kMaxColumnNameBytes);
    bytes -= bytes % UnitBytes(m_file.m_encoding);
    QString name = DecodeField(fieldBegin, bytes, m_file.m_encoding).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Column%1").arg(columns.size() + 1);
    columns.append(name);
    if (hit == nullptr) break;
    fieldBegin = hit + m_field.size();
  }
  if (m_options.visitor != nullptr) {
    m_wanted = m_options.visitor->begin(columns);
    int maxWanted = -1;
    for (int column : m_wanted) {
      if (column >= 0 && column < kMaxColumns) maxWanted = std::max(maxWanted, column);
    }
    m_wantedFields = m_wanted.empty() ? 0 : maxWanted + 1;
    if (!m_wanted.empty() && m_wantedFields == 0) m_wantedFields = 1;  // only unknown columns
    m_fieldBounds.assign(static_cast<std::size_t>(m_wantedFields) * 2, 0);
    m_visitBounds.assign(m_wanted.size() * 2, 0);
  }
}

void DataIndexer::visitRecord(const char* begin, const char* end) {
  const char* base = m_base;
  // Locate the first m_wantedFields fields; the ones a short record lacks stay empty.
  int located = 0;
  const char* fieldBegin = begin;
  while (located < m_wantedFields) {
    const char* hit = m_field.empty() ? nullptr : m_field.find(fieldBegin, end);
    const char* fieldEnd = hit != nullptr ? hit : end;
    m_fieldBounds[2 * located] = static_cast<std::size_t>(fieldBegin - base);
    m_fieldBounds[2 * located + 1] = static_cast<std::size_t>(fieldEnd - base);
    ++located;
    if (hit == nullptr) break;
    fieldBegin = hit + m_field.size();
  }
  for (std::size_t k = 0; k < m_wanted.size(); ++k) {
    const int column = m_wanted[k];
    if (column >= 0 && column < located) {
      m_visitBounds[2 * k] = m_fieldBounds[2 * column];
      m_visitBounds[2 * k + 1] = m_fieldBounds[2 * column + 1];
    } else {
      m_visitBounds[2 * k] = m_visitBounds[2 * k + 1] = 0;
    }
  }
  VisitedRecord record;
  record.m_index = m_file.m_recordCount;
  record.m_fieldCount = m_wanted.size();
  record.m_base = base;
  record.m_bounds = m_visitBounds.data();
  record.m_encoding = m_file.m_encoding;
  m_options.visitor->visit(record);
}

void DataIndexer::pushOffset(std::size_t offset) { m_file.m_offsets.push(offset); }

// The records of the first `got` bytes, scaled to the whole file with a
// little room to spare; nothing when too few records came to judge by.
void DataIndexer::expectRecords(std::size_t got, std::size_t capacity) {
  constexpr qint64 kFewestToJudgeBy = 64;
  if (m_options.visitor == nullptr || m_file.m_recordCount < kFewestToJudgeBy || got == 0) return;
  const double perByte = double(m_file.m_recordCount) / double(got);
  m_options.visitor->expectRecords(static_cast<qint64>(perByte * double(capacity) * 1.05) + kFewestToJudgeBy);
}

// ---- the second part

std::size_t DataIndexer::startSecondPart(std::size_t got, std::size_t end) {
  if (!m_file.m_bytes.isFileMapping() || m_scanDeferred || !m_utf8.valid() ||
      qint64(end - got) < m_options.divideFromBytes || std::thread::hardware_concurrency() < 2)
    return end;
  const char* division = divisionPoint(m_base + got + (end - got) / 2, m_base + end);
  if (division == nullptr) return end;
  std::unique_ptr<RecordVisitor> visitor;
  if (m_options.visitor != nullptr) {
    visitor = m_options.visitor->fork();
    if (!visitor) return end;
  }
  auto part = std::make_unique<SecondPart>();
  part->file.reset(new DataFile());
  part->file->m_path = m_file.m_path;
  part->file->m_encoding = m_file.m_encoding;
  part->file->m_dataBegin = m_file.m_dataBegin;
  part->options = m_options;
  part->options.progress = {};
  part->bytes = &m_file.m_bytes;
  part->visitor = std::move(visitor);
  part->options.visitor = part->visitor.get();
  part->indexer = std::make_unique<DataIndexer>(*part->file, part->options);
  // The second part's records, judged by the first part's so far.
  if (part->visitor && m_file.m_recordCount > 0 && got > 0)
    part->visitor->expectRecords(static_cast<qint64>(double(m_file.m_recordCount) / double(got) *
                                                     double(m_base + end - (division + m_line.size())) * 1.05));
  DataIndexer& indexer = *part->indexer;
  indexer.m_base = m_base;
  indexer.m_line = m_line;
  indexer.m_field = m_field;
  indexer.m_haveHeader = true;
  indexer.m_wanted = m_wanted;
  indexer.m_wantedFields = m_wantedFields;
  indexer.m_fieldBounds = m_fieldBounds;
  indexer.m_visitBounds = m_visitBounds;
  const char* partBegin = division + m_line.size();
  const char* partEnd = m_base + end;
  SecondPart* raw = part.get();
  part->thread = std::thread([raw, partBegin, partEnd] {
    try {
      raw->indexer->indexPart(partBegin, partEnd, *raw);
    } catch (const std::bad_alloc&) {
      raw->outOfMemory = true;
    }
  });
  m_secondPart = std::move(part);
  return static_cast<std::size_t>(partBegin - m_base);
}

// A line token at or after `from` that the one pass from the start would
// find too: none may start within its length before it (overlapping tokens
// are matched left to right), so the records on either side are the same.
const char* DataIndexer::divisionPoint(const char* from, const char* end) const {
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(m_line.size());
  while (true) {
    const char* hit = m_line.find(from, end);
    if (hit == nullptr) return nullptr;
    if (m_line.find(hit - size + 1, hit + size - 1) == nullptr) return hit;
    from = hit + size;
  }
}

void DataIndexer::indexPart(const char* begin, const char* end, SecondPart& part) {
  m_validated = m_searchFrom = m_recordBegin = begin;
  const bool validate = m_file.m_dataBegin == 0;  // no BOM: UTF-8 until shown otherwise
  for (const char* from = begin;;) {
    const char* next = end - from > std::ptrdiff_t(kPartStepBytes) ? from + kPartStepBytes : end;
    const bool final = next == end;
    if (validate) {
      const char* validateEnd = final ? next - IncompleteUtf8TailLength(m_validated, next) : next;
      m_validated = m_utf8.feed(m_validated, validateEnd, final);
      if (!m_utf8.valid()) return;  // CP949 after all: the whole file is indexed again
    }
    scan(next, final);
    part.done.store(next - begin);
    if (final || m_tooManyRecords || part.cancel.load() || !part.bytes->intact()) return;
    from = next;
  }
}

bool DataIndexer::joinSecondPart(DataError* error) {
  std::unique_ptr<SecondPart> part = std::move(m_secondPart);
  part->thread.join();
  if (!m_file.m_bytes.intact()) return failChanged(error);
  const DataIndexer& indexer = *part->indexer;
  const DataFile& file = *part->file;
  if (part->outOfMemory) return fail(error, DataErrorKind::OutOfMemory, DetailText(DetailId::NotEnoughMemoryToIndex));
  if (indexer.m_tooManyRecords || file.m_recordCount > m_options.maxRecords - m_file.m_recordCount)
    return failTooManyRecords(error);
  // Either part not UTF-8: the whole file is indexed again as CP949.
  if (!indexer.m_utf8.valid()) m_file.m_encoding = DataEncoding::Cp949;
  if (m_file.m_encoding == DataEncoding::Cp949) return true;
  for (qint64 i = 0; i < file.m_recordCount; ++i) m_file.m_offsets.push(file.m_offsets.at(static_cast<std::size_t>(i)));
  m_file.m_recordCount += file.m_recordCount;
  m_decodedAsUtf8 = m_decodedAsUtf8 || indexer.m_decodedAsUtf8;
  if (m_options.visitor != nullptr) m_options.visitor->join(*part->visitor);
  return true;
}

void DataIndexer::stopSecondPart() {
  if (!m_secondPart) return;
  m_secondPart->cancel.store(true);
  m_secondPart->thread.join();
  m_secondPart.reset();
}

}  // namespace control
