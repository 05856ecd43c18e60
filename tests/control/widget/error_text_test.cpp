// An error in the reload bar and on the message panel gives its reason once:
// a detail that only repeats the headline in other words is left out, and
// one that adds figures stands in the bar's one line instead of it. The
// errors are the engine's own, from real files where files can cause them.
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <functional>

#include "control/engine/report_opener.h"
#include "control/widget/message_panel.h"
#include "control/widget/reload_bar.h"
#include "viewer_fixture.h"

namespace fs = std::filesystem;
using control::DetailId;
using control::DetailText;
using engine::EngineError;
using engine::EngineErrorKind;
using viewertest::GrabToPng;

namespace {

struct ErrorCase {
  const char* label;
  std::function<EngineError(const fs::path& dir)> make;
  const char* english;  // what names the reason, in words the headline or a detail uses
  const char* korean;
  // The panel's headline is a heading over the details: a detail that
  // gives the headline's reason with its figures stays under it.
  const char* figures = nullptr;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Opens template `t` with data `d` (written unless null) from a folder two
// levels down, as an installation keeps them.
EngineError Open(const fs::path& dir, const char* templateText, const char* dataText,
                 const engine::Progress& progress = {}) {
  const fs::path templatePath = dir / "Norvasta_Report" / "EN" / "R.ozr";
  const fs::path dataPath = dir / "Norvasta_Report" / "R.txt";
  fs::create_directories(templatePath.parent_path());
  if (templateText != nullptr) Write(templatePath, templateText);
  if (dataText != nullptr) Write(dataPath, dataText);
  engine::ReportSource source{QString::fromStdString(templatePath.string()), QString::fromStdString(dataPath.string()),
                              QStringLiteral("^NVFIELD^"), QStringLiteral("^NVLINE^")};
  return engine::OpenReport(source, progress).error;
}

const char* kTemplate = "ozr 1\ntitle T\ncolumn data=Name\n";
const char* kData = "Name^NVLINE^\r\nA^NVLINE^\r\nB^NVLINE^\r\n";

// As the data reader words a problem of the file.
EngineError DataProblem(EngineErrorKind kind, const fs::path& dir, DetailText problem) {
  const QString path = QString::fromStdString((dir / "R.txt").string());
  return {kind, path, {DetailText(DetailId::DataFileProblem, {path, std::move(problem)})}};
}

class ErrorReason : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorReason, TheBarAndThePanelGiveTheReasonOnce) {
  const ErrorCase c = GetParam();
  testsupport::TempDir dir;
  const EngineError error = c.make(dir.path());
  ASSERT_FALSE(error.ok());
  const QString name = QFileInfo(error.file).fileName();
  for (const auto language : {engine::MessageLanguage::English, engine::MessageLanguage::Korean}) {
    const bool ko = language == engine::MessageLanguage::Korean;
    SCOPED_TRACE(ko ? "Korean" : "English");
    const QRegularExpression reason(QString::fromUtf8(ko ? c.korean : c.english));
    widget::ReloadBar bar;
    bar.setLanguage(language);
    bar.showFailed(error);
    bar.resize(900, bar.sizeHint().height());
    GrabToPng(&bar, QStringLiteral("reload-bar-%1-%2").arg(QString::fromLatin1(c.label), ko ? u"KO" : u"EN"));
    EXPECT_EQ(bar.text().count(reason), 1) << bar.text().toStdString();
    EXPECT_TRUE(bar.text().contains(name)) << "names the file: " << bar.text().toStdString();
    EXPECT_FALSE(bar.text().contains(error.file)) << "by its name: " << bar.text().toStdString();

    widget::MessagePanel panel;
    panel.showError(error, language);
    if (c.figures == nullptr) {
      EXPECT_EQ(panel.text().count(reason), 1) << panel.text().toStdString();
    } else {
      EXPECT_TRUE(panel.text().contains(QString::fromUtf8(c.figures))) << panel.text().toStdString();
      EXPECT_TRUE(bar.text().contains(QString::fromUtf8(c.figures))) << bar.text().toStdString();
    }
    EXPECT_TRUE(panel.text().startsWith(engine::ErrorHeadline(error.kind, language))) << panel.text().toStdString();
    EXPECT_TRUE(panel.text().contains(error.file)) << panel.text().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorReason,
    ::testing::Values(
        ErrorCase{"DataEmpty", [](const fs::path& d) { return Open(d, kTemplate, ""); }, "empty", "비어"},
        ErrorCase{"DataMissing", [](const fs::path& d) { return Open(d, kTemplate, nullptr); },
                  "not found|does not exist", "찾을 수 없|파일이 없"},
        ErrorCase{"TemplateMissing", [](const fs::path& d) { return Open(d, nullptr, kData); },
                  "not found|does not exist", "찾을 수 없|파일이 없"},
        ErrorCase{"DataIsAFolder",
                  [](const fs::path& d) {
                    fs::create_directories(d / "Norvasta_Report" / "R.txt");
                    return Open(d, kTemplate, nullptr);
                  },
                  "director", "디렉터리"},
        ErrorCase{"ReadingCancelled",
                  [](const fs::path& d) { return Open(d, kTemplate, kData, [](qint64, qint64) { return false; }); },
                  "ancel", "취소"},
        ErrorCase{"DataChanged",
                  [](const fs::path& d) {
                    return DataProblem(EngineErrorKind::DataChanged, d, DetailText(DetailId::ChangedWhileShown));
                  },
                  "changed", "바뀌"},
        ErrorCase{"TooLarge",
                  [](const fs::path& d) {
                    return DataProblem(
                        EngineErrorKind::DataTooLarge, d,
                        DetailText(DetailId::FileTooLarge, {QStringLiteral("9 GiB"), QStringLiteral("4 GiB")}));
                  },
                  "too large", "너무 큽니다", "9 GiB"},
        ErrorCase{"TooManyRecords",
                  [](const fs::path& d) {
                    return DataProblem(EngineErrorKind::DataTooLarge, d, DetailText(DetailId::TooManyRecords, {1000}));
                  },
                  "too large|more than", "너무 큽니다|많습니다", "1000"},
        ErrorCase{"NoMemoryToIndex",
                  [](const fs::path& d) {
                    return DataProblem(EngineErrorKind::OutOfMemory, d, DetailText(DetailId::NotEnoughMemoryToIndex));
                  },
                  "memory", "메모리"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
