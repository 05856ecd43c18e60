// reportctl: the command-line companion of the report module.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"

#include "tools/reportctl/output.h"
#include "tools/reportctl/verbs.h"

namespace {

constexpr char kUsage[] =
    "usage: reportctl config [SELECTOR...]\n"
    "       reportctl params [SELECTOR...]\n"
    "       reportctl lookup SECTION KEY\n"
    "       reportctl profile FILE SECTION KEY [SIZE] [DEFAULT]\n"
#ifdef REPORTCTL_WITH_EXPORT
    "       reportctl export [SELECTOR...] -o FILE.pdf|FILE.csv|FILE.xlsx\n"
#endif
    "\n"
    "config  the launch configuration the module would use, or why it would decline\n"
    "params  the exact parameter text the viewer control would receive (UTF-8)\n"
    "lookup  what the language-pack lookup returns for SECTION/KEY\n"
    "profile one INI read with Windows' semantics, as JSON:\n"
    "        {\"ret\":N,\"buf\":[UTF-16 units up to and including the first NUL]}\n"
#ifdef REPORTCTL_WITH_EXPORT
    "export  the report the module would show, written without a window; the\n"
    "        file's extension chooses the format\n"
#endif
    "\n"
    "The machine store is Norvasta/registry.ini in $XDG_CONFIG_DIRS (default /etc/xdg).\n"
    "Exit status: 0 done, 1 error, 2 the module would decline to start, 64 usage.\n";

}  // namespace

int main(int rawArgc, char** rawArgv) {
  reportctl::PrepareStandardStreams();
  const std::vector<std::string> arguments = platform::ProgramArguments(rawArgc, rawArgv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  const char* const* argv = pointers.data();
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return reportctl::kExitUsage;
  }
  const char* verb = argv[1];
  const int rest = argc - 1;
  const char* const* restArgv = argv + 1;  // restArgv[0] is the verb itself
  if (std::strcmp(verb, "config") == 0) return reportctl::RunConfig(rest, restArgv);
  if (std::strcmp(verb, "params") == 0) return reportctl::RunParams(rest, restArgv);
  if (std::strcmp(verb, "lookup") == 0) return reportctl::RunLookup(rest, restArgv);
  if (std::strcmp(verb, "profile") == 0) return reportctl::RunProfile(rest, restArgv);
#ifdef REPORTCTL_WITH_EXPORT
  if (std::strcmp(verb, "export") == 0) return reportctl::RunExport(rest, restArgv);
#endif
  if (std::strcmp(verb, "--help") == 0 || std::strcmp(verb, "-h") == 0 ||
      std::strcmp(verb, "help") == 0) {
    std::fputs(kUsage, stdout);
    return reportctl::kExitOk;
  }
  reportctl::PrintError(std::string("unknown verb '") + verb + "'");
  std::fputs(kUsage, stderr);
  return reportctl::kExitUsage;
}
