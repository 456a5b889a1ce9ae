// Reading an old make file back into the picked-file list ("Edit Old File"), and
// forgetting the project ("Reset").
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

void ReopenMakeFile(VfeSession& session);
// Clears the omit flags, the output names but def_name, make_file_name and the picked
// files; says so on the status line unless `quiet` (inside "Edit Old File").
void ResetProject(VfeSession& session, bool quiet);
void ResetProject(VfeSession& session);

}  // namespace veldo
