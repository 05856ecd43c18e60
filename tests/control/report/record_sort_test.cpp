// The radix sort on byte words must give exactly the order of a stable sort
// by the decoded texts and numbers, record number last, for the fields where
// reading bytes instead of texts could go wrong: equal first words, texts
// that differ only far in, case and width, characters that fold to ASCII,
// Hangul, empty and ill-formed fields, NaN and signed zeros, descending keys,
// in every encoding a data file can have.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "control/data/cp949_codec.h"
#include "control/data/field_text.h"
#include "control/report/record_sort.h"
#include "control/report/text_pool.h"

using namespace report;
using control::DataEncoding;

namespace {

// Produces the bytes a field has in a data file of the given encoding, without a byte order mark.
// UTF-16 writes each QChar as two bytes, so a character outside the BMP becomes its two surrogate
// units, low byte first for Utf16LeBom. Any other encoding falls to UTF-8 through toStdString.
std::string Encode(const QString& text, DataEncoding encoding) {
  switch (encoding) {
    case DataEncoding::Cp949: return control::EncodeCp949(text);
    case DataEncoding::Utf16LeBom:
    case DataEncoding::Utf16BeBom: {
      std::string bytes;
      const bool little = encoding == DataEncoding::Utf16LeBom;
      for (const QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
        bytes += little ? std::string{lo, hi} : std::string{hi, lo};
      }
      return bytes;
    }
    default: return text.toStdString();
  }
}

// Fields as they lie in a file of `encoding`.
std::vector<std::string> TrickyFields(DataEncoding encoding) {
  // Texts sharing these 300 characters differ only after them, so the sort must order them by what
  // follows the prefix.
  const QString longPrefix(300, u'x');
  const QStringList texts = {"",
                             "a",
                             "A",
                             "ab",
                             "AB",
                             "aB",
                             "abcdefg",
                             "abcdefgh",
                             "ABCDEFGH",
                             "abcdefghi",
                             "abcdefgHi",
                             "abcdefgx",
                             "Trojan.Win32.Agent.aaaa",
                             "trojan.win32.agent.AAAB",
                             "Trojan.Win32.Agent.aaa",
                             "Trojan.Win32.Agent.aaaa ",
                             QString::fromUtf8("ＡＢＣ"),
                             QString::fromUtf8("ａｂｃ"),
                             "abc",
                             QString::fromUtf8("\u212A"),
                             "k",
                             "K",
                             QString::fromUtf8("ÄRGER"),
                             QString::fromUtf8("ärger"),
                             QString::fromUtf8("ß"),
                             QString::fromUtf8("영업부"),
                             QString::fromUtf8("영업부 제1팀"),
                             QString::fromUtf8("영업부 제2팀"),
                             QString::fromUtf8("개발팀"),
                             QString::fromUtf8("가"),
                             QString::fromUtf8("PC-영업"),
                             QString::fromUtf8("pc-영업"),
                             longPrefix + "A",
                             longPrefix + "a",
                             longPrefix + "b",
                             longPrefix,
                             QString::fromUtf8("😀"),
                             QString::fromUtf8("\u0080"),
                             QString::fromUtf8("\u07FF"),
                             QString::fromUtf8("\u0800"),
                             QString(QChar(0xFFFF)),
                             QString(QChar(0)) + "a",
                             QString::fromUtf8("\uFEFFa")};
  std::vector<std::string> fields;
  for (const QString& text : texts) {
    // A text is kept only if its bytes decode back to the same text. The reference order then
    // compares exactly what the sort reads from those bytes.
    const std::string bytes = Encode(text, encoding);
    // Only what the encoding can hold.
    if (control::DecodeField(bytes.data(), bytes.size(), encoding) == text) fields.push_back(bytes);
  }
  // Ill-formed byte runs that no text encodes to are appended raw. Both the sort and the reference
  // see them as whatever DecodeField makes of them.
  switch (encoding) {
    case DataEncoding::Utf8:
      for (const char* bytes :
           {"\x80", "a\xC0\x80", "\xED\xA0\x80", "\xE3\x81", "\xF0\x9F\x98\x80z", "\xFF", "b\xE0\x80\x80"})
        fields.emplace_back(bytes);
      break;
    case DataEncoding::Utf16LeBom:
      // The explicit length keeps the embedded NUL, which would otherwise end the literal after
      // "a". Three bytes are an odd count for UTF-16.
      fields.emplace_back("a\0b", 3);
      // Read little-endian, the first two bytes are 0xD800, a high surrogate with no low surrogate
      // after it, followed by "a".
      fields.emplace_back(
          "\x00\xD8"
          "a\0",
          4);
      break;
    case DataEncoding::Cp949:
      // A lone lead byte with no trail byte after it.
      fields.emplace_back("\x81");
      // 0xFF is outside the lead byte range of CP949.
      fields.emplace_back("a\xFF\xFF");
      break;
    default: break;
  }
  return fields;
}

// 0 and -0.0 compare equal, so the next key or the record number must decide between them. NaN,
// the infinities and the extreme magnitudes test the ends of the number range.
const double kNumbers[] = {1,
                           -1,
                           0,
                           -0.0,
                           std::nan(""),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           2.5,
                           1e300,
                           -1e-300};

// NaN sorts after every number in both directions, because the NaN branch returns before
// descending is applied, and all NaNs compare equal. For example, with descending, x=1 and y=NaN
// give -1, so 1 comes first. -0.0 and 0 give 0 because neither is less than the other.
int CompareNumbersReference(double x, double y, bool descending) {
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
  const int c = x < y ? -1 : (x > y ? 1 : 0);
  return descending ? -c : c;
}

// Key layouts: 0 a text kept in the file, then a number; 1 a number, then the
// text in the file, then an interned text not yet ranked.
using Case = std::tuple<DataEncoding, bool /*descending*/, int /*layout*/, int /*records*/, bool /*two threads*/>;

class SortRecordsMatchesStableSort : public ::testing::TestWithParam<Case> {};

TEST_P(SortRecordsMatchesStableSort, ForTrickyFields) {
  const auto& [encoding, descending, layout, records, twoThreads] = GetParam();
  const std::vector<std::string> tricky = TrickyFields(encoding);
  // The seed depends on the record count and the direction, so each case draws a different but
  // repeatable mix of fields.
  std::mt19937 random(static_cast<unsigned>(records) + (descending ? 1u : 0u));
  std::string buffer;
  auto raw = std::make_shared<RawTextKeys>();
  auto interned = std::make_shared<TextColumnKeys>();
  std::vector<QString> decoded;
  std::vector<double> numbers;
  for (int r = 0; r < records; ++r) {
    std::string field = tricky[random() % tricky.size()];
    // Often a suffix: many distinct texts that share long prefixes.
    if (random() % 2 == 0) field += Encode(QString::number(random() % 1000), encoding);
    // The field's offset is taken before it is appended, so it points at the field's first byte in
    // buffer.
    raw->offset.push_back(buffer.size());
    raw->bytes.push_back(static_cast<std::uint32_t>(field.size()));
    buffer += field;
    decoded.push_back(control::DecodeField(field.data(), field.size(), encoding));
    numbers.push_back(kNumbers[random() % std::size(kNumbers)]);
    // The interned key takes the decoded text of a random record among those read so far, so
    // pooled texts repeat and are independent of the raw text key.
    interned->recordIds.push_back(interned->texts.intern(decoded[random() % decoded.size()]));
  }
  // The pointer is taken only after the loop, because each append may reallocate the string and
  // move its bytes.
  raw->buffer = buffer.data();
  raw->encoding = encoding;

  OrderKey text;
  text.raw = raw;
  text.descending = descending;
  OrderKey number;
  number.numeric = true;
  // The number key always runs opposite to the text keys, so every case mixes both directions.
  number.descending = !descending;
  number.numbers = numbers;
  OrderKey pooled;
  pooled.text = interned;
  pooled.descending = descending;
  std::vector<OrderKey> keys;
  if (layout == 0)
    keys = {text, number};
  else
    keys = {number, text, pooled};

  std::vector<quint32> expected(static_cast<std::size_t>(records));
  std::iota(expected.begin(), expected.end(), 0u);
  // Sorting record numbers from iota with a stable sort makes ties keep ascending record number,
  // which is the final tiebreak the radix sort must reproduce. The lambda follows the same key
  // layout as keys.
  std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
    int c = CompareTextsForSort(decoded[a], decoded[b]);
    if (descending) c = -c;
    const int byNumber = CompareNumbersReference(numbers[a], numbers[b], !descending);
    // Layout 0 orders by text, then by number.
    if (layout == 0) return c != 0 ? c < 0 : byNumber < 0;
    // Layout 1 orders by number first, then by the raw text, then by the interned text with the
    // same direction.
    if (byNumber != 0) return byNumber < 0;
    if (c != 0) return c < 0;
    int p =
        CompareTextsForSort(interned->texts.text(interned->recordIds[a]), interned->texts.text(interned->recordIds[b]));
    if (descending) p = -p;
    return p < 0;
  });

  std::vector<quint32> order(static_cast<std::size_t>(records));
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin(), order.end(), random);  // the sort must not lean on its input order
  std::atomic<bool> cancel{false};
  std::atomic<qint64> progress{0};
  // Sorts order in place. It returns true only when the sort was not cancelled.
  ASSERT_TRUE(SortRecords(keys, order.data(), order.size(), twoThreads, cancel, progress));
  for (std::size_t p = 0; p < order.size(); ++p)
    ASSERT_EQ(order[p], expected[p]) << "position " << p << ": " << decoded[order[p]].toStdString() << " where "
                                     << decoded[expected[p]].toStdString() << " belongs";
  // Progress must reach at least one step per record.
  EXPECT_GE(progress.load(), records);
}

// Builds a name from each parameter. For example, Cp949, descending, layout 1, 3000 records on one
// thread gives "Cp949_Descending_Layout1_3000".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [encoding, descending, layout, records, twoThreads] = info.param;
  const char* name = encoding == DataEncoding::Utf8         ? "Utf8"
                     : encoding == DataEncoding::Cp949      ? "Cp949"
                     : encoding == DataEncoding::Utf16LeBom ? "Utf16Le"
                                                            : "Utf16Be";
  return std::string(name) + (descending ? "_Descending" : "_Ascending") + "_Layout" + std::to_string(layout) + "_" +
         std::to_string(records) + (twoThreads ? "_TwoThreads" : "");
}

// 40 records: insertion sorts only. 3000: radix within one thread. 70000 on
// two threads: runs handed between them. 600000: words read on both threads.
INSTANTIATE_TEST_SUITE_P(Small, SortRecordsMatchesStableSort,
                         ::testing::Combine(::testing::Values(DataEncoding::Utf8, DataEncoding::Cp949,
                                                              DataEncoding::Utf16LeBom, DataEncoding::Utf16BeBom),
                                            ::testing::Bool(), ::testing::Values(0, 1), ::testing::Values(40, 3000),
                                            ::testing::Values(false)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Large, SortRecordsMatchesStableSort,
                         ::testing::Values(Case{DataEncoding::Utf8, false, 0, 70000, true},
                                           Case{DataEncoding::Utf16LeBom, true, 1, 70000, true},
                                           Case{DataEncoding::Utf8, true, 0, 600000, true}),
                         CaseName);

// Cancel is already set when the sort starts, so the call must return false. The contents of order
// are not checked afterwards.
TEST(SortRecords, StopsWhenCancelled) {
  std::vector<OrderKey> keys(1);
  keys[0].numeric = true;
  keys[0].numbers.assign(100000, 1.0);
  std::vector<quint32> order(keys[0].numbers.size());
  std::iota(order.begin(), order.end(), 0u);
  std::atomic<bool> cancel{true};
  std::atomic<qint64> progress{0};
  EXPECT_FALSE(SortRecords(keys, order.data(), order.size(), true, cancel, progress));
}

}  // namespace
