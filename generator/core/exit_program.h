// How VFE ends: the normal exit (back to the start directory, the exit question when
// the setup changed, the user's screen restored, status 0) and the fatal ends.
#pragma once

#include <functional>
#include <string_view>

#include "common/window/kit.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// The normal end (Alt-X, QUIT / Yes, the menu's end). Never returns, except that Esc
// on the exit question takes the user back into the main menu first.
[[noreturn]] void ExitProgram(VfeSession& session);

// The exit question asked when the setup changed (the main menu installs it; it may
// run the menu again when the user presses Esc there).
void SetExitQuestion(VfeSession& session, std::function<void()> ask);

// Code 0 does nothing; 1: the window layer's fatal report (status 255); 2: the VF131
// text ("VELDOFILES Environment not set") and status 2.
void FatalStartupError(win::Kit& kit, int code, std::string_view reason = "Window creation failed");

// After start-up: the user's screen restored, `message` printed on standard output,
// status `status`. Used for VF128 and VF425 (status 3), and for a file copy without
// memory for its buffer (status 255).
[[noreturn]] void FatalExit(VfeSession& session, std::string_view message, int status);

// The VF128 end for the global setup file of the shared directory, with the hint of
// SetupNotFoundHint on standard error after it.
[[noreturn]] void FatalSetupMissing(VfeSession& session);

}  // namespace veldo
