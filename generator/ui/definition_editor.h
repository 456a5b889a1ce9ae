// The language definition editor and the project macro editor of the five tools.
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

// slot: 0..4 = Lang 1, Lang 2, Lang 3, Linker, Librarian
void EditMacros(VfeSession& session, int slot);
void EditDefinitionFile(VfeSession& session, int slot);

}  // namespace veldo
