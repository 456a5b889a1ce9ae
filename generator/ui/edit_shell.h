// The user's text editor and the command interpreter.
#pragma once

namespace veldo {

// tag: 25 make file, 354 special libraries, 44 shell
void EditOrShell(int tag);

}  // namespace veldo
