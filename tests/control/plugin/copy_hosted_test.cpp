// Select all and copy in the control as the module hosts it, on a sample
// report: every record reaches the clipboard as one tab-separated row.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "hosted_control.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

// The root of the sample installation, fixed at build time.
const QString kInstall = QStringLiteral(REPORTS_SAMPLE_INSTALL);

// For a grouped report the column count includes the leading group-value column.
struct HostedCopyCase {
  const char* name;
  const char* language;
  int columns;  // in the table: a grouped report's group value, then the template's
  QString firstCaption;
};

void PrintTo(const HostedCopyCase& c, std::ostream* os) { *os << c.name << " " << c.language; }

class HostedCopy : public ::testing::TestWithParam<HostedCopyCase> {};

TEST_P(HostedCopy, CtrlAThenCtrlShiftCCopiesEveryRecordWithCaptions) {
  const QString name = QString::fromLatin1(GetParam().name);
  const QString data = kInstall + QStringLiteral("/Norvasta_Report/") + name + QStringLiteral(".txt");
  QFile file(data);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Counts the line markers and subtracts the caption line. For example, 11 markers mean 10
  // records.
  const qsizetype records = file.readAll().count("^NVLINE^") - 1;  // the first line names the columns

  HostedControl hosted;
  ASSERT_TRUE(hosted.control);
  const QString language = QString::fromLatin1(GetParam().language);
  ASSERT_TRUE(hosted.open(SampleParameterText(name, language)));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  auto* pages = hosted.viewer()->findChild<QAbstractScrollArea*>(QStringLiteral("pageView"));
  ASSERT_NE(pages, nullptr);
  // The page view needs focus so that the key clicks reach its shortcuts.
  pages->setFocus();
  QTest::keyClick(pages, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A selects everything, then Ctrl+Shift+C copies it with the captions as the first row.
  QTest::keyClick(pages, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

  const QString copied = QApplication::clipboard()->text();
  // Every row ends in CRLF, so splitting leaves one empty trailing element, which is removed next.
  ASSERT_TRUE(copied.endsWith(QStringLiteral("\r\n")));
  QStringList lines = copied.split(QStringLiteral("\r\n"));
  lines.removeLast();
  // One caption line plus one line per record in the data file, including records beyond the first
  // page.
  ASSERT_EQ(lines.size(), records + 1) << "captions and every record, not only the first page";
  // A row of n columns has n-1 tabs.
  for (const QString& line : lines) ASSERT_EQ(line.count(u'\t'), GetParam().columns - 1) << line.toStdString();
  EXPECT_EQ(lines.first().section(u'\t', 0, 0), GetParam().firstCaption);
}

// Two samples: a grouped Korean report of 6 columns whose first caption is the group column, and
// an English report of 8 columns.
INSTANTIATE_TEST_SUITE_P(
    Samples, HostedCopy,
    ::testing::Values(HostedCopyCase{"TVR_MalCode_Group", "KO", 6, QStringLiteral("부서")},
                      HostedCopyCase{"TVRC_Virus", "EN", 8, QStringLiteral("Detected")}),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.language; });

}  // namespace
