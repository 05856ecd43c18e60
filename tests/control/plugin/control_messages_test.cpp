// A report that cannot be shown leaves a message inside the control that
// names the file and the problem, in the language of the report root.
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

#include "hosted_control.h"
#include "viewer_test_support.h"

using namespace viewertest;

namespace {

// A minimal template: a title and two columns, the second formatted as a number.
const std::string kTemplate =
    "ozr 1\n"
    "title \"Nodes\"\n"
    "column data=PCName caption=\"PC\"\n"
    "column data=Count caption=\"Count\" format=number\n";
// The first row names the columns, and the other two are records.
const std::vector<std::vector<std::string>> kRows = {{"PCName", "Count"}, {"PC-1", "3"}, {"PC-2", "5"}};

// Each value is one way a report fails to show. Prepare damages a freshly written report
// accordingly.
enum class Fault { MissingTemplate, BrokenTemplate, MissingData, DataIsADirectory, NameLeavesRoot };

// For Korean cases englishWords is empty, because only the presence of Hangul is checked there.
struct MessageCase {
  const char* label;
  Fault fault;
  const char* language;
  const char* englishWords;  // part of the English headline
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }

// The parameter text to open, and the path or name the message must contain.
struct Prepared {
  QString text;
  QString namedFile;  // what the message must name
};

// Writes a working report first, then breaks one part of it. The template sits under the language
// folder, and the data file sits one level up, shared by both languages.
Prepared Prepare(const testsupport::TempDir& dir, Fault fault, const std::string& language) {
  WrittenReport report = WriteReport(dir, language, "Nodes", kTemplate, kRows);
  const QString base = QString::fromStdString(dir.path().string());
  const QString templateFile = base + QStringLiteral("/Norvasta_Report/") + QString::fromStdString(language) +
                               QStringLiteral("/Nodes.ozr");
  const QString dataFile = base + QStringLiteral("/Norvasta_Report/Nodes.txt");
  switch (fault) {
    case Fault::MissingTemplate:
      QFile::remove(templateFile);
      return {report.text, templateFile};
    case Fault::BrokenTemplate:
      dir.WriteFile("Norvasta_Report/" + language + "/Nodes.ozr", "ozr 1\ncolumn caption=\"no data\"\nbogus line\n");
      return {report.text, templateFile};
    case Fault::MissingData:
      QFile::remove(dataFile);
      return {report.text, dataFile};
    // A directory at the data file's path keeps the path present but unreadable as a file.
    case Fault::DataIsADirectory:
      QFile::remove(dataFile);
      QDir().mkpath(dataFile);
      return {report.text, dataFile};
    case Fault::NameLeavesRoot: {
      // A real file outside the root, so only the refusal can stop it.
      dir.WriteFile("secret.ozr", kTemplate);
      // The template name climbs out of the root with backslash-separated parent steps. The
      // message only needs to name the file itself.
      return {ParameterText(report.root, QStringLiteral("..\\..\\secret.ozr"), report.dataFile), QStringLiteral("secret.ozr")};
    }
  }
  // Every enumerator returns inside the switch, so this line only satisfies the function's return
  // path.
  return {};
}

}  // namespace

class ControlMessage : public ::testing::TestWithParam<MessageCase> {};

// Opens the prepared report and waits for loading. The viewer must then be in the "message" state,
// with messageText naming the file.
TEST_P(ControlMessage, NamesTheFileAndTheProblemInTheRootsLanguage) {
  const MessageCase c = GetParam();
  testsupport::TempDir dir;
  const Prepared prepared = Prepare(dir, c.fault, c.language);
  HostedControl hosted(QSize(700, 500));
  ASSERT_TRUE(hosted.control);
  ASSERT_TRUE(hosted.open(prepared.text));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  QWidget* viewer = hosted.viewer();
  ASSERT_EQ(viewer->property("viewerState").toString(), QStringLiteral("message"));
  const QString message = viewer->property("messageText").toString();
  EXPECT_TRUE(message.contains(prepared.namedFile)) << message.toStdString();
  // A case counts as Korean only for language code KO. For other cases the headline must contain
  // the English words as well as having no Hangul.
  const bool korean = QByteArray(c.language) == "KO";
  // The headline is the first line, and the details are everything after the first line feed.
  const QString headline = message.section(u'\n', 0, 0);
  EXPECT_EQ(HasHangul(headline), korean) << headline.toStdString();
  if (!korean) {
    EXPECT_TRUE(headline.contains(QString::fromLatin1(c.englishWords))) << headline.toStdString();
  }
  // The details under the headline are in the same language; names and places stay as they are.
  // A missing file has none beyond its name: the headline says it all.
  const QString details = message.section(u'\n', 1);
  // For a missing file the details are exactly its path, so they hold no Hangul even in Korean.
  const bool missing = c.fault == Fault::MissingTemplate || c.fault == Fault::MissingData;
  EXPECT_EQ(HasHangul(details), korean && !missing) << details.toStdString();
  if (missing) {
    EXPECT_EQ(details, prepared.namedFile);
  }
  if (c.fault == Fault::BrokenTemplate) {
    EXPECT_TRUE(details.contains(QStringLiteral("Nodes.ozr:"))) << details.toStdString();
  }
  // The message is on screen, not only a property.
  auto* shown = viewer->findChild<QLabel*>(QStringLiteral("messageHeadline"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->text(), headline);
  EXPECT_FALSE(FindAction(viewer, "print")->isEnabled()) << "nothing to print";
  GrabToPng(&hosted.host, QStringLiteral("message-%1").arg(QString::fromLatin1(c.label)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ControlMessage,
    ::testing::Values(MessageCase{"missing_template_en", Fault::MissingTemplate, "EN", "template was not found"},
                      MessageCase{"missing_template_ko", Fault::MissingTemplate, "KO", ""},
                      MessageCase{"broken_template_en", Fault::BrokenTemplate, "EN", "template has errors"},
                      MessageCase{"broken_template_ko", Fault::BrokenTemplate, "KO", ""},
                      MessageCase{"missing_data_en", Fault::MissingData, "EN", "data file was not found"},
                      MessageCase{"missing_data_ko", Fault::MissingData, "KO", ""},
                      MessageCase{"unreadable_data_en", Fault::DataIsADirectory, "EN", "data file cannot be read"},
                      MessageCase{"unreadable_data_ko", Fault::DataIsADirectory, "KO", ""},
                      MessageCase{"outside_root_en", Fault::NameLeavesRoot, "EN", "outside the report folder"},
                      MessageCase{"outside_root_ko", Fault::NameLeavesRoot, "KO", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlMessage, BrokenTemplateMessageSaysWhichLine) {
  testsupport::TempDir dir;
  const Prepared prepared = Prepare(dir, Fault::BrokenTemplate, "EN");
  HostedControl hosted(QSize(700, 500));
  ASSERT_TRUE(hosted.open(prepared.text));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  const QString message = hosted.viewer()->property("messageText").toString();
  EXPECT_TRUE(message.contains(QStringLiteral("Nodes.ozr:2")) || message.contains(QStringLiteral("Nodes.ozr:3")))
      << message.toStdString();
}

// Writing the report again restores the data file. Opening it afterwards must switch the viewer to
// "report" and clear messageText.
TEST(ControlMessage, AFollowingGoodReportReplacesTheMessage) {
  testsupport::TempDir dir;
  const Prepared bad = Prepare(dir, Fault::MissingData, "EN");
  HostedControl hosted(QSize(700, 500));
  ASSERT_TRUE(hosted.open(bad.text));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  ASSERT_EQ(hosted.viewer()->property("viewerState").toString(), QStringLiteral("message"));
  const WrittenReport good = WriteReport(dir, "EN", "Nodes", kTemplate, kRows);
  ASSERT_TRUE(hosted.open(good.text));
  ASSERT_TRUE(WaitUntilLoaded(hosted.viewer()));
  EXPECT_EQ(hosted.viewer()->property("viewerState").toString(), QStringLiteral("report"));
  EXPECT_TRUE(hosted.viewer()->property("messageText").toString().isEmpty());
}
