// Reading again what depends on where the setup lives: the template script and the
// project macros (at every build of the main menu and at every scope switch).
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

// ClearTemplate, ReadTemplate, and the built-in script when the file is missing (with
// its status-line message); saves the setup as often as the script's macro lines ask,
// without beeping, and redraws the setup bar after a file was read.
void ReloadTemplate(VfeSession& session);

// LoadProjectMacros from the place the setup is in force.
void ReloadProjectMacros(VfeSession& session);

}  // namespace veldo
