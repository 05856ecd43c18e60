// The document keeps nothing: New and Open change only its path and flag,
// Open reads nothing, and no save ever writes, creates or empties a file.

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/message_box.h"
#include "frame/reports_doc.h"
#include "tests/support/temp_dir.h"

namespace {

// Every message box is captured into m_boxes instead of shown, so tests can count boxes and read
// their text. TearDown installs an empty presenter, so the lambda capturing this does not outlive
// the fixture.
class ReportsDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxPresenter([this](const QString& text) { m_boxes.append(text); });
  }
  void TearDown() override { SetMessageBoxPresenter({}); }

  // Reads the whole file in binary mode, so no line-end translation alters the bytes compared.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  testsupport::TempDir m_dir;
  QStringList m_boxes;
};

TEST_F(ReportsDoc, NewClearsPathAndModifiedFlag) {
  CReportsDoc document;
  const auto file = m_dir.WriteFile("report.txt", "data");
  ASSERT_TRUE(document.OnOpenDocument(QString::fromStdString(file.string())));
  document.SetModifiedFlag(true);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.OnNewDocument());
  EXPECT_TRUE(document.PathName().isEmpty());
  EXPECT_FALSE(document.IsModified());
  // After New, the title is the Korean untitled name, not one taken from the previously opened
  // path.
  EXPECT_EQ(document.Title(), QStringLiteral("제목 없음"));
  EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(ReportsDoc, OpenTakesThePathAndReadsNothing) {
  // The explicit length 13 keeps every byte of the literal (3 + 1 + 7 + 1 + 1): the embedded NUL,
  // the 0xFF byte and the literal's closing NUL. Constructing from the pointer alone would stop at
  // the first NUL.
  const std::string content = std::string("any\0content\xff", 13);
  const auto file = m_dir.WriteFile("sub/data.ozr", content);
  // The write time shows the file was not rewritten at all, not even with identical bytes.
  const auto before = std::filesystem::last_write_time(file);
  CReportsDoc document;
  document.SetModifiedFlag(true);
  ASSERT_TRUE(document.OnOpenDocument(QString::fromStdString(file.string())));
  EXPECT_EQ(document.PathName(), QString::fromStdString(file.string()));
  // The title is the file name alone, without its directories.
  EXPECT_EQ(document.Title(), QStringLiteral("data.ozr"));
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(Read(file), content);
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
  EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(ReportsDoc, FailedOpenReportsInKoreanAndKeepsTheDocument) {
  const auto kept = m_dir.WriteFile("kept.txt", "x");
  CReportsDoc document;
  ASSERT_TRUE(document.OnOpenDocument(QString::fromStdString(kept.string())));
  document.SetModifiedFlag(true);

  const QString missing = QString::fromStdString((m_dir.path() / "missing.txt").string());
  const QString directory = QString::fromStdString(m_dir.path().string());
  // A missing file, a directory and an empty path each must fail with exactly one box containing
  // the Korean failure text. The earlier path and the modified flag stay as they were.
  for (const QString& path : {missing, directory, QString()}) {
    m_boxes.clear();
    EXPECT_FALSE(document.OnOpenDocument(path)) << path.toStdString();
    ASSERT_EQ(m_boxes.size(), 1) << path.toStdString();
    EXPECT_TRUE(m_boxes[0].contains(QStringLiteral("문서를 열지 못했습니다."))) << path.toStdString();
    EXPECT_EQ(document.PathName(), QString::fromStdString(kept.string()));
    EXPECT_TRUE(document.IsModified());
  }
}

TEST_F(ReportsDoc, SaveNeverWritesCreatesOrEmptiesAFile) {
  const std::string content = "the report's data, not the document's";
  const auto opened = m_dir.WriteFile("opened.txt", content);
  CReportsDoc document;
  ASSERT_TRUE(document.OnOpenDocument(QString::fromStdString(opened.string())));
  document.SetModifiedFlag(true);

  // Saving to its own path reports success and clears the modified flag, yet leaves the opened
  // file's bytes unchanged.
  EXPECT_TRUE(document.OnSaveDocument(document.PathName()));
  EXPECT_EQ(Read(opened), content);
  EXPECT_FALSE(document.IsModified());

  const auto fresh = m_dir.path() / "fresh.txt";
  // Saving under a new name also reports success, yet no file appears there.
  EXPECT_TRUE(document.OnSaveDocument(QString::fromStdString(fresh.string())));
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_TRUE(m_boxes.isEmpty());
}

}  // namespace
