// The language definition editor and the project macro editor of the five tools.
#pragma once

namespace veldo {

// slot: 0..4 = Lang 1, Lang 2, Lang 3, Linker, Librarian
void EditMacros(int slot);
void EditDefinitionFile(int slot);

}  // namespace veldo
