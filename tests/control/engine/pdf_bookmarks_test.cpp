// Bookmarks of exported PDFs, read back with qpdf's own command-line tool
// and checked against the pages' text as pdftotext extracts it.
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <csignal>

#include "control/engine/pdf_bookmarks.h"
#include "control/engine/pdf_export.h"
#include "control/engine/report_opener.h"
#include "engine_fixture.h"

using namespace engine;
using enginetest::ReportFiles;

namespace {

// One outline entry as qpdf reports it, with the entries nested under it.
struct Mark {
  QString title;
  int page = 0;  // 1-based
  std::vector<Mark> kids;
};

// Recurses into "kids"; a missing key gives an empty title, page 0 or no children.
std::vector<Mark> ReadMarks(const QJsonArray& items) {
  std::vector<Mark> marks;
  for (const QJsonValue& value : items) {
    const QJsonObject item = value.toObject();
    marks.push_back({item.value(QStringLiteral("title")).toString(), item.value(QStringLiteral("destpageposfrom1")).toInt(),
                     ReadMarks(item.value(QStringLiteral("kids")).toArray())});
  }
  return marks;
}

// The outline as `qpdf --json` reads it from the file.
std::vector<Mark> Bookmarks(const QString& pdf) {
  QProcess qpdf;
  // --json-key=outlines limits qpdf's output to the outline, whose entries give their destination
  // as destpageposfrom1.
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
  // A failure is recorded without stopping the test, and the empty result then fails the callers'
  // size checks.
  if (!qpdf.waitForFinished(60000) || qpdf.exitCode() != 0) {
    ADD_FAILURE() << "qpdf failed: " << qpdf.readAllStandardError().toStdString();
    return {};
  }
  const QJsonObject json = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
  return ReadMarks(json.value(QStringLiteral("outlines")).toArray());
}

// Each page's text, first page first.
QStringList PageTexts(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  // pdftotext ends each page with a form feed, so the piece after the last one is blank and is
  // dropped.
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// `groups` departments with Korean names, `perGroup` PCs each.
std::string GroupedData(int groups, int perGroup) {
  // Group g is named 영업NN팀, with g padded to two digits; e.g. g = 3, i = 5 gives 영업03팀 and
  // PC-3005, so PC names stay distinct while perGroup stays at or below 1000.
  std::string text = "Department^NVFIELD^PCName^NVFIELD^Count^NVLINE^";
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < perGroup; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%02d", g);
      text += std::string("영업") + name + "팀^NVFIELD^PC-" + std::to_string(g * 1000 + i) + "^NVFIELD^1^NVLINE^";
    }
  return text;
}

// Groups by Department, printing a header with the group's value and count and a subtotal footer.
const char* const kGroupedTemplate =
    "ozr 1\n"
    "title \"부서별 PC 현황\"\n"
    "column data=PCName caption=\"PC 이름\" width=12\n"
    "column data=Count caption=\"건수\" width=6 format=number\n"
    "group data=Department header=\"부서: {value} ({count}대)\" footer=\"소계 {count}대\"\n";

// Writes R.ozr and R.txt into the installation and opens them; a failed open is non-fatal and
// returns what OpenReport gave, which callers check with ASSERT.
std::unique_ptr<report::ReportDocument> Open(const ReportFiles& files, const char* templateText, const std::string& data) {
  OpenedReport opened = OpenReport(files.source(files.writeTemplate("R.ozr", templateText), files.writeData("R.txt", data)));
  EXPECT_TRUE(opened.error.ok()) << ErrorMessage(opened.error, MessageLanguage::English).toStdString();
  return std::move(opened.document);
}

QString Message(const EngineError& error) { return ErrorMessage(error, MessageLanguage::English); }

}  // namespace

TEST(PdfBookmarks, TitleOnTopAndEveryGroupToThePageOfItsHeader) {
  ReportFiles files;
  const int groups = 12;
  auto document = Open(files, kGroupedTemplate, GroupedData(groups, 37));
  ASSERT_TRUE(document);
  const QString out = files.path("grouped.pdf");
  const EngineError error = ExportPdf(*document, out);
  ASSERT_TRUE(error.ok()) << Message(error).toStdString();

  const QStringList pages = PageTexts(out);
  // pdftotext must find exactly as many pages as the document reports.
  ASSERT_EQ(pages.size(), document->pageCount());
  ASSERT_GT(pages.size(), groups / 2) << "the groups must spread over many pages";
  const std::vector<Mark> marks = Bookmarks(out);
  // The title is the only top-level entry, and the groups hang beneath it.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].title, QStringLiteral("부서별 PC 현황"));
  EXPECT_EQ(marks[0].page, 1);
  ASSERT_EQ(marks[0].kids.size(), static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) {
    const Mark& mark = marks[0].kids[static_cast<std::size_t>(g)];
    // Pads g to two digits with zeros, the same way snprintf's %02d did when the data was made.
    const QString name = QStringLiteral("영업%1팀").arg(g, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(mark.title, name);
    EXPECT_TRUE(mark.kids.empty());
    // The page where the group's header is printed first.
    const QString header = QStringLiteral("부서: %1 (37대)").arg(name);
    // Takes the first page that contains the group's header; headerPage stays 0 if no page has it,
    // and the comparison then fails.
    int headerPage = 0;
    for (int p = 0; p < pages.size() && headerPage == 0; ++p)
      if (pages[p].contains(header)) headerPage = p + 1;
    EXPECT_EQ(mark.page, headerPage);
  }
}

TEST(PdfBookmarks, UngroupedReportHasTheTitleOnly) {
  ReportFiles files;
  // The detection template has no group line, so no group bookmarks may appear.
  auto document = Open(files, enginetest::kDetectionTemplate, enginetest::DetectionData(300));
  ASSERT_TRUE(document);
  const QString out = files.path("plain.pdf");
  ASSERT_TRUE(ExportPdf(*document, out).ok());
  const std::vector<Mark> marks = Bookmarks(out);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].title, QStringLiteral("바이러스 탐지 현황"));
  EXPECT_EQ(marks[0].page, 1);
  EXPECT_TRUE(marks[0].kids.empty());
}

// Pages that cannot be read back whole are refused, not passed on repaired.
struct BadPages {
  const char* name;
  // For example, 50 keeps the first half of the exported bytes.
  int keepBytesPercent;  // of a real export; -1: not a PDF at all
  // Added to the document's real page count before it is passed as the expected number of pages.
  int expectedPagesDelta;
};

void PrintTo(const BadPages& bad, std::ostream* os) { *os << bad.name; }

class PdfBookmarksRefuse : public ::testing::TestWithParam<BadPages> {};

TEST_P(PdfBookmarksRefuse, UnreadablePagesAreAnErrorAndNothingIsClaimed) {
  ReportFiles files;
  auto document = Open(files, kGroupedTemplate, GroupedData(6, 40));
  ASSERT_TRUE(document);
  const QString whole = files.path("whole.pdf");
  ASSERT_TRUE(ExportPdf(*document, whole).ok());
  QFile wholeFile(whole);
  ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
  const QByteArray bytes = wholeFile.readAll();

  const BadPages bad = GetParam();
  QTemporaryFile pages;
  ASSERT_TRUE(pages.open());
  // -1 writes bytes that start like a ZIP archive; any other value writes that share of the real
  // export.
  pages.write(bad.keepBytesPercent < 0 ? QByteArray("PK\x03\x04 this is a spreadsheet, not a PDF\n")
                                       : bytes.left(bytes.size() * bad.keepBytesPercent / 100));
  pages.flush();
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  control::DetailText problem;
  // APageMissing keeps the whole file but claims one page more than it holds.
  EXPECT_FALSE(WritePdfWithBookmarks(pages.fileName(), document->pageCount() + bad.expectedPagesDelta,
                                     ReportBookmarks(*document), out, &problem));
  // A refusal must come with a description of the problem.
  EXPECT_FALSE(problem.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfBookmarksRefuse,
                         ::testing::Values(BadPages{"NotAPdf", -1, 0}, BadPages{"CutInHalf", 50, 0},
                                           BadPages{"APageMissing", 100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfBookmarks, DiskFullWhileAddingThemLeavesTheOldFileAndNoLeftovers) {
  ReportFiles files;
  // Many groups: the outline adds enough bytes that a limit just under the
  // finished file's size lets the pages through and stops the final file.
  auto document = Open(files, kGroupedTemplate, GroupedData(90, 3));
  ASSERT_TRUE(document);
  const QString measured = files.path("measure.pdf");
  ASSERT_TRUE(ExportPdf(*document, measured).ok());
  // The finished file's size, outline included, sets the limit used below.
  const qint64 size = QFileInfo(measured).size();

  QDir().mkpath(files.path("out"));
  const QString target = files.path("out/report.pdf");
  {
    // The target already exists with known content, which a failed export must leave unchanged.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier export");
  }
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the test
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  // Writes beyond 64 bytes under the finished size fail; e.g. for a size of 200000, bytes past
  // 199936 cannot be written.
  limited.rlim_cur = static_cast<rlim_t>(size - 64);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const EngineError error = ExportPdf(*document, target);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(error.kind, EngineErrorKind::ExportFailed);
  EXPECT_TRUE(Message(error).contains(target)) << Message(error).toStdString();
  QFile kept(target);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("an earlier export"));
  // Including hidden files catches temporary files; only report.pdf may remain.
  EXPECT_EQ(QDir(files.path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
}
