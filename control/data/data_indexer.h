#pragma once
// The single pass that fills a DataFile: read() the file chunk by chunk into
// its buffer, validate UTF-8 as the bytes arrive, find record boundaries in
// each new chunk, note every record's start and hand each record to the
// visitor. Separate from DataFile so that the reader's public face stays small.
//
// A large file whose bytes are all there at once (used in place) is divided
// at a record boundary: a second thread indexes the second part with a
// fork of the visitor while this one reads the first, and the two are
// joined in file order. Both cores then share the pass.

#include "control/data/data_file.h"
#include "control/data/token_search.h"
#include "control/data/utf8_validation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace control {

class DataIndexer {
 public:
  DataIndexer(DataFile& file, const DataFileOptions& options);
  ~DataIndexer();
  DataIndexer(const DataIndexer&) = delete;
  DataIndexer& operator=(const DataIndexer&) = delete;
  // Like read(2): fills up to `want` bytes at `into`; 0 at the end, -1 with
  // errno set on failure.
  using ReadFunction = std::function<long long(char* into, std::size_t want)>;

  // Reads `size` bytes (or fewer, if the source ends early) through `read`.
  // False with *error filled on failure.
  bool run(const ReadFunction& read, qint64 size, DataError* error);

 private:
  bool fail(DataError* error, DataErrorKind kind, const DetailText& problem);
  bool failTooManyRecords(DataError* error);
  bool failChanged(DataError* error);
  void settleEncoding(DataEncoding encoding);
  void scan(const char* availableEnd, bool final);
  void rescan(const char* end);
  void emitRecord(const char* begin, const char* end);
  void takeHeader(const char* begin, const char* end);
  void visitRecord(const char* begin, const char* end);
  void pushOffset(std::size_t offset);

  void expectRecords(std::size_t got, std::size_t capacity);
  // The second part, indexed on its own thread into a file of its own.
  struct SecondPart;
  // Divides [got, end) when worth it and starts the second part's thread;
  // returns the end of this thread's part.
  std::size_t startSecondPart(std::size_t got, std::size_t end);
  const char* divisionPoint(const char* from, const char* end) const;
  bool joinSecondPart(DataError* error);
  void stopSecondPart();
  void indexPart(const char* begin, const char* end, SecondPart& part);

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
  char* m_base = nullptr;                   // the file's bytes
  std::unique_ptr<SecondPart> m_secondPart;
  bool m_divisionTried = false;
};

}  // namespace control
