// Find over the report's data gives exactly what a search of every painted
// page gives: the same hits in the same order, with the same record, column
// and text, over the sample reports (plain, grouped, chart, two sort keys)
// in UTF-8, CP949 and UTF-16 data, Korean and English, and texts that lie in
// record cells (text, formatted dates and numbers, Hangul), in captions,
// titles, page numbers and group bands, with and without case and whole
// words. Some records have empty fields.
#include <QFile>
#include <gtest/gtest.h>

#include "control/data/cp949_codec.h"
#include "control/engine/report_opener.h"
#include "control/report/page_find.h"
#include "control/report/page_painter.h"
#include "control/report/report_find.h"
#include "tests/support/data_text.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// The separators from the test support code, used both to split the generated data and as the
// tokens of the ReportSource.
const QString kField = QString::fromLatin1(testsupport::kField);
const QString kLine = QString::fromLatin1(testsupport::kLine);

// A text to find with its options. Both flags default to false: case-insensitive, and matching
// inside words.
struct Needle {
  QString text;
  bool matchCase = false;
  bool wholeWord = false;
};

// Generated records with a field left empty in every 13th record.
QString GeneratedText(const testsupport::TempDir& dir, const std::string& report, int records) {
  // Runs the data generator with a fixed seed and 900 records; a non-zero exit is reported
  // together with its error output.
  const testsupport::ProcessResult run = testsupport::RunProcess(
      {REPORTS_DATAGEN, "--report", report, "--records", std::to_string(records), "--seed", "11", "--out",
       dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  QFile file(QString::fromStdString(dir.path().string() + "/" + report + ".txt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(file.readAll()).split(kLine);
  for (qsizetype i = 1; i < lines.size(); i += 13) {
    QStringList fields = lines[i].split(kField);
    if (fields.size() > 2) fields[2].clear();
    lines[i] = fields.join(kField);
  }
  return lines.join(kLine);
}

QByteArray Encoded(const QString& text, const std::string& encoding) {
  if (encoding == "utf16le") {
    // Writes the FF FE byte order mark, then each UTF-16 code unit low byte first; for example,
    // U+AC00 becomes the bytes 00 AC.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
      bytes.append(char(c.unicode() & 0xFF));
      bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
  }
  if (encoding == "cp949") {
    // An empty result from the encoder is treated as a failure to encode.
    const std::string bytes = control::EncodeCp949(text);
    EXPECT_FALSE(bytes.empty()) << "the generated text has a character CP949 cannot hold";
    return QByteArray::fromStdString(bytes);
  }
  // Any other encoding name gives UTF-8.
  return text.toUtf8();
}

struct Case {
  std::string report;
  std::string encoding;
  std::string language;
};

// googletest finds PrintTo by lookup to show a case in failure messages; the attribute stops an
// unused warning.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.report << " " << c.encoding << " " << c.language; }

// Joins the three strings with underscores, for example TVR_Virus_List_utf8_EN.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.report + "_" + info.param.encoding + "_" + info.param.language;
}

// The texts to look for: fixed ones, and some taken from what the report
// shows, so that each kind of text on a page is met whatever the data.
QList<Needle> NeedlesFor(const report::ReportDocument& document) {
  // Braced entries set text, matchCase and wholeWord in that order, so {"win32", true} is
  // case-sensitive but may match inside words. "zzqx-none" is expected to give no hits.
  QList<Needle> needles = {
      {QStringLiteral("Win32")},
      {QStringLiteral("win32"), true},
      {QStringLiteral("agent"), false, true},
      {QStringLiteral("PC00")},
      {QStringLiteral("PC00"), false, true},
      {QStringLiteral("영업")},
      {QStringLiteral("인사팀"), true, true},
      {QStringLiteral("2026-0")},
      {QStringLiteral(":0")},
      {QStringLiteral(",2")},
      {QStringLiteral("1")},
      {QStringLiteral(" / ")},
      {QStringLiteral("(continued)")},
      {QStringLiteral("계속")},
      {QStringLiteral("zzqx-none")},
      {QStringLiteral("s")},
  };
  const QStringList captions = document.columnCaptions();
  // The derived needles are the first three characters of the last caption, the title's first
  // word, four characters from offset 2 of groupHeaderText(1) when there are groups, and the first
  // four characters of the totals text. Together they reach captions, titles, group bands and
  // totals whatever the data holds.
  if (!captions.isEmpty()) needles.append({captions.last().left(3)});
  needles.append({document.reportTemplate().title.section(u' ', 0, 0)});
  if (document.reportTemplate().hasGroup && !document.index().groups.empty())
    needles.append({document.groupHeaderText(1).mid(2, 4)});
  if (document.reportTemplate().hasTotals) needles.append({document.totalsText().left(4)});
  return needles;
}

// Describes a hit for failure messages, with its text cut to 60 characters.
QString Describe(const report::PageHit& hit) {
  return QStringLiteral("page %1 #%2 record %3 column %4 at %5 in \"%6\"")
      .arg(hit.page).arg(hit.order).arg(hit.position).arg(hit.column).arg(hit.at).arg(hit.text.left(60));
}

}  // namespace

class FindOverData : public ::testing::TestWithParam<Case> {};

TEST_P(FindOverData, GivesWhatASearchOfEveryPaintedPageGives) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  // The generated text is encoded as the case requires and written to data.txt, the file the
  // report reads.
  const QString text = GeneratedText(dir, c.report, 900);
  const QString dataPath = QString::fromStdString(dir.path().string()) + QStringLiteral("/data.txt");
  QFile data(dataPath);
  ASSERT_TRUE(data.open(QIODevice::WriteOnly));
  data.write(Encoded(text, c.encoding));
  data.close();
  const QString root = QStringLiteral(REPORTS_SAMPLE_DIR);
  // The template comes from the sample folder of the case's language; the data file is the one
  // written above.
  const ReportSource source{root + u'/' + QString::fromStdString(c.language) + u'/' +
                                QString::fromStdString(c.report) + QStringLiteral(".ozr"),
                            dataPath, kField, kLine};
  OpenedReport opened = OpenReport(source);
  ASSERT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  const report::ReportDocument& document = *opened.document;
  // Waits for the records' order before any page is searched, so that both the finder and the
  // painted pages use the final order.
  document.waitForOrder();
  // More than 10 pages keeps the check that painted is under a quarter of the pages meaningful.
  ASSERT_GT(document.pageCount(), 10);

  for (const Needle& needle : NeedlesFor(document)) {
    const Qt::CaseSensitivity cs = needle.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Record by record, and after one pass over the data file's bytes.
    const report::ReportFind find(document, needle.text, cs, needle.wholeWord);
    // This second finder runs scanData before it is asked. Its hits must agree with the
    // record-by-record finder in position, column and offset.
    const report::ReportFind scanned(document, needle.text, cs, needle.wholeWord);
    scanned.scanData();
    qint64 total = 0;
    int painted = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
      // The reference is FindOnPage, which searches what a page shows when painted.
      const QList<report::PageHit> expected = report::FindOnPage(document, page, needle.text, cs, needle.wholeWord);
      QList<report::PageHit> found = find.hitsOnPage(page);
      const QList<report::PageHit> afterScan = scanned.hitsOnPage(page);
      ASSERT_EQ(afterScan.size(), found.size()) << "after the scan, page " << page;
      for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(afterScan[i].position == found[i].position && afterScan[i].column == found[i].column &&
                    afterScan[i].at == found[i].at)
            << "after the scan, page " << page;
      }
      // Counts the pages for which paintsPage is true. The check below limits this count for texts
      // found only in records.
      painted += find.paintsPage(page) ? 1 : 0;
      total += expected.size();
      const std::string where = "\"" + needle.text.toStdString() + "\" case " + std::to_string(needle.matchCase) +
                                " words " + std::to_string(needle.wholeWord) + " page " + std::to_string(page);
      ASSERT_EQ(found.size(), expected.size()) << where;
      for (qsizetype i = 0; i < expected.size(); ++i) {
        const report::PageHit& e = expected[i];
        const report::PageHit& f = found[i];
        EXPECT_TRUE(f.page == e.page && f.order == e.order && f.position == e.position && f.column == e.column &&
                    f.text == e.text && f.at == e.at)
            << where << "\n expected " << Describe(e).toStdString() << "\n found    " << Describe(f).toStdString();
      }
    }
    // Texts only records hold must take the shortcut on most pages.
    if (needle.text == QStringLiteral("Win32") || needle.text == QStringLiteral("zzqx-none")) {
      // For example, with 40 pages, fewer than 10 may be painted.
      EXPECT_LT(painted, document.pageCount() / 4) << needle.text.toStdString();
    }
    // Every report except TVR_Hardware_Detail must yield at least one Win32 hit, so the comparison
    // is not made only on empty results.
    if (needle.text == QStringLiteral("Win32") && c.report != "TVR_Hardware_Detail") {
      EXPECT_GT(total, 0);
    }
  }
}

// Ten cases across four sample reports, three encodings and both languages; CaseName names each
// instance.
INSTANTIATE_TEST_SUITE_P(
    Reports, FindOverData,
    ::testing::Values(Case{"TVR_Virus_List", "utf8", "EN"}, Case{"TVR_Virus_List", "cp949", "KO"},
                      Case{"TVR_Virus_Group", "utf8", "KO"}, Case{"TVR_Virus_Group", "utf16le", "EN"},
                      Case{"TVR_Virus_Group", "cp949", "KO"}, Case{"TVR_Virus_Top10", "utf8", "KO"},
                      Case{"TVR_Virus_Top10", "utf16le", "KO"}, Case{"TVR_Hardware_Detail", "utf8", "EN"},
                      Case{"TVR_Hardware_Detail", "cp949", "KO"}, Case{"TVR_Hardware_Detail", "utf16le", "KO"}),
    CaseName);
