// VFE's start: the shared directory, the setup, the user's screen kept, the start
// directory, the first values of the run-time state, and the command-line help.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/window/backend.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// The shared directory: VELDOFILES unchanged when set; else, from DOS 3 on, the drive
// and directory of the program's own path without one trailing backslash ("C:\TOOLS",
// or "C:" for a program in a root directory). nullopt: no way to find it.
std::optional<std::string> FindVeldoDir(const std::optional<std::string>& veldofiles,
                                        std::string_view program_path, int dos_major);

// The help subsystem on veldo.hlp of the shared directory, F1, the setup's help colours.
void DefineVfeHelp(VfeSession& session);

// Everything before the main menu, on the given backend (the session's kit takes it).
// With any command-line argument shows help topic 700 and ends. Ends the program on
// the fatal start-up conditions (VF131 status 2, VF128 status 3).
void StartUp(VfeSession& session, int argc, std::unique_ptr<win::Backend> backend);

}  // namespace veldo
