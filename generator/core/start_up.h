// VFE's start: the shared directory, the setup, the user's screen kept, the start
// directory, the first values of the run-time state, and the command-line help.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/window/backend.h"
#include "generator/core/vfe_session.h"
#include "generator/project/setup_load.h"

namespace veldo {

// FindVeldoDir (the shared directory): generator/project/setup_load.h.

// The help subsystem on veldo.hlp of the shared directory, F1, the setup's help colours.
void DefineVfeHelp(VfeSession& session);

// Everything before the main menu, on the given backend (the session's kit takes it).
// With any command-line argument shows help topic 700 and ends. Ends the program on
// the fatal start-up conditions (VF131 status 2, VF128 status 3).
void StartUp(VfeSession& session, int argc, std::unique_ptr<win::Backend> backend);

}  // namespace veldo
