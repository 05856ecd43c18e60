// The data-file reader with both tokens: the input's first line is the
// field token, its second the line token (each may be empty), the rest is
// the file in any encoding. The bytes are read twice, from memory and from
// a file in tiny chunks, and both must agree; every field is then read back.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "control/data/data_file.h"
#include "support/scratch_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Reads every field it can, as the report index does, including one column
// number past the header's end.
class ReadEverything final : public control::RecordVisitor {
 public:
  std::vector<int> begin(const QStringList& columns) override {
    m_visits = 0;
    std::vector<int> wanted;
    for (int c = 0; c < std::min<int>(static_cast<int>(columns.size()), 6); ++c) wanted.push_back(c);
    wanted.push_back(static_cast<int>(columns.size()));
    return wanted;
  }
  void visit(const control::VisitedRecord& record) override {
    Require(record.index() == m_visits);
    ++m_visits;
    for (int k = 0; k < record.size(); ++k) {
      qint64 i = 0;
      double d = 0;
      (void)record.isEmpty(k);
      (void)record.text(k);
      (void)record.toInt64(k, &i);
      (void)record.toDouble(k, &d);
      (void)record.toDateTimeKey(k, &i);
    }
  }
  void end(qint64 recordCount) override { Require(recordCount == m_visits); }

 private:
  qint64 m_visits = 0;
};

QByteArray TakeLine(const uint8_t*& data, std::size_t& size) {
  const uint8_t* end = std::find(data, data + size, '\n');
  QByteArray line(reinterpret_cast<const char*>(data), end - data);
  const std::size_t used = std::min<std::size_t>(size, (end - data) + 1);
  data += used;
  size -= used;
  return line;
}

void ReadBack(const control::DataFile& file) {
  QStringList fields;
  const qint64 n = file.recordCount();
  for (qint64 i : {qint64(0), qint64(1), n / 2, n - 2, n - 1}) {
    if (i < 0 || i >= n) continue;
    file.readRecord(i, fields);
    Require(fields.size() == file.columnCount());
    file.readRawFields(i, fields);
    (void)file.field(i, 0);
    (void)file.field(i, file.columnCount());  // past the last column: empty
  }
  if (file.columnCount() > 0) Require(file.columnIndex(file.columns().front()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  control::DataFileOptions options;
  options.fieldToken = QString::fromUtf8(TakeLine(data, size));
  options.lineToken = QString::fromUtf8(TakeLine(data, size));

  ReadEverything fromMemoryVisitor;
  options.visitor = &fromMemoryVisitor;
  control::DataError memoryError;
  const std::unique_ptr<control::DataFile> fromMemory = control::DataFile::openBytes(
      QStringLiteral("fuzz.txt"), reinterpret_cast<const char*>(data), size, options, &memoryError);
  Require((fromMemory != nullptr) == memoryError.ok());
  if (!fromMemory) Require(!memoryError.message.isEmpty());

  const std::string path = fuzzsupport::WriteScratchFile("data.txt", data, size);
  ReadEverything fromFileVisitor;
  options.visitor = &fromFileVisitor;
  options.readChunkBytes = 7;
  control::DataError fileError;
  const std::unique_ptr<control::DataFile> fromFile =
      control::DataFile::open(QString::fromStdString(path), options, &fileError);
  Require(fileError.kind == memoryError.kind);

  if (fromMemory && fromFile) {
    Require(fromMemory->encoding() == fromFile->encoding());
    Require(fromMemory->columns() == fromFile->columns());
    Require(fromMemory->recordCount() == fromFile->recordCount());
    ReadBack(*fromMemory);
  }
  return 0;
}
