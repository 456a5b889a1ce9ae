// Reading an old make file back, and resetting the project.
#pragma once

namespace veldo {

void ReopenMakeFile();
void ResetProject();

}  // namespace veldo
