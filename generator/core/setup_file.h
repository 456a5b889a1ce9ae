// Loading and saving veldo.ini in its two places (global in the shared directory,
// local in the project directory), switching between them, and the small services
// the load uses: the yes/no question, the file copy that keeps the time stamp, and
// the start directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "generator/core/setup_state.h"
#include "generator/core/vfe_session.h"
#include "generator/project/setup_load.h"

namespace veldo {

// Fills the session's setup record and local_setup_active from the global copy's use_local_setup
// (offering to create a missing local copy). Ends the program with VF128 when the
// global file cannot be read, with kNoCopyBufferMessage (status 255) when a copy for
// the new local setup finds no memory for its buffer, and by the normal exit when the
// user declines both ways of going on.
void LoadSetup(VfeSession& session);

// Writes the record to the file in force, clears setup_changed and says "New Setup
// Saved". In local scope the global file's use_local_setup word is set first. VF128 /
// VF425 end the program when the file cannot be read / created.
void SaveSetup(VfeSession& session);

// Alt-G: toggles local/global, records the choice in the global file, reloads the
// template, the project macros and the setup, and redraws the help bar.
void SwitchSetupScope(VfeSession& session);

// A one-line question in a centred window. Y, N, Enter (default) decide; Esc means no
// when the default is yes and is ignored when the default is no.
bool AskYesNo(VfeSession& session, bool default_yes, std::string_view question);

// GlobalSetupPath, FileCopy, CopyFileKeepingTime and testing::LimitCopyBuffer:
// generator/project/setup_load.h.

// Records the current drive and directory; ReturnToStartDirectory goes back there
// (a status-line message when it cannot). Before RememberStartDirectory it does nothing.
void RememberStartDirectory(SetupState& setup);
void ReturnToStartDirectory(VfeSession& session);

}  // namespace veldo
