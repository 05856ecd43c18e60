// An export that cannot be finished (the disk fills up, the user cancels,
// the target cannot be written) says why and leaves an existing file of the
// same name exactly as it was, with no temporary file left beside it.
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bad_report_files.h"
#include "control/engine/report_export.h"

namespace badinput {
namespace {

using engine::EngineErrorKind;

std::string ManyRecords(int count) {
  std::string text = "A^NVFIELD^B^NVFIELD^N^NVLINE^\r\n";
  for (int i = 0; i < count; ++i) {
    text += "record " + std::to_string(i) + " \xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98^NVFIELD^" +
            std::to_string(i * 7919 % 100003) + " text^NVFIELD^" + std::to_string(i % 97) + "^NVLINE^\r\n";
  }
  return text;
}

// Files can grow to `bytes` only, as on a disk that is nearly full: a write
// past it fails with EFBIG (the signal that would end the process is
// ignored meanwhile). Restores the limit when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_old;
    limited.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  bool active() const { return m_active; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_active = false;
};

class ExportFailure : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const QString tmpl = m_files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
    const QString data = m_files.write("Norvasta_Report/R.txt", ManyRecords(5000));
    m_opened = engine::OpenReport(m_files.source(tmpl, data));
    ASSERT_TRUE(m_opened.document);
    m_outDir = m_files.path("out");
    m_target = m_files.write(std::string("out/report.") + GetParam(), kOldContent);
  }

  // The target holds its old bytes and nothing else lies beside it.
  void ExpectTargetUntouched() const {
    QFile file(m_target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kOldContent));
    EXPECT_EQ(FilesIn(m_outDir), QStringList{QStringLiteral("report.") + GetParam()});
  }

  static constexpr char kOldContent[] = "an earlier export the user wants to keep\n";
  ReportFiles m_files;
  engine::OpenedReport m_opened;
  QString m_outDir;
  QString m_target;
};

TEST_P(ExportFailure, DiskFullIsReportedAndTheOldFileStays) {
  engine::EngineError error;
  {
    const FileSizeLimit limit(4 * 1024);
    ASSERT_TRUE(limit.active());
    error = engine::ExportReport(*m_opened.document, m_target);
  }
  EXPECT_EQ(error.kind, EngineErrorKind::ExportFailed);
  const QString message = engine::ErrorMessage(error, engine::MessageLanguage::English);
  EXPECT_TRUE(message.contains(m_target)) << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
  ExpectTargetUntouched();
}

TEST_P(ExportFailure, CancellingAtAnyPointLeavesTheOldFile) {
  // How often a whole export asks whether to go on, written elsewhere.
  int total = 0;
  const QString elsewhere = m_files.path(std::string("count.") + GetParam());
  ASSERT_TRUE(engine::ExportReport(*m_opened.document, elsewhere, [&](qint64, qint64) { return ++total > 0; }).ok());
  ASSERT_GE(total, 2);
  // The last call comes when everything is written: cancelling there is too late.
  for (int stopAt : {1, total / 2, total - 1}) {
    SCOPED_TRACE(stopAt);
    int calls = 0;
    const engine::EngineError error =
        engine::ExportReport(*m_opened.document, m_target, [&](qint64, qint64) { return ++calls < stopAt; });
    EXPECT_EQ(error.kind, EngineErrorKind::Cancelled);
    ExpectTargetUntouched();
  }
}

TEST_P(ExportFailure, ASuccessfulExportReplacesTheOldFileWhole) {
  const engine::EngineError error = engine::ExportReport(*m_opened.document, m_target);
  ASSERT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
  QFile file(m_target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_GT(file.size(), 4 * 1024);  // so the disk-full case above really runs out
  EXPECT_EQ(FilesIn(m_outDir), QStringList{QStringLiteral("report.") + GetParam()});
}

// Wherever the files stop growing (the export's own, the PDF's scratch
// file, the XLSX library's temporary files, which hold the sheets
// uncompressed and so fill up before the workbook does), the export either
// fails, leaving the old file, or writes the whole file: never part of one
// reported as done.
TEST_P(ExportFailure, EveryFileSizeLimitFailsOrWritesTheWholeFile) {
  const QString whole = m_files.path(std::string("whole.") + GetParam());
  ASSERT_TRUE(engine::ExportReport(*m_opened.document, whole).ok());
  const qint64 wholeSize = QFileInfo(whole).size();
  int failed = 0;
  for (rlim_t limit = 4 * 1024; limit < rlim_t(wholeSize) * 16; limit *= 2) {
    SCOPED_TRACE(limit);
    engine::EngineError error;
    {
      const FileSizeLimit fileSizeLimit(limit);
      ASSERT_TRUE(fileSizeLimit.active());
      error = engine::ExportReport(*m_opened.document, m_target);
    }
    if (error.ok()) {
      // A workbook carries the time it was made, which compresses a byte
      // shorter or longer from one second to the next; a lost row or part
      // costs far more than that.
      const qint64 slack = QString(GetParam()) == QStringLiteral("xlsx") ? 8 : 0;
      EXPECT_LE(std::abs(QFileInfo(m_target).size() - wholeSize), slack) << "reported as done, but not all of it";
      EXPECT_EQ(FilesIn(m_outDir), QStringList{QStringLiteral("report.") + GetParam()});
      // Put the old file back for the next, smaller or larger, limit.
      ASSERT_TRUE(QFile::remove(m_target));
      m_files.write(std::string("out/report.") + GetParam(), kOldContent);
    } else {
      ++failed;
      EXPECT_EQ(error.kind, EngineErrorKind::ExportFailed);
      const QString message = engine::ErrorMessage(error, engine::MessageLanguage::English);
      EXPECT_TRUE(message.contains(m_target)) << message.toStdString();
      ExpectTargetUntouched();
    }
  }
  EXPECT_GT(failed, 0);
}

// A temporary that a killed export left beside the target (its lock went
// with the process) is removed by the next export of any format; one that a
// live export holds stays.
TEST_P(ExportFailure, TheNextExportRemovesAKilledExportsTemporaryButNotALiveOne) {
  const QString stale = m_files.write("out/.report.pdf.Ab12Cd.part", "half of a killed export");
  const QString live = m_files.write("out/.report.csv.Zz98Yy.part", "an export at work");
  const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
  const engine::EngineError error = engine::ExportReport(*m_opened.document, m_target);
  ::close(liveFd);
  ASSERT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_EQ(FilesIn(m_outDir),
            (QStringList{QStringLiteral(".report.csv.Zz98Yy.part"), QStringLiteral("report.") + GetParam()}));
}

// A target that is a symbolic link (or a chain of them) stays a link: the
// file at its end is replaced, in its own folder, as any target is; a
// dangling link gets the file where it points.
TEST_P(ExportFailure, ALinkedTargetStaysALinkToTheNewFile) {
  const std::string format = GetParam();
  const QString real = m_files.write("elsewhere/real." + format, kOldContent);
  const QString middle = m_files.path("out/middle." + format);
  const QString dangling = m_files.path("out/dangling." + format);
  const QString missing = m_files.path("elsewhere/missing." + format);
  ASSERT_TRUE(QFile::remove(m_target));
  ASSERT_EQ(::symlink(("../elsewhere/real." + format).c_str(), QFile::encodeName(middle).constData()), 0);
  ASSERT_EQ(::symlink(("middle." + format).c_str(), QFile::encodeName(m_target).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(missing).constData(), QFile::encodeName(dangling).constData()), 0);
  const QString reference = m_files.path("reference." + format);
  ASSERT_TRUE(engine::ExportReport(*m_opened.document, reference).ok());

  for (const QString& link : {m_target, dangling}) {
    SCOPED_TRACE(link.toStdString());
    const engine::EngineError error = engine::ExportReport(*m_opened.document, link);
    ASSERT_TRUE(error.ok()) << engine::ErrorMessage(error, engine::MessageLanguage::English).toStdString();
  }
  for (const auto& [link, pointsTo] :
       {std::pair{m_target, "middle." + format}, std::pair{middle, "../elsewhere/real." + format},
        std::pair{dangling, QFile::encodeName(missing).toStdString()}}) {
    char text[4096] = {};
    EXPECT_GT(::readlink(QFile::encodeName(link).constData(), text, sizeof text - 1), 0) << link.toStdString();
    EXPECT_EQ(std::string(text), pointsTo) << "still the same link: " << link.toStdString();
  }
  for (const QString& file : {real, missing}) {
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    // A workbook carries the second it was written, which can compress a
    // byte or two shorter or longer; the other formats are the same size.
    const qint64 slack = format == "xlsx" ? 16 : 0;
    EXPECT_LE(std::abs(QFileInfo(file).size() - QFileInfo(reference).size()), slack) << file.toStdString();
  }
  EXPECT_EQ(FilesIn(m_outDir),
            (QStringList{QStringLiteral("dangling.") + GetParam(), QStringLiteral("middle.") + GetParam(),
                         QStringLiteral("report.") + GetParam()}));
  EXPECT_EQ(FilesIn(m_files.path("elsewhere")),
            (QStringList{QStringLiteral("missing.") + GetParam(), QStringLiteral("real.") + GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportFailure, ::testing::Values("pdf", "csv", "xlsx"));

TEST(ExportTarget, UnwritablePlacesAreNamedAndNothingIsCreated) {
  ReportFiles files;
  const QString tmpl = files.write("Norvasta_Report/KO/R.ozr", kGoodTemplate);
  const QString data = files.write("Norvasta_Report/R.txt", kGoodData);
  const engine::OpenedReport opened = engine::OpenReport(files.source(tmpl, data));
  ASSERT_TRUE(opened.document);
  for (const std::string format : {"pdf", "csv", "xlsx"}) {
    files.write("out/folder." + format + "/inside", "x");  // a directory where the file should go
    for (const QString& target : {files.path("missing/folder/r." + format), files.path("out/folder." + format)}) {
      SCOPED_TRACE(target.toStdString());
      const engine::EngineError error = engine::ExportReport(*opened.document, target);
      EXPECT_EQ(error.kind, EngineErrorKind::ExportFailed);
      EXPECT_TRUE(engine::ErrorMessage(error, engine::MessageLanguage::English).contains(target));
    }
    EXPECT_TRUE(QFile::exists(files.path("out/folder." + format + "/inside")));
  }
  EXPECT_EQ(FilesIn(files.path("out")), QStringList{});
  EXPECT_FALSE(QFile::exists(files.path("missing")));
}

}  // namespace
}  // namespace badinput
