// The command line: argv words (the input cut at NUL bytes) become the
// argument text, which selects the report and composes its paths. The
// selection must always be one of the catalogue's own pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "launch/launch_configuration.h"
#include "launch/report_catalogue.h"
#include "launch/report_paths.h"
#include "platform/command_line.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSelection(std::u16string_view argumentText) {
  const launch::ReportSelection selection = launch::SelectReport(argumentText);
  if (selection.kind != launch::ReportSelection::Kind::Selected) {
    Require(selection.dataFile.empty() && selection.templateName.empty());
    return;
  }
  bool inCatalogue = false;
  for (const launch::CatalogueEntry& entry : launch::kReportCatalogue) {
    if (entry.dataFile == selection.dataFile && entry.templateName == selection.templateName) inCatalogue = true;
  }
  Require(inCatalogue);
  Require(selection.dataFile.size() <= 26 && selection.templateName.size() <= 26);
}

void CheckPaths(std::u16string_view argumentText, bool korean) {
  launch::LaunchConfiguration config;
  config.m_bKorean = korean;
  const std::u16string_view installDir = u"C:\\Console";
  config.m_strInstallDir = installDir;
  const launch::BuildOutcome outcome = launch::BuildReportPaths(config, argumentText);
  if (outcome == launch::BuildOutcome::Accepted) {
    Require(config.m_strReportRoot.starts_with(u"C:\\Console\\Norvasta_Report\\"));
    Require(config.m_strDataFile.starts_with(u"C:\\Console\\Norvasta_Report\\"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // argv as the process would get it: words cut at NUL, argv[0] the program.
  std::vector<std::string> words{"reports"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  const std::u16string text = platform::ArgumentTextFromArgv(static_cast<int>(words.size()), argv.data());
  CheckSelection(text);
  CheckPaths(text, size > 0 && (data[0] & 1));

  // The argument text itself as any UTF-16 (lone surrogates, NULs included).
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  CheckSelection(units);
  CheckPaths(units, true);
  return 0;
}
