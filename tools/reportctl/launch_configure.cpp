/*
 * Turns the module's start-up decision into a yes or no for the reportctl verbs. Configure builds
 * the argument text from argv and lets launch::ConfigureLaunch fill the caller's
 * LaunchConfiguration. On any outcome other than Ready it prints a one-line reason and returns
 * false. DeclineReason builds that reason: a refused selector names the argument text, and
 * otherwise the key-opening outcome is checked before the value-reading outcome, so a key failure
 * hides any read result.
 */
#include "tools/reportctl/launch_configure.h"

#include <string>

#include "launch/launch_sequence.h"
#include "platform/command_line.h"
#include "platform/machine_key.h"
#include "platform/utf.h"
#include "tools/reportctl/output.h"

namespace reportctl {
namespace {

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

std::string DeclineReason(const launch::LaunchOutcome& outcome, std::u16string_view argumentText) {
  using Kind = launch::LaunchOutcome::Kind;
  // A refused selector is reported before any store check and quotes the whole argument text as
  // UTF-8.
  if (outcome.kind == Kind::SelectorRefused) {
    return "the module would decline to start: the catalogue holds no report for \"" +
           Utf8(argumentText) + "\"";
  }
  using platform::StoreOutcome;
  std::string why;
  if (outcome.keyOutcome != StoreOutcome::Ok) {
    switch (outcome.keyOutcome) {
      case StoreOutcome::AccessDenied: why = "the store cannot be read (status 5)"; break;
      case StoreOutcome::NotFound:
        why = "key HKEY_LOCAL_MACHINE\\Software\\Norvasta\\Console not found (status 2)";
        break;
      default: why = "key HKEY_LOCAL_MACHINE\\Software\\Norvasta\\Console cannot be opened"; break;
    }
  } else if (outcome.readOutcome == StoreOutcome::NotFound) {
    why = "value InstDir not found (status 2)";
  } else if (outcome.readOutcome == StoreOutcome::TooLarge) {
    // dataSize comes from the failed read; for example 600 gives "value InstDir is 600 bytes, over
    // the 520-byte limit (status 234)".
    why = "value InstDir is " + std::to_string(outcome.dataSize) +
          " bytes, over the 520-byte limit (status 234)";
  } else if (outcome.readOutcome == StoreOutcome::AccessDenied) {
    why = "value InstDir cannot be read (status 5)";
  } else if (outcome.readOutcome != StoreOutcome::Ok) {
    why = "value InstDir cannot be read";
  } else {
    // Reached only when both the key and the read succeeded yet the outcome was not Ready; this
    // branch takes that to mean an empty value.
    why = "value InstDir is empty (0 bytes)";
  }
  // Every store reason ends with the text of platform::DescribeMachineStore.
  return "the module would decline to start: no installation directory: " + why + "; " +
         platform::DescribeMachineStore();
}

}  // namespace

// Runs the module's start-up logic; prints the reason and returns false when it declines.
bool Configure(int argc, const char* const* argv, launch::LaunchConfiguration& config) {
  const std::u16string argumentText = platform::ArgumentTextFromArgv(argc, argv);
  const launch::LaunchOutcome outcome = launch::ConfigureLaunch(config, argumentText);
  // Any kind other than Ready counts as a decline.
  if (outcome.kind != launch::LaunchOutcome::Kind::Ready) {
    PrintError(DeclineReason(outcome, argumentText));
    return false;
  }
  return true;
}

}  // namespace reportctl
