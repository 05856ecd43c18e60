/*
 * Checks that the data reader finds a file's encoding and reads the same header and records from
 * each form, whatever chunk size it reads in. The forms are UTF-8 with and without a byte order
 * mark, UTF-16 in either byte order with its mark, and CP949. Utf8 builds the UTF-8 form of a text
 * through Qt's converter, and Utf16 writes it out by hand behind a leading mark. Each test goes
 * through the fixture's Open, which writes the bytes to a temporary file and keeps the error for
 * failure messages. The later tests pin edge cases: a late non-UTF-8 byte, a file cut inside a
 * character, tokens at odd UTF-16 offsets, and non-ASCII tokens.
 */
#include "data_file_test_support.h"

namespace control {
namespace {

using namespace control::testing;

// A header and two records, each line token followed by CRLF; the Korean and Latin names let one
// expected result serve every encoding.
const char16_t kText[] = u"부서^NVFIELD^이름^NVLINE^\r\n영업부^NVFIELD^김철수^NVLINE^\r\nDev Team^NVFIELD^John^NVLINE^";
// Hand-encoded CP949 bytes that the first test expects to read back as the same header and records
// as kText; only the ASCII parts and the tokens are readable as text.
const char kCp949[] =
    "\xBA\xCE\xBC\xAD^NVFIELD^\xC0\xCC\xB8\xA7^NVLINE^\r\n"
    "\xBF\xB5\xBE\xF7\xBA\xCE^NVFIELD^\xB1\xE8\xC3\xB6\xBC\xF6^NVLINE^\r\n"
    "Dev Team^NVFIELD^John^NVLINE^";

// Converts through QString, so the result carries no byte order mark; the BOM case puts its own in
// front.
std::string Utf8(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8().toStdString();
}

// Writes the mark first, FF FE for little-endian and FE FF for big-endian, then each UTF-16 unit
// as two bytes in that order. For example 'A' (0x0041) becomes 41 00 little-endian and 00 41
// big-endian.
std::string Utf16(std::u16string_view text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t u : text) {
    const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    bytes.push_back(littleEndian ? lo : hi);
    bytes.push_back(littleEndian ? hi : lo);
  }
  return bytes;
}

class DataFileEncodingTest : public ::testing::Test {
 protected:
  // Writes the bytes as data.txt in the fixture's directory and opens the file with the given
  // options, leaving any error in error_.
  std::unique_ptr<DataFile> Open(const std::string& bytes, const DataFileOptions& options = NvOptions()) {
    const auto path = dir_.WriteFile("data.txt", bytes);
    return DataFile::open(PathOf(path), options, &error_);
  }
  testsupport::TempDir dir_;
  DataError error_;
};

TEST_F(DataFileEncodingTest, EveryEncodingGivesTheSameRecords) {
  const std::u16string_view text(kText);
  struct Case {
    const char* name;
    std::string bytes;
    DataEncoding encoding;
  };
  const Case cases[] = {
      {"UTF-8", Utf8(text), DataEncoding::Utf8},
      {"UTF-8 BOM", "\xEF\xBB\xBF" + Utf8(text), DataEncoding::Utf8Bom},
      {"UTF-16 LE", Utf16(text, true), DataEncoding::Utf16LeBom},
      {"UTF-16 BE", Utf16(text, false), DataEncoding::Utf16BeBom},
      {"CP949", kCp949, DataEncoding::Cp949},
  };
  for (const Case& c : cases) {
    // Reads of 1 and 3 bytes split multi-byte characters and tokens across reads; 4 MB reads each
    // file in one piece.
    for (qint64 chunk : {qint64(1), qint64(3), qint64(4) << 20}) {
      SCOPED_TRACE(std::string(c.name) + " chunk " + std::to_string(chunk));
      const auto file = Open(c.bytes, NvOptions(chunk));
      ASSERT_TRUE(file) << error_.message.english().toStdString();
      // encoding() must tell a file that starts with a BOM apart from a plain one, even though
      // both give the same text.
      EXPECT_EQ(file->encoding(), c.encoding);
      EXPECT_EQ(file->columns(), L({"부서", "이름"}));
      EXPECT_EQ(AllRecords(*file),
                (std::vector<QStringList>{L({"영업부", "김철수"}), L({"Dev Team", "John"})}));
    }
  }
}

TEST_F(DataFileEncodingTest, ABadByteLateInTheFileMakesItCp949) {
  // Valid UTF-8 for many chunks, then one CP949 name: the whole file is CP949.
  std::string bytes = "Name^NVLINE^";
  // Two hundred ASCII lines put the CP949 bytes far past the first 16-byte chunks, which on their
  // own look like valid UTF-8.
  for (int i = 0; i < 200; ++i) bytes += "PC-" + std::to_string(i) + "^NVLINE^";
  bytes += "\xB1\xE8\xC3\xB6\xBC\xF6^NVLINE^";
  const auto file = Open(bytes, NvOptions(16));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->encoding(), DataEncoding::Cp949);
  // Records 0 to 199 are PC-0 to PC-199, so record 200 is the CP949 name; the ASCII record 7 must
  // read unchanged once the file is CP949.
  EXPECT_EQ(file->field(200, 0), u"김철수");
  EXPECT_EQ(file->field(7, 0), u"PC-7");
}

TEST_F(DataFileEncodingTest, AnUnassignedPairEndingAFieldReadsAsOneReplacement) {
  // The converter refuses A2 E8 only after stepping past it; the field must
  // end there all the same, not run on into the bytes after it.
  const auto file = Open("Name^NVFIELD^Other^NVLINE^\xB1\xE8\xA2\xE8^NVFIELD^x^NVLINE^");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->encoding(), DataEncoding::Cp949);
  // One character for the first pair, then a single U+FFFD for the refused pair, not one for each
  // byte.
  EXPECT_EQ(file->field(0, 0), u"김\uFFFD");
  // The second field must still begin after the field token that follows the refused pair.
  EXPECT_EQ(file->field(0, 1), u"x");
}

TEST_F(DataFileEncodingTest, AUtf8FileCutInsideItsLastCharacterStaysUtf8) {
  // A console that crashed while writing: every complete name still reads as
  // written, in small chunks and in one.
  const std::string bytes = "Name^NVLINE^\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98^NVLINE^PC-1^NVLINE^\xEA\xB9";
  // Reads of 3 bytes, of 16 bytes, and of the whole file at once; in none of them may the cut
  // character at the end change the encoding that is found.
  for (qint64 chunk : {qint64(3), qint64(16), qint64(1) << 20}) {
    const auto file = Open(bytes, NvOptions(chunk));
    ASSERT_TRUE(file) << chunk;
    EXPECT_EQ(file->encoding(), DataEncoding::Utf8) << chunk;
    EXPECT_EQ(file->field(0, 0), u"김철수") << chunk;
    EXPECT_EQ(file->field(1, 0), u"PC-1") << chunk;
  }
  // The same bytes with a bad one before the end are not UTF-8.
  EXPECT_EQ(Open("Name^NVLINE^\xEA\xB9^NVLINE^x")->encoding(), DataEncoding::Cp949);
}

TEST_F(DataFileEncodingTest, Utf16TokensMatchOnlyOnWholeUnits) {
  // U+5E4E U+0100 is 4E 5E 00 01 in UTF-16 LE: "^" (5E 00) at an odd offset.
  DataFileOptions options = NvOptions();
  options.fieldToken = QStringLiteral("^");
  const auto file = Open(Utf16(u"A^B^NVLINE^\u5E4E\u0100^x", true), options);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->columns(), L({"A", "B"}));
  ASSERT_EQ(file->recordCount(), 1);
  QStringList fields;
  file->readRecord(0, fields);
  // Two fields, not three: a match at the odd offset would have cut the first field in two.
  EXPECT_EQ(fields, (QStringList{QStringLiteral(u"\u5E4E\u0100"), QStringLiteral("x")}));
}

TEST_F(DataFileEncodingTest, AnOddByteAtTheEndOfUtf16ReadsAsReplacement) {
  // The extra byte after the last whole unit is half a unit, and it must read as one U+FFFD rather
  // than be dropped.
  const auto file = Open(Utf16(u"A^NVLINE^xy", true) + "z");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->field(0, 0), QStringLiteral(u"xy\uFFFD"));
}

TEST_F(DataFileEncodingTest, NonAsciiTokensAreEncodedAsTheFileIs) {
  DataFileOptions options = NvOptions(5);
  // A two-character field token, which the reader must encode as UTF-8, UTF-16 LE or CP949 to
  // match each file; 5-byte reads can split it across chunk boundaries.
  options.fieldToken = QStringLiteral("구분");
  const std::u16string_view text = u"부서구분이름^NVLINE^영업부구분김철수";
  // The third form is CP949 bytes that the test expects to give the same columns and record as the
  // other two.
  for (const std::string& bytes :
       {Utf8(text), Utf16(text, true),
        std::string("\xBA\xCE\xBC\xAD\xB1\xB8\xBA\xD0\xC0\xCC\xB8\xA7^NVLINE^"
                    "\xBF\xB5\xBE\xF7\xBA\xCE\xB1\xB8\xBA\xD0\xB1\xE8\xC3\xB6\xBC\xF6")}) {
    const auto file = Open(bytes, options);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->columns(), L({"부서", "이름"}));
    EXPECT_EQ(AllRecords(*file), (std::vector<QStringList>{L({"영업부", "김철수"})}));
  }
}

TEST_F(DataFileEncodingTest, IllFormedUtf8AfterABomBecomesReplacementCharacters) {
  // The BOM settles the encoding as UTF-8, so the FF byte cannot switch the file to CP949 as a bad
  // byte does in an unmarked file; it reads as one U+FFFD instead.
  const auto file = Open("\xEF\xBB\xBF" "A^NVLINE^x\xFFy");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->encoding(), DataEncoding::Utf8Bom);
  EXPECT_EQ(file->field(0, 0), QStringLiteral(u"x\uFFFDy"));
}

}  // namespace
}  // namespace control
