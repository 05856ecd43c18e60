// Templates that are missing, unreadable, cut short, wrongly encoded or too
// big: the control names the file and the problem (with the line where there
// is one) and shows nothing else.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "bad_report_files.h"
#include "control/engine/engine_error.h"

namespace badinput {
namespace {

using engine::EngineErrorKind;

// One malformed template: its raw bytes, the error kind OpenReport must return, and text that must
// appear in the English details; name also becomes the test's suffix.
struct BadTemplate {
  const char* name;
  std::string bytes;
  EngineErrorKind kind;
  const char* detail;  // part of the details shown under the headline
};

// Repeat("ab", 3) gives "ababab"; zero or a negative count gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class BadTemplateTest : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplateTest, IsRefusedWithAMessageNamingFileAndProblem) {
  const BadTemplate& c = GetParam();
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", c.bytes);
  // The data is always the valid kGoodData, so any refusal comes from the template alone.
  const QString data = files.write("Norvasta_Report/R.txt", kGoodData);
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_FALSE(opened.document);
  EXPECT_EQ(opened.error.kind, c.kind);
  EXPECT_EQ(opened.error.file, tmpl);
  // Details are joined one per line so a single contains() finds the expected text in whichever
  // line holds it.
  const QString details = control::Texts(opened.error.details, control::TextLanguage::English).join(u'\n');
  EXPECT_TRUE(details.contains(QString::fromUtf8(c.detail))) << details.toStdString();
  // Whatever the language, the message must carry the template path unchanged.
  for (engine::MessageLanguage language : {engine::MessageLanguage::English, engine::MessageLanguage::Korean}) {
    EXPECT_TRUE(engine::ErrorMessage(opened.error, language).contains(tmpl));
  }
}

const std::string kHead = "ozr 1\ntitle \"T\"\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"Empty", "", EngineErrorKind::TemplateInvalid, "R.ozr: "},
        BadTemplate{"OnlyABom", "\xEF\xBB\xBF", EngineErrorKind::TemplateInvalid, "R.ozr: "},
        BadTemplate{"CutInsideAQuotedText", "ozr 1\ntitle \"Bad inp", EngineErrorKind::TemplateInvalid, "R.ozr:2: "},
        BadTemplate{"CutInsideAUtf8Character", "ozr 1\ntitle \"\xEA\xB0", EngineErrorKind::TemplateInvalid,
                    "R.ozr:2: not UTF-8 text"},
        BadTemplate{"Cp949Encoded", kHead + "column data=A caption=\"\xC0\xCC\xB8\xA7\"\n",
                    EngineErrorKind::TemplateInvalid, "R.ozr:3: not UTF-8 text"},
        BadTemplate{"NulBytes", kHead + std::string("column data=A\0B caption=\"x\"\n", 28),
                    EngineErrorKind::TemplateInvalid, "R.ozr:3: holds a NUL character"},
        BadTemplate{"Utf16WithAnOddLastByte",
                    std::string("\xFF\xFE", 2) + std::string("o\0z\0r\0 \0" "1\0\n\0t\0i\0t\0l\0e\0 \0T\0\n\0"
                                                                "c\0o\0l\0u\0m\0n\0 \0d\0a\0t\0a\0=\0A\0\n\0x", 57),
                    EngineErrorKind::TemplateInvalid, "R.ozr:4: unknown keyword"},
        BadTemplate{"OverLongLine", kHead + "column data=A caption=\"" + std::string(3000, 'x') + "\"\n",
                    EngineErrorKind::TemplateInvalid, "R.ozr:3: line longer than 2000 characters"},
        BadTemplate{"OverLongValue", kHead + "column data=A caption=\"" + std::string(500, 'x') + "\"\n",
                    EngineErrorKind::TemplateInvalid, "R.ozr:3: "},
        BadTemplate{"OverLongFile", kHead + "column data=A\n" + Repeat("# " + std::string(98, '-') + "\n", 700),
                    EngineErrorKind::TemplateInvalid, "R.ozr: larger than 65536 bytes"},
        BadTemplate{"TooManyColumns", kHead + Repeat("column data=A\n", 40), EngineErrorKind::TemplateInvalid,
                    "more than 32 columns"},
        BadTemplate{"ColumnsTheDataDoesNotHave", kHead + "column data=A\ncolumn data=\xEC\x9D\xB4\xEB\xA6\x84\n",
                    EngineErrorKind::TemplateDataMismatch, "R.ozr:4: data column '\xEC\x9D\xB4\xEB\xA6\x84' not found"}),
    [](const ::testing::TestParamInfo<BadTemplate>& info) { return std::string(info.param.name); });

TEST(BadTemplateFile, DirectoryOrPipeIsUnreadableAndNeverWaitedFor) {
  ReportFiles files;
  const QString data = files.write("Norvasta_Report/R.txt", kGoodData);
  const QString directory = files.path("Norvasta_Report/KO/R.ozr");
  // Writing a file inside makes R.ozr a directory rather than a file.
  files.write("Norvasta_Report/KO/R.ozr/inside", "x");
  const QString pipe = files.path("Norvasta_Report/KO/P.ozr");
  // Opening a FIFO for reading blocks until a writer appears, so the test would hang here if the
  // engine waited on it.
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);

  for (const QString& tmpl : {directory, pipe}) {
    const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
    ASSERT_FALSE(opened.document);
    EXPECT_EQ(opened.error.kind, EngineErrorKind::TemplateUnreadable) << tmpl.toStdString();
    EXPECT_TRUE(engine::ErrorMessage(opened.error, engine::MessageLanguage::English).contains(tmpl));
  }
}

TEST(BadTemplateFile, NonAsciiFoldersAndDotDotInThePathStillOpen) {
  ReportFiles files;
  const QString tmpl = files.write("보고서 폴더/KO/R.ozr", kGoodTemplate);
  const QString data = files.write("보고서 폴더/자료.txt", kGoodData);
  // The path leaves KO through ".." and comes back, naming the file written above by a different
  // spelling.
  const QString climbing = files.path("보고서 폴더/KO/../KO/R.ozr");
  const engine::OpenedReport opened = engine::OpenReport(files.source(climbing, data));
  ASSERT_TRUE(opened.document) << engine::ErrorMessage(opened.error, engine::MessageLanguage::English).toStdString();
  // Three records show that the data file was read as well.
  EXPECT_EQ(opened.document->recordCount(), 3);
  (void)tmpl;
}

}  // namespace
}  // namespace badinput
