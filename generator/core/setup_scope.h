// Alt-G: switching the setup in force between the global file of the shared directory
// and the local one of the project directory.
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

// Toggles local/global, records the choice in the global file, reloads the setup, the
// template and the project macros, and redraws the help bar.
void SwitchSetupScope(VfeSession& session);

}  // namespace veldo
