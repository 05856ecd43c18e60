// Ruling records out by their bytes: never a record whose decoded fields
// hold the text (case ignored or not, in every encoding), and, on one pass
// over the file, the same records as record by record, also where a match
// straddles the slices the pass works in or the halves of the two threads.
#include <QString>
#include <set>

#include "control/data/field_text.h"
#include "control/data/raw_text_filter.h"
#include "data_file_test_support.h"

namespace control {
namespace {

using namespace control::testing;

// The records, in `encoding`, with the console's tokens.
std::string FileOf(const QStringList& records, DataEncoding encoding) {
  QString text = QStringLiteral("Name^NVFIELD^Note^NVLINE^\r\n");
  for (const QString& record : records) text += record + QStringLiteral("^NVLINE^\r\n");
  std::string bytes = encoding == DataEncoding::Utf16LeBom ? std::string("\xFF\xFE", 2) : std::string();
  return bytes + EncodeInFile(text, encoding);
}

struct Search {
  QString text;
  Qt::CaseSensitivity cs;
};

TEST(RawTextFilter, NeverRulesOutARecordThatHoldsTheText) {
  const QStringList records = {
      QStringLiteral("Alpha^NVFIELD^Ignored"),   QStringLiteral("beta^NVFIELD^IGNORED later"),
      QStringLiteral("영업부^NVFIELD^없음"),      QStringLiteral("\u212Aelvin^NVFIELD^\u017Fome"),
      QStringLiteral("^NVFIELD^"),               QStringLiteral("gamma^NVFIELD^ignore"),
      QStringLiteral("Caf\u00E9^NVFIELD^x"),     QStringLiteral("PC-001^NVFIELD^2026-10-28"),
  };
  const Search searches[] = {
      {QStringLiteral("ignored"), Qt::CaseInsensitive}, {QStringLiteral("Ignored"), Qt::CaseSensitive},
      {QStringLiteral("영업"), Qt::CaseInsensitive},     {QStringLiteral("kelvin"), Qt::CaseInsensitive},
      {QStringLiteral("some"), Qt::CaseInsensitive},     {QStringLiteral("é"), Qt::CaseInsensitive},
      {QStringLiteral("café"), Qt::CaseSensitive},       {QStringLiteral("-0"), Qt::CaseInsensitive},
      {QStringLiteral("zz"), Qt::CaseInsensitive},
  };
  for (const DataEncoding encoding : {DataEncoding::Utf8, DataEncoding::Cp949, DataEncoding::Utf16LeBom}) {
    QStringList usable = records;
    // CP949 has no KELVIN SIGN or LONG S, nor é in a form worth testing here.
    if (encoding == DataEncoding::Cp949) {
      usable.removeAt(6);
      usable.removeAt(3);
    }
    DataError error;
    const std::string bytes = FileOf(usable, encoding);
    const auto file = DataFile::openBytes(QStringLiteral("t.txt"), bytes.data(), bytes.size(), NvOptions(), &error);
    ASSERT_TRUE(file) << error.message.english().toStdString();
    for (const Search& search : searches) {
      const RawTextFilter filter(search.text, search.cs, file->encoding());
      std::vector<std::uint64_t> marks;
      if (filter.usable()) filter.markRecords(*file, marks, nullptr);
      qint64 ruledOut = 0;
      for (qint64 r = 0; r < file->recordCount(); ++r) {
        QStringList fields;
        file->readRecord(r, fields);
        const bool holds = fields.join(u'\t').contains(search.text, search.cs);
        const std::string_view raw = file->recordBytes(r);
        const bool may = filter.mayContain(raw.data(), raw.size());
        const std::string where = search.text.toStdString() + " in record " + std::to_string(r) + " (" +
                                  DataEncodingName(encoding).toStdString() + ")";
        if (holds) {
          EXPECT_TRUE(may) << where;
        }
        if (filter.usable()) {
          EXPECT_EQ(bool(marks[std::size_t(r) / 64] >> (r % 64) & 1), may) << where;
        }
        ruledOut += may ? 0 : 1;
      }
      if (search.text == QStringLiteral("zz")) {
        EXPECT_EQ(ruledOut, file->recordCount()) << "nothing holds it";
      }
    }
    // A cased letter outside ASCII cannot be folded byte by byte.
    EXPECT_FALSE(RawTextFilter(QStringLiteral("é"), Qt::CaseInsensitive, encoding).usable());
  }
}

// Records of filler, some 9 MB.
QStringList FillerRecords() {
  QStringList records;
  for (int i = 0; i < 120000; ++i)
    records.append(QStringLiteral("filler-%1^NVFIELD^%2").arg(i, 6, 10, QLatin1Char('0')).arg(QString(60, u'x')));
  return records;
}

void ExpectMarked(const QStringList& records, const std::set<qint64>& holding) {
  DataError error;
  const std::string bytes = FileOf(records, DataEncoding::Utf8);
  const auto file = DataFile::openBytes(QStringLiteral("t.txt"), bytes.data(), bytes.size(), NvOptions(), &error);
  ASSERT_TRUE(file);
  const RawTextFilter filter(QStringLiteral("needletext"), Qt::CaseInsensitive, file->encoding());
  std::vector<std::uint64_t> marks;
  filter.markRecords(*file, marks, nullptr);
  for (qint64 r = 0; r < file->recordCount(); ++r)
    EXPECT_EQ(bool(marks[std::size_t(r) / 64] >> (r % 64) & 1), holding.count(r) == 1) << r;
}

const QString kNeedle = QStringLiteral("NeedleText");
const qint64 kHalf = (120000 / 2 + 63) / 64 * 64;  // where the second thread starts

TEST(RawTextFilter, OnePassMarksEveryRecordWhereTheThreadsMeet) {
  QStringList records = FillerRecords();
  std::set<qint64> holding{kHalf - 1, kHalf, kHalf + 1, 0, 119999};
  for (int i = 0; i < records.size(); i += 997) holding.insert(i);
  for (const qint64 r : holding) records[r].replace(30, kNeedle.size(), kNeedle);
  ExpectMarked(records, holding);
}

TEST(RawTextFilter, OnePassFindsTheTextAcrossTheEndOfASlice) {
  // The pass searches 4 MB at a time from where each thread starts: the
  // text alone in its half, put over that end in place of filler of the
  // same length (the half's first record is lengthened to bring the end
  // into the filler), must be found.
  QStringList records = FillerRecords();
  std::set<qint64> holding;
  for (const qint64 from : {qint64(0), kHalf}) {
    DataError error;
    const auto open = [&] {
      const std::string bytes = FileOf(records, DataEncoding::Utf8);
      return DataFile::openBytes(QStringLiteral("t.txt"), bytes.data(), bytes.size(), NvOptions(), &error);
    };
    auto file = open();
    ASSERT_TRUE(file);
    const std::ptrdiff_t slice = std::ptrdiff_t(1) << 22;
    const auto place = [&](qint64* r) {
      *r = from;
      while (file->recordBegin(*r + 1) - file->recordBegin(from) <= slice) ++*r;
      return static_cast<qsizetype>(slice - (file->recordBegin(*r) - file->recordBegin(from))) - 4;
    };
    qint64 r = 0;
    const qsizetype stride = file->recordBegin(from + 2) - file->recordBegin(from + 1);
    records[from] += QString((place(&r) - 40 + stride) % stride, u'x');
    file = open();
    ASSERT_TRUE(file);
    const qsizetype at = place(&r);
    ASSERT_EQ(at, 40);
    records[r].replace(at, kNeedle.size(), kNeedle);
    holding.insert(r);
  }
  ExpectMarked(records, holding);
}

}  // namespace
}  // namespace control
