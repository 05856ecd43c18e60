/*
 * Implements the config, params and lookup verbs. The first two run the module's start-up logic
 * through Configure and return kExitDeclined when it declines. config then prints six key=value
 * lines from the filled configuration, and params prints the viewer parameter list composed from
 * its report root, report name and data file. lookup skips the start-up logic and reads only the
 * language settings. All output goes through Finish, which turns a failed stdout write into
 * kExitError.
 */
#include <string>

#include "launch/language_pack.h"
#include "launch/language_settings.h"
#include "launch/launch_sequence.h"
#include "platform/command_line.h"
#include "platform/utf.h"
#include "tools/reportctl/launch_configure.h"
#include "tools/reportctl/output.h"
#include "tools/reportctl/verbs.h"
#include "viewer/viewer_parameter_list.h"

namespace reportctl {
namespace {


int Finish(bool written) {
  if (written) return kExitOk;
  PrintError("cannot write to standard output");
  return kExitError;
}

}  // namespace

int RunConfig(int argc, const char* const* argv) {
  launch::LaunchConfiguration config;
  if (!Configure(argc, argv, config)) return kExitDeclined;
  std::u16string text;
  text += u"install_dir=" + config.m_strInstallDir + u"\n";
  // m_bKorean prints as 1 or 0, so the line stays one plain key=value pair.
  text += u"language_flag=" + std::u16string(config.m_bKorean ? u"1" : u"0") + u"\n";
  text += u"language_pack=" + config.m_strLanguagePack + u"\n";
  text += u"report_root=" + config.m_strReportRoot + u"\n";
  text += u"report_name=" + config.m_strReportName + u"\n";
  text += u"data_file=" + config.m_strDataFile + u"\n";
  return Finish(WriteStdout(text));
}

int RunParams(int argc, const char* const* argv) {
  launch::LaunchConfiguration config;
  if (!Configure(argc, argv, config)) return kExitDeclined;
  return Finish(WriteStdout(viewer::ComposeViewerParameterList(
      config.m_strReportRoot, config.m_strReportName, config.m_strDataFile)));
}

int RunLookup(int argc, const char* const* argv) {
  // argc counts the verb itself, so 3 means exactly SECTION and KEY.
  if (argc != 3) {
    PrintError("usage: reportctl lookup SECTION KEY");
    return kExitUsage;
  }
  // The lookup needs only the language settings, as in the module's window code.
  launch::LaunchConfiguration config;
  launch::ReadLanguageSettings(config);
  const std::u16string section = platform::Utf8ToUtf16(argv[1]);
  const std::u16string key = platform::Utf8ToUtf16(argv[2]);
  return Finish(WriteStdout(launch::LookupText(section, key, config.m_strLanguagePack) + u"\n"));
}

}  // namespace reportctl
