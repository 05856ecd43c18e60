#pragma once

#include "launch/launch_configuration.h"

namespace reportctl {

// Runs the module's own start-up logic on the argument text built from argv
// (argv[0] is not part of it). False when the module would decline; the
// reason has then been printed on stderr.
bool Configure(int argc, const char* const* argv, launch::LaunchConfiguration& config);

}  // namespace reportctl
