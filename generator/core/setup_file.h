// Loading and saving veldo.ini in its two places (global in the shared directory,
// local in the project directory), and the yes/no question the load asks. The switch
// between the two places is setup_scope.h, the start directory start_directory.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generator/core/vfe_session.h"
#include "generator/project/setup_load.h"

namespace veldo {

// Fills the session's setup record and local_setup_active from the global copy's use_local_setup
// (offering to create a missing local copy). Ends the program with VF128 when the
// global file cannot be read, with kNoCopyBufferMessage (status 255) when a copy for
// the new local setup finds no memory for its buffer, and by the normal exit when the
// user declines both ways of going on.
void LoadSetup(VfeSession& session);
// The same load with `forced_scope` in place of the global file's scope word (the
// user's choice of scope when it could not be written there).
void LoadSetupInScope(VfeSession& session, std::optional<bool> forced_scope);

// Writes the record to the file in force, clears setup_changed and says "New Setup
// Saved". In local scope the global file's use_local_setup word is set first. VF128 /
// VF425 end the program when the file cannot be read / created.
void SaveSetup(VfeSession& session);

// What the bar says when the global file's scope word could not be written.
inline constexpr const char* kScopeNotWrittenMessage =
    "Can't write global veldo.ini: scope kept for this run only.";

// A one-line question in a centred window. Y, N, Enter (default) decide; Esc means no
// when the default is yes and is ignored when the default is no.
bool AskYesNo(VfeSession& session, bool default_yes, std::string_view question);

// GlobalSetupPath, FileCopy, CopyFileKeepingTime and testing::LimitCopyBuffer:
// generator/project/setup_load.h.

}  // namespace veldo
