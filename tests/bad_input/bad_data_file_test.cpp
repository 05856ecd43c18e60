// Data files that a crashed console cut short, that a hand edit broke, that
// are in the wrong encoding, or that are huge in one direction: the report
// either shows what the file holds, by the documented rules, or the control
// names the file and the problem. Nothing crashes, hangs or waits.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bad_report_files.h"
#include "control/engine/engine_error.h"

namespace badinput {
namespace {

using engine::EngineErrorKind;

// Concatenates text `times` times after one reserve. For example, "^NVFIELD^" (9 bytes) a million
// times reserves and fills 9,000,000 bytes; zero times gives an empty string.
std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Writes each UTF-16 code unit low byte first, with no byte-order mark, so u"A1" becomes 41 00 31
// 00. A caller that wants a mark adds "\xFF\xFE" itself.
std::string Utf16Le(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// Shown: the report opens; its last record reads as `lastA`, `lastB` (when
// given), in `encoding`.
struct ReadableData {
  // Case name, used as the test's suffix.
  const char* name;
  // The whole data file as raw bytes, which may hold NULs or invalid sequences.
  std::string bytes;
  // Expected recordCount(); it must be at least 1, since the test reads record records - 1.
  qint64 records;
  QString lastA;
  // Second field of the last record; when it is not given, only field 0 is checked.
  std::optional<QString> lastB;
  // The encoding the engine is expected to detect; most cases keep UTF-8.
  control::DataEncoding encoding = control::DataEncoding::Utf8;
};

class ReadableBadData : public ::testing::TestWithParam<ReadableData> {};

TEST_P(ReadableBadData, ShowsWhatTheFileHoldsAndExportsIt) {
  const ReadableData& c = GetParam();
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
  const QString data = files.write("Norvasta_Report/R.txt", c.bytes);
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  // On failure the engine's English message is printed to say why the file did not open.
  ASSERT_TRUE(opened.document) << engine::ErrorMessage(opened.error, engine::MessageLanguage::English).toStdString();
  const report::ReportDocument& document = *opened.document;
  ASSERT_EQ(document.recordCount(), c.records);
  const qint64 last = c.records - 1;
  EXPECT_EQ(document.data().field(last, 0), c.lastA);
  if (c.lastB) {
    EXPECT_EQ(document.data().field(last, 1), *c.lastB);
  }
  EXPECT_EQ(document.data().encoding(), c.encoding);
  // The exported CSV must start with the header line A,B,N and CRLF, with or without a leading
  // U+FEFF, and must contain the last record's first field.
  const QString csv = ShowAndExport(document, files.dir());
  EXPECT_TRUE(csv.startsWith(QStringLiteral("A,B,N\r\n")) || csv.startsWith(QStringLiteral(u"\uFEFFA,B,N\r\n")))
      << csv.left(40).toStdString();
  EXPECT_TRUE(csv.contains(c.lastA));
}

// kGoodData holds three records (the last test counts them), so one appended record makes the
// fourth. Cases that end it without ^NVLINE^ show that a trailing record still counts.
const std::string kGood = kGoodData;
const std::string kKorean = "\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98";  // 김철수 in UTF-8

// A partial token stays as text (b4^NVFI), and a trailing ^NVFIELD^4 adds a third field without
// touching the second. NUL bytes are kept, and CRLF pairs are not record breaks, so the field
// keeps "b4\r\nstill b4". The NUL case passes its length, 24, because the literal's NULs would end
// a C string; 4 << 20 is 4,194,304 characters in one field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableBadData,
    ::testing::Values(
        ReadableData{"CutInsideARecord", kGood + "a4^NVFIELD^b", 4, "a4", "b"},
        ReadableData{"CutInsideAToken", kGood + "a4^NVFIELD^b4^NVFI", 4, "a4", "b4^NVFI"},
        ReadableData{"CutBeforeTheFinalLineToken", kGood + "a4^NVFIELD^b4^NVFIELD^4", 4, "a4", "b4"},
        // Valid UTF-8 but for its cut last character (a console that crashed
        // while writing): still UTF-8, each byte of the cut character reads as U+FFFD.
        ReadableData{"CutInsideAUtf8Character", kGood + "a4^NVFIELD^" + kKorean + "^NVLINE^a5^NVFIELD^\xEA\xB9", 5,
                     "a5", QString(2, QChar(0xFFFD)), control::DataEncoding::Utf8},
        ReadableData{"Utf16WithAnOddLastByte",
                     "\xFF\xFE" + Utf16Le(u"A^NVFIELD^B^NVFIELD^N^NVLINE^a1^NVFIELD^b1") + "\x41", 1, "a1",
                     QStringLiteral(u"b1\uFFFD"), control::DataEncoding::Utf16LeBom},
        ReadableData{"NulBytesInFields", kGood + std::string("a\0 4^NVFIELD^\0^NVFIELD^4", 24), 4,
                     QString::fromUtf8("a\0 4", 4), QString(QChar(u'\0'))},
        ReadableData{"IllFormedUtf8AfterABom", "\xEF\xBB\xBF" + kGood + "a\xFF\xFE^NVFIELD^\xC3^NVLINE^", 4,
                     QStringLiteral(u"a\uFFFD\uFFFD"), QString(u'\uFFFD'), control::DataEncoding::Utf8Bom},
        ReadableData{"Cp949WithoutABom", kGood + "a4^NVFIELD^\xB1\xE8\xC3\xB6\xBC\xF6^NVLINE^", 4, "a4",
                     QStringLiteral(u"김철수"), control::DataEncoding::Cp949},
        ReadableData{"OverLongField", kGood + "a4^NVFIELD^" + std::string(4 << 20, 'x') + "^NVLINE^", 4, "a4",
                     QString(4 << 20, u'x')},
        ReadableData{"RecordWithAMillionFields", kGood + "a4^NVFIELD^b4" + Repeat("^NVFIELD^", 1000000) + "^NVLINE^",
                     4, "a4", "b4"},
        ReadableData{"HeaderWithAMillionColumns",
                     "A^NVFIELD^B^NVFIELD^N" + Repeat("^NVFIELD^x", 1000000) + "^NVLINE^a1^NVFIELD^b1^NVLINE^", 1,
                     "a1", "b1"},
        ReadableData{"LinesInsteadOfTokens", kGood + "\r\n\r\na4^NVFIELD^b4\r\nstill b4^NVLINE^\r\n\r\n", 4, "a4",
                     "b4\r\nstill b4"}),
    [](const ::testing::TestParamInfo<ReadableData>& info) { return std::string(info.param.name); });

TEST(BadDataFile, MillionsOfColumnsKeepTheFirst4096AndNameTheMissingOne) {
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr",
                                   "ozr 1\ntitle \"T\"\ncolumn data=A\ncolumn data=x4097\n");
  std::string header = "A";
  for (int i = 2; i <= 2000000; ++i) header += "^NVFIELD^x" + std::to_string(i);
  const QString data = files.write("Norvasta_Report/R.txt", header + "^NVLINE^1^NVLINE^");
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_FALSE(opened.document);
  EXPECT_EQ(opened.error.kind, EngineErrorKind::TemplateDataMismatch);
  const QString details = control::Texts(opened.error.details, control::TextLanguage::English).join(u'\n');
  EXPECT_TRUE(details.contains(u"R.ozr:4: data column 'x4097' not found")) << details.left(300).toStdString();
  EXPECT_LT(details.size(), 2000);  // the list of columns is cut, not four thousand names long
}

TEST(BadDataFile, OneHugeLineWithoutTokensIsOneColumnTheTemplateDoesNotFind) {
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
  // 16 << 20 is 16,777,216 bytes with no field or line token, so the whole file is one header
  // name.
  const QString data = files.write("Norvasta_Report/R.txt", std::string(16 << 20, 'z'));
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_FALSE(opened.document);
  EXPECT_EQ(opened.error.kind, EngineErrorKind::TemplateDataMismatch);
  // A column name is cut at 1024 bytes: the message stays short, not 16 MiB.
  EXPECT_LT(control::Texts(opened.error.details, control::TextLanguage::English).join(u'\n').size(), 10000);
}

TEST(BadDataFile, DirectoryPipeMissingAndEmptyAreNamed) {
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
  // A folder that holds a file stands where the data file is expected.
  const QString directory = files.path("Norvasta_Report/Dir.txt");
  files.write("Norvasta_Report/Dir.txt/inside", "x");
  const QString pipe = files.path("Norvasta_Report/Pipe.txt");
  // A FIFO with mode 0600 and no writer; a blocking open of it for reading would wait for a
  // writer.
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  const QString empty = files.write("Norvasta_Report/Empty.txt", "");
  // Only a UTF-8 byte-order mark, line breaks and line tokens: there is no header, so it counts as
  // empty, like the zero-byte file.
  const QString onlyBreaks = files.write("Norvasta_Report/Breaks.txt", "\xEF\xBB\xBF\r\n^NVLINE^\r\n^NVLINE^");
  const struct {
    QString path;
    EngineErrorKind kind;
  } cases[] = {
      {directory, EngineErrorKind::DataUnreadable},
      {pipe, EngineErrorKind::DataUnreadable},  // must not wait for a writer
      {files.path("Norvasta_Report/Missing.txt"), EngineErrorKind::DataNotFound},
      {files.path("Norvasta_Report/Missing/R.txt"), EngineErrorKind::DataNotFound},
      {empty, EngineErrorKind::DataEmpty},
      {onlyBreaks, EngineErrorKind::DataEmpty},
  };
  for (const auto& c : cases) {
    const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, c.path));
    ASSERT_FALSE(opened.document) << c.path.toStdString();
    EXPECT_EQ(opened.error.kind, c.kind) << c.path.toStdString();
    // error.file keeps the path exactly as passed, including the folder that does not exist in the
    // second missing case.
    EXPECT_EQ(opened.error.file, c.path);
    // Both message languages must contain the path, so either one names the file.
    for (engine::MessageLanguage language : {engine::MessageLanguage::English, engine::MessageLanguage::Korean}) {
      EXPECT_TRUE(engine::ErrorMessage(opened.error, language).contains(c.path));
    }
  }
}

TEST(BadDataFile, NonAsciiFoldersAndDotDotInThePathStillOpen) {
  ReportFiles files;
  const QString tmpl = files.write("보고서/KO/R.ozr", kGoodTemplate);
  files.write("보고서/자료 파일.txt", kGoodData);
  // The path enters KO and steps back out with "..", so it names the file beside KO; it is passed
  // unresolved.
  const QString data = files.path("보고서/KO/../자료 파일.txt");
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.document) << engine::ErrorMessage(opened.error, engine::MessageLanguage::English).toStdString();
  // Three: the records kGoodData holds.
  EXPECT_EQ(opened.document->recordCount(), 3);
}

}  // namespace
}  // namespace badinput
