/*
 * Converts between a file's bytes and text for single fields, according to its DataEncoding.
 * DetectBom looks only at the leading bytes, reports the BOM's length and falls back to Utf8.
 * EncodeInFile gives tokens in the file's byte form. DecodeField and FieldToAscii read a field's
 * byte range, and WholeCharacterPrefix trims it to a byte limit. UTF-16 is handled one 16-bit unit
 * at a time, and CP949 goes through the codec.
 */
#include "control/data/field_text.h"
#include "control/data/utf8_validation.h"

#include "control/data/cp949_codec.h"

#include <QtEndian>

namespace control {

QString DataEncodingName(DataEncoding encoding) {
  switch (encoding) {
    case DataEncoding::Utf8Bom: return QStringLiteral("UTF-8 (BOM)");
    case DataEncoding::Utf16LeBom: return QStringLiteral("UTF-16 LE");
    case DataEncoding::Utf16BeBom: return QStringLiteral("UTF-16 BE");
    case DataEncoding::Utf8: return QStringLiteral("UTF-8");
    case DataEncoding::Cp949: return QStringLiteral("CP949");
  }
  return QString();
}

DataEncoding DetectBom(const char* bytes, std::size_t size, std::size_t* bomBytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  // Each test needs its full length in `size`, so a 1-byte file or a 2-byte EF BB comes back as
  // Utf8 with *bomBytes 0.
  if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    *bomBytes = 3;
    return DataEncoding::Utf8Bom;
  }
  if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    *bomBytes = 2;
    return DataEncoding::Utf16LeBom;
  }
  if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    *bomBytes = 2;
    return DataEncoding::Utf16BeBom;
  }
  *bomBytes = 0;
  return DataEncoding::Utf8;
}

std::string EncodeInFile(const QString& text, DataEncoding encoding) {
  switch (encoding) {
    case DataEncoding::Utf8Bom:
    case DataEncoding::Utf8: {
      const QByteArray utf8 = text.toUtf8();
      return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    case DataEncoding::Utf16LeBom:
    case DataEncoding::Utf16BeBom: {
      std::string bytes;
      bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
      const bool little = encoding == DataEncoding::Utf16LeBom;
      // Each QChar is one 16-bit unit, and surrogates pass through as two units, so the result is
      // always 2 × text.size() bytes: "\n" gives 0A 00 for LE and 00 0A for BE.
      for (QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        const char hi = static_cast<char>(c.unicode() >> 8);
        bytes.push_back(little ? lo : hi);
        bytes.push_back(little ? hi : lo);
      }
      return bytes;
    }
    case DataEncoding::Cp949:
      return EncodeCp949(text);
  }
  return {};
}

bool IsLineBreakUnit(const char* p, DataEncoding encoding) {
  switch (encoding) {
    // Only ASCII CR and LF count, so a unit whose high byte is non-zero is never a break even if
    // its low byte is 0x0A.
    case DataEncoding::Utf16LeBom: return p[1] == 0 && (p[0] == '\r' || p[0] == '\n');
    case DataEncoding::Utf16BeBom: return p[0] == 0 && (p[1] == '\r' || p[1] == '\n');
    default: return p[0] == '\r' || p[0] == '\n';
  }
}

QString DecodeField(const char* p, std::size_t size, DataEncoding encoding) {
  switch (encoding) {
    case DataEncoding::Utf8Bom:
    case DataEncoding::Utf8:
      return QString::fromUtf8(p, qsizetype(size));
    case DataEncoding::Utf16LeBom:
    case DataEncoding::Utf16BeBom: {
      const std::size_t units = size / 2;
      // One extra character holds an odd trailing byte: 5 bytes give 2 decoded units plus U+FFFD,
      // 3 characters in all.
      QString text(qsizetype(units + size % 2), Qt::Uninitialized);
      const bool little = encoding == DataEncoding::Utf16LeBom;
      for (std::size_t k = 0; k < units; ++k) {
        const quint16 u = little ? qFromLittleEndian<quint16>(p + 2 * k)
                                 : qFromBigEndian<quint16>(p + 2 * k);
        text[qsizetype(k)] = QChar(u);
      }
      if (size % 2) text[qsizetype(units)] = QChar::ReplacementCharacter;  // odd last byte
      return text;
    }
    case DataEncoding::Cp949:
      return DecodeCp949(p, size);
  }
  return QString();
}

int FieldToAscii(const char* p, std::size_t size, DataEncoding encoding, char* buffer,
                 int capacity) {
  const std::size_t unit = UnitBytes(encoding);
  const std::size_t units = size / unit;
  // An odd-length UTF-16 field, or one with more units than `capacity`, is rejected before
  // anything is copied. The buffer gets exactly `units` bytes and no terminating zero.
  if (size % unit != 0 || units > static_cast<std::size_t>(capacity)) return -1;
  for (std::size_t k = 0; k < units; ++k) {
    unsigned char c;
    if (unit == 1) {
      c = static_cast<unsigned char>(p[k]);
    } else {
      const char* u = p + 2 * k;
      // A non-zero high byte means the unit is beyond ASCII.
      const char hi = encoding == DataEncoding::Utf16LeBom ? u[1] : u[0];
      if (hi != 0) return -1;
      c = static_cast<unsigned char>(encoding == DataEncoding::Utf16LeBom ? u[0] : u[1]);
    }
    if (c >= 0x80) return -1;
    buffer[k] = static_cast<char>(c);
  }
  return static_cast<int>(units);
}

std::size_t WholeCharacterPrefix(const char* p, std::size_t size, std::size_t maxBytes, DataEncoding encoding) {
  // When the field fits, nothing is cut, so the result never exceeds `size`.
  if (size <= maxBytes) return size;
  std::size_t cut = maxBytes;
  switch (encoding) {
    case DataEncoding::Utf16LeBom:
    // maxBytes 7 cuts UTF-16 to 6 bytes, three whole units.
    case DataEncoding::Utf16BeBom: cut -= cut % 2; break;
    case DataEncoding::Utf8Bom:
    case DataEncoding::Utf8: cut -= IncompleteUtf8TailLength(p, p + cut); break;
    case DataEncoding::Cp949: {
      // Lead bytes pair with the next byte: walk to the last whole character.
      std::size_t at = 0;
      while (at < cut) {
        // Any byte of 0x81 or above takes two bytes. For 41 B0 A1 with maxBytes 2, 41 fits, B0 A1
        // would reach 3, and the cut is 1.
        const std::size_t step = static_cast<unsigned char>(p[at]) >= 0x81 ? 2 : 1;
        if (at + step > cut) break;
        at += step;
      }
      cut = at;
      break;
    }
  }
  return cut;
}

}  // namespace control
