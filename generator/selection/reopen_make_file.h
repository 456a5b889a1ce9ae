// Reading an old make file back into the picked-file list ("Edit Old File"), and
// forgetting the project ("Reset").
#pragma once

namespace veldo {

void ReopenMakeFile();
// Clears the omit flags, the output names but def_name, make_file_name and the picked
// files; says so on the status line unless `quiet` (inside "Edit Old File").
void ResetProject(bool quiet);
void ResetProject();

}  // namespace veldo
