// MAKE / "VELDO-FORGE===>": writes every build file of the project from the start
// directory (make file, linker response files, lint and documentation lists) in a
// progress window, one result line per writer, and waits for a key.
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

void WriteAllFiles(VfeSession& session);

}  // namespace veldo
