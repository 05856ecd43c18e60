/*
 * Holds reportctl's help texts in one constant table, kVerbs, whose rows drive both the full usage
 * and one verb's help. UsageText lists every synopsis, then the fixed help and --version lines,
 * then each name padded to eight columns with its summary, and ends with kStatuses. VerbHelpText
 * finds a verb by exact name and returns its synopsis, details and kStatuses, or an empty string
 * that RunHelp treats as an unknown verb. The export and find rows exist only when
 * REPORTCTL_WITH_EXPORT is defined, the same condition under which main dispatches them.
 */
#include "tools/reportctl/usage.h"

#include <array>

#include "reports_version.h"

namespace reportctl {
namespace {

// One row per verb; every view points at a string literal, so it lasts for the program's whole
// run.
struct VerbHelp {
  std::string_view name;
  std::string_view synopsis;  // after "reportctl "
  std::string_view summary;   // one line, for the usage text
  std::string_view details;   // for "help VERB"
};

// The export verb paints with the report control; a build without Qt has none.
#ifdef REPORTCTL_WITH_EXPORT
constexpr std::size_t kVerbCount = 6;
#else
// kVerbCount must match the rows compiled in: more rows fail to compile, and fewer would leave
// value-initialised rows that UsageText would print as blank synopses.
constexpr std::size_t kVerbCount = 4;
#endif

// The order here is the order of the usage listing.
constexpr std::array<VerbHelp, kVerbCount> kVerbs = {{
    {"config", "config [SELECTOR...]", "the launch configuration the module would use, or why it would decline",
     "Prints install_dir, language_flag, language_pack, report_root, report_name\n"
     "and data_file, one key=value line each, as the module would compose them\n"
     "for SELECTOR (e.g. /reports12). Without a selector: the values of a start\n"
     "without a report. When the module would decline (no installation directory\n"
     "in the machine store, or a selector the catalogue does not hold) the reason\n"
     "goes to stderr and the exit status is 2.\n"},
    {"params", "params [SELECTOR...]", "the exact parameter text the viewer control would receive (UTF-8)",
     "Prints the thirteen-line parameter text the module hands to the viewer\n"
     "control, byte for byte, as UTF-8. Declines as config does (status 2).\n"},
    {"lookup", "lookup SECTION KEY", "what the language-pack lookup returns for SECTION/KEY",
     "Prints the window text for SECTION/KEY from the language pack that the\n"
     "console's language setting selects (Console.kor or Console.eng), as UTF-8\n"
     "and a line feed; \"No Language Pack!!\" when there is none.\n"},
    {"profile", "profile FILE SECTION KEY [SIZE] [DEFAULT]", "one INI read with Windows' semantics, as JSON",
     "Reads KEY in SECTION of the INI file FILE as Windows would, into a buffer of\n"
     "SIZE characters (default 260), with DEFAULT (default \"No Language Pack!!\")\n"
     "when the key is missing, and prints one JSON line:\n"
     "  {\"ret\":N,\"buf\":[UTF-16 units up to and including the first NUL]}\n"},
#ifdef REPORTCTL_WITH_EXPORT
    {"export", "export [SELECTOR...] [--raw-values] -o FILE.pdf|FILE.csv|FILE.xlsx",
     "the report the module would show, written without a window",
     "Renders the report the module would show for SELECTOR and writes it to FILE;\n"
     "the extension chooses the format: .pdf, .csv or .xlsx. No display is\n"
     "needed. A failed export names the file and the problem on stderr (status 1);\n"
     "declines as config does (status 2).\n"
     "\n"
     "In a CSV file a text cell that begins with =, +, -, @, a tab or a carriage\n"
     "return gets a leading apostrophe, so that a spreadsheet does not run it as\n"
     "a formula; numbers in numeric columns stay as they are. --raw-values writes\n"
     "every cell exactly as the report shows it.\n"},
    {"find", "find SELECTOR... TEXT [--whole-word] [--match-case] [--limit N]",
     "the matches of TEXT in the report, as the viewer's find finds them",
     "Searches the report the module would show for SELECTOR as the viewer's find\n"
     "does: cell texts as shown, titles, captions, group bands, totals, chart labels\n"
     "and page numbers; case ignored unless --match-case; --whole-word takes only\n"
     "matches with no letter, digit or underscore either side. Prints the number of\n"
     "matches (\"N matches\"), then one line per match in report order, at most N\n"
     "with --limit: the page, the row of the page's table (- outside a record's\n"
     "row) and the text around the match, separated by tabs. A report that cannot\n"
     "be opened names the file and the problem on stderr (status 1); declines as\n"
     "config does (status 2).\n"},
#endif
}};

// Appended to both the usage and each verb's help.
constexpr std::string_view kStatuses =
    "The machine store is Norvasta/registry.ini in $XDG_CONFIG_DIRS (default /etc/xdg).\n"
    "Exit status: 0 done, 1 error, 2 the module would decline to start, 64 usage.\n";

// Linear search over at most six rows, case-sensitive, so "Config" is not found.
const VerbHelp* FindVerb(std::string_view name) {
  for (const VerbHelp& verb : kVerbs) {
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

}  // namespace

std::string UsageText() {
  std::string text;
  for (const VerbHelp& verb : kVerbs) {
    // Only the first synopsis line carries the "usage:" prefix; the rest are indented to line up
    // under it.
    text += (text.empty() ? "usage: reportctl " : "       reportctl ");
    text += verb.synopsis;
    text += '\n';
  }
  text += "       reportctl help [VERB]\n";
  text += "       reportctl --version\n\n";
  for (const VerbHelp& verb : kVerbs) {
    std::string name(verb.name);
    // Pads each name to eight columns so the summaries align; a longer name would be cut, and the
    // longest here, "profile", has seven.
    name.resize(8, ' ');
    text += name;
    text += verb.summary;
    text += '\n';
  }
  text += '\n';
  text += kStatuses;
  return text;
}

std::string VerbHelpText(std::string_view name) {
  const VerbHelp* verb = FindVerb(name);
  // The empty result is the unknown-verb signal.
  if (verb == nullptr) return {};
  std::string text = "usage: reportctl ";
  text += verb->synopsis;
  text += "\n\n";
  text += verb->details;
  text += '\n';
  text += kStatuses;
  return text;
}

// kReportsVersion comes from reports_version.h.
std::string VersionText() { return std::string("reportctl ") + kReportsVersion + "\n"; }

}  // namespace reportctl
