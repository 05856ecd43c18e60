#pragma once

#include "launch/launch_configuration.h"

namespace launch {

// Finds the installation directory (machine store, else the executable's own
// directory), reads [Language] default from its Console.ini and sets the
// language flag and the language-pack path. Reads only; reports nothing.
void ReadLanguageSettings(LaunchConfiguration& config);

}  // namespace launch
