#include "tools/reportctl/launch_configure.h"

#include <string>

#include "launch/launch_sequence.h"
#include "platform/command_line.h"
#include "platform/machine_store.h"
#include "platform/utf.h"
#include "tools/reportctl/output.h"

namespace reportctl {
namespace {

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

std::string DescribeStore() {
  const std::string store = platform::LocateMachineStore();
  return store.empty() ? std::string("no Norvasta/registry.ini in $XDG_CONFIG_DIRS")
                       : "machine store " + store;
}

std::string DeclineReason(const launch::LaunchOutcome& outcome, std::u16string_view argumentText) {
  using Kind = launch::LaunchOutcome::Kind;
  if (outcome.kind == Kind::SelectorRefused) {
    return "the module would decline to start: the catalogue holds no report for \"" +
           Utf8(argumentText) + "\"";
  }
  std::string why;
  if (!outcome.keyOpened) {
    // The reader only tells that its key is closed; ask the store why.
    platform::HKEY key = nullptr;
    const auto status = platform::RegOpenKeyExW(platform::RootKey::LocalMachine,
                                                u"Software\\Norvasta\\Console", 0,
                                                platform::kKeyQueryValue, &key);
    if (status == platform::kErrorSuccess) platform::RegCloseKey(key);
    why = status == platform::kErrorAccessDenied
              ? "the store cannot be read (status 5)"
              : "key HKEY_LOCAL_MACHINE\\Software\\Norvasta\\Console not found (status " +
                    std::to_string(status) + ")";
  } else if (outcome.readStatus == platform::kErrorFileNotFound) {
    why = "value InstDir not found (status 2)";
  } else if (outcome.readStatus == platform::kErrorMoreData) {
    why = "value InstDir is " + std::to_string(outcome.dataSize) +
          " bytes, over the 520-byte limit (status 234)";
  } else if (outcome.readStatus != 0) {
    why = "value InstDir cannot be read (status " + std::to_string(outcome.readStatus) + ")";
  } else {
    why = "value InstDir is empty (0 bytes)";
  }
  return "the module would decline to start: no installation directory: " + why + "; " +
         DescribeStore();
}

}  // namespace

// Runs the module's start-up logic; prints the reason and returns false when it declines.
bool Configure(int argc, const char* const* argv, launch::LaunchConfiguration& config) {
  const std::u16string argumentText = platform::ArgumentTextFromArgv(argc, argv);
  const launch::LaunchOutcome outcome = launch::ConfigureLaunch(config, argumentText);
  if (outcome.kind != launch::LaunchOutcome::Kind::Ready) {
    PrintError(DeclineReason(outcome, argumentText));
    return false;
  }
  return true;
}

}  // namespace reportctl
