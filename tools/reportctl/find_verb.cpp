/*
 * Runs the find verb. Options are pulled out first, the last plain word is the search text, and
 * the other words go to Configure as the selector. The configuration becomes viewer parameter text
 * for the engine's search. A callback collects each match as a tab-separated line in memory, and
 * the output is printed only after a count line.
 */
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/engine/parameter_text_export.h"
#include "control/engine/report_search.h"
#include "tools/reportctl/engine_verbs.h"
#include "tools/reportctl/launch_configure.h"
#include "tools/reportctl/output.h"
#include "tools/reportctl/terminal_text.h"
#include "tools/reportctl/verbs.h"
#include "viewer/viewer_parameter_list.h"

namespace reportctl {
namespace {

constexpr const char* kFindUsage =
    "usage: reportctl find SELECTOR... TEXT [--whole-word] [--match-case] [--limit N]";

// Accepts only a complete base-10 number of zero or more that fits in a long long; "10" gives 10,
// while "10x", "" and "-1" fail and leave *limit unchanged.
bool ReadLimit(const char* text, qint64* limit) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
  *limit = value;
  return true;
}

}  // namespace

int RunFind(int argc, const char* const* argv) {
  // find SELECTOR... TEXT [options]: the last plain word is the text, the
  // others form the argument text as for the module.
  std::vector<const char*> words;
  engine::FindOptions options;
  // -1 reaches the engine when --limit is absent; ReadLimit can never produce this value.
  qint64 limit = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--whole-word") == 0) {
      options.wholeWord = true;
    } else if (std::strcmp(argv[i], "--match-case") == 0) {
      options.matchCase = true;
    } else if (std::strcmp(argv[i], "--limit") == 0) {
      // The ++i consumes the number, so it is never taken as a plain word; a missing or malformed
      // number gives the usage error.
      if (i + 1 >= argc || !ReadLimit(argv[++i], &limit)) {
        PrintError(std::vector<std::string>{"--limit wants a whole number of 0 or more", kFindUsage});
        return kExitUsage;
      }
    } else {
      words.push_back(argv[i]);
    }
  }
  // At least one selector word and a non-empty text are required; "find report.ozr" on its own is
  // refused.
  if (words.size() < 2 || *words.back() == '\0') {
    PrintError(kFindUsage);
    return kExitUsage;
  }
  const QString text = QString::fromLocal8Bit(words.back());
  words.pop_back();
  std::vector<const char*> selectorArgv = {argv[0]};
  selectorArgv.insert(selectorArgv.end(), words.begin(), words.end());

  launch::LaunchConfiguration config;
  if (!Configure(static_cast<int>(selectorArgv.size()), selectorArgv.data(), config)) return kExitDeclined;
  const std::u16string parameterText =
      viewer::ComposeViewerParameterList(config.m_strReportRoot, config.m_strReportName, config.m_strDataFile);

  const std::unique_ptr<QGuiApplication> application = OffscreenApplication();

  // The count comes first, so the matches wait until it is known.
  std::string lines;
  qint64 count = 0;
  const engine::EngineError error = engine::FindFromParameterText(
      QString::fromStdU16String(parameterText), text, options, limit, &count, [&](const engine::FoundText& found) {
        // Each line holds the page, the row (or "-" when the row is 0 or less), and the context
        // passed through TerminalText.
        lines += std::to_string(found.page) + '\t' + (found.row > 0 ? std::to_string(found.row) : std::string("-")) +
                 '\t' + TerminalText(found.context.toStdString()) + '\n';
      });
  if (!error.ok()) {
    PrintEngineError(error);
    return kExitError;
  }
  // Singular only when the count is exactly one: "1 match", but "0 matches".
  const std::string head = std::to_string(count) + (count == 1 ? " match\n" : " matches\n");
  // A failed write turns a successful search into kExitError; if the head fails, the lines are not
  // written.
  if (!WriteStdout(head) || !WriteStdout(lines)) return kExitError;
  return kExitOk;
}

}  // namespace reportctl
