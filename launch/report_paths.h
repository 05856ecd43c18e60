#pragma once

#include <string_view>

#include "launch/launch_configuration.h"

namespace launch {

enum class BuildOutcome { Accepted, Declined };

// From m_strInstallDir, m_bKorean and the argument text: sets the report root,
// the report name and the data-file path. Declined when the selector names a
// report number the catalogue does not hold. Checks no file.
BuildOutcome BuildReportPaths(LaunchConfiguration& config, std::u16string_view argumentText);

}  // namespace launch
