#pragma once
// The single pass that fills a DataFile: read() the file chunk by chunk into
// its buffer, validate UTF-8 as the bytes arrive, find record boundaries in
// each new chunk, note every record's start and hand each record to the
// visitor. Separate from DataFile so that the reader's public face stays small.

#include "control/data/data_file.h"
#include "control/data/token_search.h"
#include "control/data/utf8_validation.h"

#include <functional>
#include <vector>

namespace control {

class DataIndexer {
 public:
  DataIndexer(DataFile& file, const DataFileOptions& options);
  // Like read(2): fills up to `want` bytes at `into`; 0 at the end, -1 with
  // errno set on failure.
  using ReadFunction = std::function<long long(char* into, std::size_t want)>;

  // Reads `size` bytes (or fewer, if the source ends early) through `read`.
  // False with *error filled on failure.
  bool run(const ReadFunction& read, qint64 size, DataError* error);

 private:
  bool fail(DataError* error, DataErrorKind kind, const DetailText& problem);
  bool failTooManyRecords(DataError* error);
  void settleEncoding(DataEncoding encoding);
  void scan(const char* availableEnd, bool final);
  void rescan(const char* end);
  void emitRecord(const char* begin, const char* end);
  void takeHeader(const char* begin, const char* end);
  void visitRecord(const char* begin, const char* end);
  void pushOffset(std::size_t offset);

  DataFile& m_file;
  const DataFileOptions& m_options;
  TokenSearch m_line;
  TokenSearch m_field;
  Utf8Validation m_utf8;
  const char* m_validated = nullptr;  // UTF-8 checked up to here
  const char* m_searchFrom = nullptr;
  const char* m_recordBegin = nullptr;
  bool m_scanDeferred = false;  // tokens depend on UTF-8 vs CP949: scan at the end
  bool m_haveHeader = false;
  bool m_tooManyRecords = false;
  bool m_decodedAsUtf8 = false;  // a BOM-less record was taken as UTF-8 before the end
  std::vector<int> m_wanted;
  int m_wantedFields = 0;  // fields to locate per record: max(m_wanted) + 1
  std::vector<std::size_t> m_fieldBounds;  // begin/end of located fields
  std::vector<std::size_t> m_visitBounds;  // begin/end per wanted column
};

}  // namespace control
