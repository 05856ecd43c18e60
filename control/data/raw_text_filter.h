#pragma once
// Rules records out of a text search by their bytes, before anything is
// decoded: the text, encoded as the data file is, must appear in a record's
// bytes for any of its decoded fields to hold it. Case is ignored by folding
// ASCII letters byte by byte, which is exact for ASCII letters in every
// encoding the data files use (a CP949 trail byte or a UTF-16 unit may match
// by chance: that only lets a record through to be decoded). Where bytes
// cannot decide (a letter with case outside ASCII, a text the file's
// encoding cannot hold), usable() is false and every record must be decoded.

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/data/data_file.h"

namespace control {

class RawTextFilter {
 public:
  RawTextFilter(const QString& text, Qt::CaseSensitivity cs, DataEncoding encoding);
  ~RawTextFilter();
  RawTextFilter(const RawTextFilter&) = delete;
  RawTextFilter& operator=(const RawTextFilter&) = delete;

  bool usable() const { return m_usable; }
  // False only when no field of a record with these bytes can hold the text.
  bool mayContain(const char* bytes, std::size_t size) const;

  // mayContain() for every record of `file` at once, in one pass over its
  // bytes on two threads: bit r of `records` (one bit per record number) is
  // set for each record that may hold the text. Stops early, leaving the
  // bits unfinished, when `stop` turns true. Needs usable().
  void markRecords(const DataFile& file, std::vector<std::uint64_t>& records, const std::atomic<bool>* stop) const;

 private:
  // The first place in [from, end) where the folded text starts, or null.
  const char* findFolded(const char* from, const char* end) const;
  void markRange(const DataFile& file, qint64 first, qint64 end, std::uint64_t* bits,
                 const std::atomic<bool>* stop) const;

  bool m_usable = false;
  bool m_fold = false;
  std::string m_pattern;  // folded when m_fold
  // Characters outside ASCII whose case folds onto a letter of the text
  // (KELVIN SIGN onto k, LONG S onto s): a record holding one may match.
  std::vector<std::string> m_foldsOnto;
  std::array<unsigned char, 256> m_lower{};  // the folding: ASCII letters to lower case, or none
};

}  // namespace control
