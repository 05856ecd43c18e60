#pragma once
// Opening a data file written into a temporary directory and reading back
// all of it, for the data reader's tests.

#include "control/data/data_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace control::testing {

inline QString PathOf(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

inline DataFileOptions NvOptions(qint64 chunk = qint64(4) << 20) {
  DataFileOptions options;
  options.fieldToken = QStringLiteral("^NVFIELD^");
  options.lineToken = QStringLiteral("^NVLINE^");
  options.readChunkBytes = chunk;
  return options;
}

// About 6 MB of 150,000 records "record-<i>", "<7i>": above the size from
// which files are used in place, below the one from which the pass divides.
inline std::string LargeData() {
  std::string bytes = "Name^NVFIELD^Value^NVLINE^";
  for (int i = 0; i < 150000; ++i)
    bytes += "record-" + std::to_string(i) + "^NVFIELD^" + std::to_string(i * 7) + "^NVLINE^";
  return bytes;
}

// Whether the folder's file system grants this process a read lease, asked
// of a scratch file of our own, not of the reader: a reader that stopped
// taking leases must fail the tests that need one, not skip them.
inline bool LeasesGranted(const testsupport::TempDir& dir) {
  const auto probe = dir.WriteFile("lease-probe", "x");
  const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
  const bool granted = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
  if (granted) ::fcntl(fd, F_SETLEASE, F_UNLCK);
  if (fd >= 0) ::close(fd);
  std::filesystem::remove(probe);
  return granted;
}

// Every record as readRecord gives it.
inline std::vector<QStringList> AllRecords(const DataFile& file) {
  std::vector<QStringList> records;
  QStringList fields;
  for (qint64 i = 0; i < file.recordCount(); ++i) {
    file.readRecord(i, fields);
    records.push_back(fields);
  }
  return records;
}

inline QStringList L(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list.append(QString::fromUtf8(item));
  return list;
}

}  // namespace control::testing
