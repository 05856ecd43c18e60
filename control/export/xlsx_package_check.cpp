/*
 * Reads a finished XLSX package back. ReadDirectory parses the ZIP central directory, ZIP64 fields
 * included. Inflate streams an entry's bytes while checking their CRC-32 and length against that
 * directory, and SheetReader sums the rows inside a sheet's XML as they arrive. IncompleteXlsxPart
 * first requires the three fixed parts and a sheet for each digest, then checks sheets against
 * their digests and other parts for well-formed XML, returning the first part that fails.
 */
#include "control/export/xlsx_package_check.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace control {

// zlib's crc32 takes a uInt length, so a larger buffer goes in chunks of at most that maximum,
// with the value carried across chunks.
quint32 Crc32(quint32 crc, const char* data, qsizetype size) {
  while (size > 0) {
    const uInt chunk = uInt(std::min<qsizetype>(size, std::numeric_limits<uInt>::max()));
    crc = quint32(::crc32(crc, reinterpret_cast<const Bytef*>(data), chunk));
    data += chunk;
    size -= chunk;
  }
  return crc;
}

namespace {

// Little-endian, as ZIP stores integers; keeping the reads in bounds is the caller's job.
quint16 U16(const char* p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
quint32 U32(const char* p) { return quint32(U16(p)) | quint32(U16(p + 2)) << 16; }
quint64 U64(const char* p) { return quint64(U32(p)) | quint64(U32(p + 4)) << 32; }

struct Entry {
  QString name;
  int method = 0;
  quint32 crc = 0;
  quint64 packed = 0;
  quint64 size = 0;
  quint64 localHeader = 0;
};

// The central directory's entries, ZIP64 included; nullopt when it cannot be read.
std::optional<QList<Entry>> ReadDirectory(QFile& file) {
  const qint64 fileSize = file.size();
  // The end record is 22 bytes and may be followed by a comment of up to 65535 bytes, so it lies
  // in this tail, which is scanned from the end backwards.
  const qint64 tailSize = std::min<qint64>(fileSize, 22 + 65535);
  if (tailSize < 22 || !file.seek(fileSize - tailSize)) return std::nullopt;
  const QByteArray tail = file.read(tailSize);
  qsizetype end = -1;
  for (qsizetype at = tail.size() - 22; at >= 0 && end < 0; --at)
    if (U32(tail.constData() + at) == 0x06054b50) end = at;
  if (end < 0) return std::nullopt;
  const char* eocd = tail.constData() + end;
  quint64 count = U16(eocd + 10), directorySize = U32(eocd + 12), directoryOffset = U32(eocd + 16);
  // A saturated field sends the reader to the ZIP64 end record, whose offset is 8 bytes into the
  // locator that sits 20 bytes before the end record.
  if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    if (end < 20 || U32(eocd - 20) != 0x07064b50 || !file.seek(qint64(U64(eocd - 20 + 8)))) return std::nullopt;
    const QByteArray zip64 = file.read(56);
    if (zip64.size() < 56 || U32(zip64.constData()) != 0x06064b50) return std::nullopt;
    count = U64(zip64.constData() + 32);
    directorySize = U64(zip64.constData() + 40);
    directoryOffset = U64(zip64.constData() + 48);
  }
  if (directorySize > 64u << 20 || !file.seek(qint64(directoryOffset))) return std::nullopt;
  const QByteArray directory = file.read(qint64(directorySize));
  if (quint64(directory.size()) != directorySize) return std::nullopt;
  QList<Entry> entries;
  qsizetype at = 0;
  for (quint64 i = 0; i < count; ++i) {
    // Each record is 46 fixed bytes followed by name, extra and comment; both the fixed and the
    // variable part are bounds-checked before reading.
    if (at + 46 > directory.size() || U32(directory.constData() + at) != 0x02014b50) return std::nullopt;
    const char* header = directory.constData() + at;
    const qsizetype nameSize = U16(header + 28), extraSize = U16(header + 30), commentSize = U16(header + 32);
    if (at + 46 + nameSize + extraSize + commentSize > directory.size()) return std::nullopt;
    Entry entry;
    entry.name = QString::fromUtf8(header + 46, nameSize);
    entry.method = U16(header + 10);
    entry.crc = U32(header + 16);
    entry.packed = U32(header + 20);
    entry.size = U32(header + 24);
    entry.localHeader = U32(header + 42);
    // ZIP64: the sizes and offset that did not fit are in an extra field, in this order.
    for (const char *extra = header + 46 + nameSize, *extraEnd = extra + extraSize; extra + 4 <= extraEnd;) {
      const quint16 id = U16(extra), length = U16(extra + 2);
      const char* value = extra + 4;
      if (id == 0x0001) {
        // Only the saturated fields are present, in size, packed, offset order: with only the
        // offset saturated, the first 8 bytes are the offset.
        for (quint64* field : {&entry.size, &entry.packed, &entry.localHeader}) {
          if (*field != 0xFFFFFFFF) continue;
          if (value + 8 > extra + 4 + length) return std::nullopt;
          *field = U64(value);
          value += 8;
        }
      }
      extra += 4 + length;
    }
    entries.append(entry);
    at += 46 + nameSize + extraSize + commentSize;
  }
  return entries;
}

// Feeds the entry's uncompressed bytes to `sink`; false when they are not
// all there or their CRC or length is not the directory's.
bool Inflate(QFile& file, const Entry& entry, const std::function<void(const char*, qsizetype)>& sink) {
  if (!file.seek(qint64(entry.localHeader))) return false;
  const QByteArray local = file.read(30);
  if (local.size() < 30 || U32(local.constData()) != 0x04034b50) return false;
  // The data begins after the local header's own name and extra field, whose lengths sit at 26 and
  // 28 of its 30 fixed bytes.
  if (!file.seek(qint64(entry.localHeader) + 30 + U16(local.constData() + 26) + U16(local.constData() + 28)))
    return false;
  if (entry.method != 0 && entry.method != Z_DEFLATED) return false;
  z_stream stream{};
  if (entry.method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  constexpr qint64 kChunk = 1 << 18;
  QByteArray in, out(kChunk, Qt::Uninitialized);
  quint64 left = entry.packed, produced = 0;
  quint32 crc = 0;
  const auto deliver = [&](const char* data, qsizetype size) {
    crc = Crc32(crc, data, size);
    produced += quint64(size);
    sink(data, size);
  };
  // A stored entry has ended once its bytes are copied; a deflated one only when zlib reports the
  // stream's end.
  bool ok = true, ended = entry.method == 0;
  while (ok && left > 0) {
    in = file.read(qint64(std::min<quint64>(left, kChunk)));
    if (in.isEmpty()) {
      ok = false;
      break;
    }
    left -= quint64(in.size());
    if (entry.method == 0) {
      deliver(in.constData(), in.size());
      continue;
    }
    stream.next_in = reinterpret_cast<Bytef*>(in.data());
    stream.avail_in = uInt(in.size());
    while (ok && stream.avail_in > 0 && !ended) {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = uInt(out.size());
      const int status = inflate(&stream, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) ok = false;
      deliver(out.constData(), out.size() - qsizetype(stream.avail_out));
      ended = status == Z_STREAM_END;
    }
  }
  // Once the packed bytes are read, Z_FINISH drains what zlib still holds; Z_BUF_ERROR is
  // tolerated, but a round that yields nothing without ending fails, so this loop stops.
  while (ok && !ended && entry.method == Z_DEFLATED) {  // output still held by the inflater
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) ok = false;
    const qsizetype got = out.size() - qsizetype(stream.avail_out);
    deliver(out.constData(), got);
    ended = status == Z_STREAM_END;
    if (!ended && got == 0) ok = false;
  }
  if (entry.method == Z_DEFLATED) inflateEnd(&stream);
  // A truncated or corrupt entry fails here even when it inflated without error: the stream must
  // have ended, and the CRC and length must match the directory.
  return ok && ended && crc == entry.crc && produced == entry.size;
}

// Follows a sheet's XML as it inflates: the part after <sheetData> and
// before </sheetData> is measured and summed, the ending must be the
// sheet's. The last bytes are held back until it is known where the rows end.
class SheetReader {
 public:
  // Input gathers in m_head until '<sheetData' and its closing '>' are seen; more than 1 MiB
  // without the tag marks the sheet broken, and a self-closing tag means no rows.
  void feed(const char* data, qsizetype size) {
    if (!m_inRows) {
      m_head.append(data, size);
      const qsizetype open = m_head.indexOf("<sheetData");
      if (open < 0) {
        if (m_head.size() > (1 << 20)) {
          m_broken = true;
          m_head.clear();
        }
        return;
      }
      const qsizetype close = m_head.indexOf('>', open);
      if (close < 0) return;
      m_inRows = true;
      m_empty = m_head[close - 1] == '/';
      m_tail = m_head.mid(close + 1);
      m_head.clear();
    } else {
      m_tail.append(data, size);
    }
    constexpr qsizetype kHeld = 1 << 16;
    // At least 64 KiB stays unsummed, so that '</sheetData>' and the ending are still in the tail
    // when input stops; past 128 KiB, all but the last 64 KiB is summed and dropped, so a 200 KiB
    // tail sums 136 KiB.
    if (!m_empty && m_tail.size() > 2 * kHeld) {
      const qsizetype release = m_tail.size() - kHeld;
      m_crc = Crc32(m_crc, m_tail.constData(), release);
      m_size += quint64(release);
      m_tail.remove(0, release);
    }
  }

  bool matches(const SheetDigest& digest) {
    // The digest covers the bytes before the last '</sheetData>': what was already summed plus the
    // tail up to that tag.
    if (m_broken || !m_inRows || !m_tail.trimmed().endsWith("</worksheet>")) return false;
    if (m_empty) return digest.size == 0;
    const qsizetype close = m_tail.lastIndexOf("</sheetData>");
    if (close < 0) return false;
    return m_size + quint64(close) == digest.size && Crc32(m_crc, m_tail.constData(), close) == digest.crc;
  }

 private:
  QByteArray m_head, m_tail;
  bool m_inRows = false, m_empty = false, m_broken = false;
  quint64 m_size = 0;
  quint32 m_crc = 0;
};

}  // namespace

// The package, or its directory, is named when it cannot be opened or read; sheet names count from
// 1, so sheets[0] is sheet1.xml.
QString IncompleteXlsxPart(const QString& path, const QList<SheetDigest>& sheets) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("the package");
  const std::optional<QList<Entry>> entries = ReadDirectory(file);
  if (!entries) return QStringLiteral("the package's directory");
  const auto sheetName = [](qsizetype i) { return QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1); };
  for (const QString& needed :
       {QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/styles.xml")}) {
    if (std::none_of(entries->begin(), entries->end(), [&](const Entry& e) { return e.name == needed; })) return needed;
  }
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    if (std::none_of(entries->begin(), entries->end(), [&](const Entry& e) { return e.name == sheetName(i); }))
      return sheetName(i);
  }
  // Entries are checked in directory order and the first failure is reported; any entry not named
  // for a digest is only inflated and parsed as XML, and fails outright above 16 MiB.
  for (const Entry& entry : *entries) {
    qsizetype sheet = -1;
    for (qsizetype i = 0; i < sheets.size() && sheet < 0; ++i)
      if (entry.name == sheetName(i)) sheet = i;
    if (sheet >= 0) {
      SheetReader reader;
      if (!Inflate(file, entry, [&](const char* d, qsizetype n) { reader.feed(d, n); }) ||
          !reader.matches(sheets[sheet]))
        return entry.name;
      continue;
    }
    // The other parts are small: each must be whole XML.
    if (entry.size > (16u << 20)) return entry.name;
    QByteArray xml;
    if (!Inflate(file, entry, [&](const char* d, qsizetype n) { xml.append(d, n); })) return entry.name;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError()) return entry.name;
  }
  return {};
}

}  // namespace control
