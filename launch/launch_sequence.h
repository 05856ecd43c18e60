#pragma once
// The module's own part of start-up, in its fixed order: language settings,
// then the installation directory through the registry reader, then the
// report paths. The application and reportctl both run exactly this.

#include <cstdint>
#include <string_view>

#include "launch/launch_configuration.h"
#include "platform/machine_key.h"

namespace launch {

struct LaunchOutcome {
  enum class Kind {
    Ready,               // every member of the configuration is set
    NoInstallDirectory,  // the start is declined: InstDir missing, too long or 0 bytes
    SelectorRefused,     // the start is declined: no catalogue entry for the number
  };
  Kind kind = Kind::Ready;
  // What the opening of the console's key gave, and the read of InstDir.
  platform::StoreOutcome keyOutcome = platform::StoreOutcome::Failed;
  platform::StoreOutcome readOutcome = platform::StoreOutcome::Failed;
  uint32_t dataSize = 0;  // InstDir's size in bytes after the read
};

LaunchOutcome ConfigureLaunch(LaunchConfiguration& config, std::u16string_view argumentText);

}  // namespace launch
