// The directory VFE started in: remembered once at start, gone back to before files
// are written, before a directory list is read and at the end.
#pragma once

#include "generator/core/setup_state.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// Records the current drive and directory; ReturnToStartDirectory goes back there
// (a status-line message when it cannot). Before RememberStartDirectory it does nothing.
void RememberStartDirectory(SetupState& setup);
void ReturnToStartDirectory(VfeSession& session);

}  // namespace veldo
