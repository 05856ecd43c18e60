#include "control/report/sort_words.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "control/data/field_text.h"

namespace report {
namespace {

// Collects the code bytes of a text from byte `skip` on until a word is full.
class WordWriter {
 public:
  WordWriter(bool fold, std::size_t skip) : m_fold(fold), m_skip(skip) {}

  // False once the word is full: the rest of the text cannot change it.
  bool put(char16_t unit) {
    if (m_fold) {
      // As CompareTextsForSort folds a character.
      if (unit < 128)
        unit = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit;
      else
        unit = static_cast<char16_t>(QChar::toCaseFolded(unit));
    }
    if (unit < 0x80) return putByte(static_cast<unsigned char>(unit + 1));
    return putByte(static_cast<unsigned char>(0x81 + (unit >> 14))) &&
           putByte(static_cast<unsigned char>(1 + ((unit >> 7) & 0x7F))) &&
           putByte(static_cast<unsigned char>(1 + (unit & 0x7F)));
  }
  // The bytes so far, then 0 bytes: the end of the text.
  std::uint64_t finished() const { return m_filled == 0 ? 0 : m_word << (8 * (8 - m_filled)); }

 private:
  bool putByte(unsigned char byte) {
    if (m_skip > 0) {
      --m_skip;
      return true;
    }
    m_word = (m_word << 8) | byte;
    return ++m_filled < 8;
  }
  bool m_fold;
  std::size_t m_skip;
  std::uint64_t m_word = 0;
  int m_filled = 0;
};

std::uint64_t TextWord(QStringView text, bool fold, std::size_t skip) {
  WordWriter writer(fold, skip);
  for (const QChar c : text)
    if (!writer.put(c.unicode())) break;
  return writer.finished();
}

// The characters of a field kept in the file, read in place where that is
// plain (ASCII, UTF-16, well-formed UTF-8 of the Basic Multilingual Plane);
// anything else is decoded as the data file decodes it.
std::uint64_t RawWord(const RawTextKeys& keys, quint32 record, bool fold, std::size_t skip) {
  const char* p = keys.buffer + keys.offset[record];
  const std::size_t size = keys.bytes[record];
  const auto* bytes = reinterpret_cast<const unsigned char*>(p);
  if (keys.encoding != control::DataEncoding::Utf16LeBom && keys.encoding != control::DataEncoding::Utf16BeBom &&
      skip <= size) {
    // Plain ASCII up to the word's end, by far the usual case: byte i is
    // code byte i, so the word is read where it lies.
    const std::size_t end = std::min(size, skip + 8);
    std::size_t i = 0;
    for (; i + 8 <= end; i += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, bytes + i, sizeof eight);
      if (eight & 0x8080808080808080ull) break;
    }
    while (i < end && bytes[i] < 0x80) ++i;
    if (i == end) {
      std::uint64_t word = 0;
      for (std::size_t k = skip; k < end; ++k) {
        unsigned c = bytes[k];
        if (fold && c >= 'A' && c <= 'Z') c += 32;
        word = (word << 8) | (c + 1);
      }
      return end == skip ? 0 : word << (8 * (8 - (end - skip)));
    }
  }
  WordWriter writer(fold, skip);
  switch (keys.encoding) {
    case control::DataEncoding::Utf16LeBom:
    case control::DataEncoding::Utf16BeBom: {
      if (size % 2 != 0) break;
      const bool little = keys.encoding == control::DataEncoding::Utf16LeBom;
      for (std::size_t i = 0; i < size; i += 2) {
        const auto unit =
            static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]);
        if (!writer.put(unit)) break;
      }
      return writer.finished();
    }
    case control::DataEncoding::Cp949: {
      std::size_t i = 0;
      for (; i < size && bytes[i] < 0x80; ++i)
        if (!writer.put(bytes[i])) return writer.finished();
      if (i == size) return writer.finished();
      break;  // a double-byte character: decoded below
    }
    case control::DataEncoding::Utf8:
    case control::DataEncoding::Utf8Bom: {
      bool plain = true;
      std::size_t i = 0;
      while (plain && i < size) {
        const unsigned b0 = bytes[i];
        char16_t unit = 0;
        if (b0 < 0x80) {
          unit = static_cast<char16_t>(b0);
          i += 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < size && (bytes[i + 1] & 0xC0) == 0x80) {
          unit = static_cast<char16_t>(((b0 & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
          i += 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < size && (bytes[i + 1] & 0xC0) == 0x80 &&
                   (bytes[i + 2] & 0xC0) == 0x80) {
          unit = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
          // Overlong forms, surrogates and the byte order mark are left to the decoder.
          if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFEFF) plain = false;
          i += 3;
        } else {
          plain = false;
        }
        if (plain && !writer.put(unit)) return writer.finished();
      }
      if (plain) return writer.finished();
      break;
    }
  }
  return TextWord(control::DecodeField(p, size, keys.encoding), fold, skip);
}

// A number as a word that orders as CompareNumbers does: the sign bit
// flipped for positives, every bit for negatives; NaN after every number.
std::uint64_t NumberWord(double value, bool descending) {
  if (std::isnan(value)) return ~std::uint64_t(0);
  if (value == 0) value = 0;  // -0 equals 0
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t sign = std::uint64_t(1) << 63;
  const std::uint64_t word = (bits & sign) ? ~bits : (bits | sign);
  return descending ? ~word : word;
}

bool HasZeroByte(std::uint64_t word) { return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0; }

}  // namespace

std::uint64_t SortWordAt(const OrderKey& key, const WordCursor& cursor, quint32 record) {
  if (key.numeric) return NumberWord(key.numbers[record], key.descending);
  std::uint64_t word = 0;
  const bool fold = cursor.part == 0;
  if (key.raw) {
    word = RawWord(*key.raw, record, fold, cursor.byte);
  } else {
    const quint32 id = key.text->recordIds[record];
    if (key.idsAreRanks)
      word = id;
    else if (!key.rank.empty())
      word = key.rank[id];
    else
      word = TextWord(key.text->texts.text(id), fold, cursor.byte);
  }
  return key.descending ? ~word : word;
}

void FillSortWords(const OrderKey& key, const WordCursor& cursor, const quint32* records, std::uint64_t* words,
                   std::size_t count) {
  // Records are scattered once the order takes shape: their keys are asked
  // for ahead, the per-record arrays first and the file's bytes after.
  constexpr std::size_t kAhead = 16;
  if (key.raw) {
    const RawTextKeys& raw = *key.raw;
    for (std::size_t i = 0; i < count; ++i) {
      if (i + 2 * kAhead < count) {
        __builtin_prefetch(&raw.offset[records[i + 2 * kAhead]]);
        __builtin_prefetch(&raw.bytes[records[i + 2 * kAhead]]);
      }
      if (i + kAhead < count) __builtin_prefetch(raw.buffer + raw.offset[records[i + kAhead]]);
      words[i] = SortWordAt(key, cursor, records[i]);
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      if (key.numeric)
        __builtin_prefetch(&key.numbers[records[i + kAhead]]);
      else
        __builtin_prefetch(&key.text->recordIds[records[i + kAhead]]);
    }
    words[i] = SortWordAt(key, cursor, records[i]);
  }
}

WordCursor NextWordCursor(const std::vector<OrderKey>& keys, const WordCursor& cursor, std::uint64_t word) {
  const OrderKey& key = keys[cursor.key];
  const bool ranked = key.numeric || (!key.raw && (key.idsAreRanks || !key.rank.empty()));
  if (ranked) return {cursor.key + 1, 0, 0};
  if (key.descending) word = ~word;
  // Bytes are never 0 within a text: a 0 byte is its end.
  if (!HasZeroByte(word)) return {cursor.key, cursor.part, cursor.byte + 8};
  if (cursor.part == 0) return {cursor.key, 1, 0};
  return {cursor.key + 1, 0, 0};
}

}  // namespace report
