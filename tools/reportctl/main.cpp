// reportctl: the command-line companion of the report module.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/command_line.h"

#include "tools/reportctl/output.h"
#include "tools/reportctl/usage.h"
#include "tools/reportctl/verbs.h"

namespace {

// Exact, case-sensitive match of word against any of the choices; an empty list gives false.
bool IsOneOf(const char* word, std::initializer_list<const char*> choices) {
  for (const char* choice : choices) {
    if (std::strcmp(word, choice) == 0) return true;
  }
  return false;
}

// Exit status for a plain stdout print: kExitOk, or kExitError after an error message when the
// write fails.
int PrintOnStdout(const std::string& text) {
  if (reportctl::WriteStdout(text)) return reportctl::kExitOk;
  reportctl::PrintError("cannot write to standard output");
  return reportctl::kExitError;
}

// help [VERB]: the whole usage, or one verb's help.
int RunHelp(int argc, const char* const* argv) {
  // argc includes "help" itself, so 1 means no verb was named.
  if (argc == 1) return PrintOnStdout(reportctl::UsageText());
  // More than one argument leaves text empty, which the branch below reports as a usage error; for
  // example "help config x" prints the help usage line.
  const std::string text = argc == 2 ? reportctl::VerbHelpText(argv[1]) : std::string();
  if (text.empty()) {
    reportctl::PrintError(argc == 2 ? std::string("unknown verb '") + argv[1] + "'"
                                    : std::string("usage: reportctl help [VERB]"));
    // The full usage goes to stderr after the error, so stdout stays empty on failure.
    std::fputs(reportctl::UsageText().c_str(), stderr);
    return reportctl::kExitUsage;
  }
  return PrintOnStdout(text);
}

}  // namespace

int main(int rawArgc, char** rawArgv) {
  reportctl::PrepareStandardStreams();
  // The strings stay alive in arguments for the whole of main, so the pointers taken from them
  // stay valid.
  const std::vector<std::string> arguments = platform::ProgramArguments(rawArgc, rawArgv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  // The trailing null keeps argv[argc] null, as in a real argv.
  pointers.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  const char* const* argv = pointers.data();
  if (argc < 2) {
    std::fputs(reportctl::UsageText().c_str(), stderr);
    return reportctl::kExitUsage;
  }
  const char* verb = argv[1];
  // Each verb sees argc without the program name: for "reportctl lookup S K", rest is 3.
  const int rest = argc - 1;
  const char* const* restArgv = argv + 1;  // restArgv[0] is the verb itself
  if (std::strcmp(verb, "config") == 0) return reportctl::RunConfig(rest, restArgv);
  if (std::strcmp(verb, "params") == 0) return reportctl::RunParams(rest, restArgv);
  if (std::strcmp(verb, "lookup") == 0) return reportctl::RunLookup(rest, restArgv);
  if (std::strcmp(verb, "profile") == 0) return reportctl::RunProfile(rest, restArgv);
#ifdef REPORTCTL_WITH_EXPORT
  // export and find exist only in builds with REPORTCTL_WITH_EXPORT; elsewhere they reach the
  // unknown-verb error.
  if (std::strcmp(verb, "export") == 0) return reportctl::RunExport(rest, restArgv);
  if (std::strcmp(verb, "find") == 0) return reportctl::RunFind(rest, restArgv);
#endif
  if (std::strcmp(verb, "help") == 0) return RunHelp(rest, restArgv);
  if (IsOneOf(verb, {"--help", "-h"})) return PrintOnStdout(reportctl::UsageText());
  // --version takes no further argument; "--version x" falls through to the unknown-verb error.
  if (std::strcmp(verb, "--version") == 0 && argc == 2) return PrintOnStdout(reportctl::VersionText());
  reportctl::PrintError(std::string("unknown verb '") + verb + "'");
  std::fputs(reportctl::UsageText().c_str(), stderr);
  return reportctl::kExitUsage;
}
