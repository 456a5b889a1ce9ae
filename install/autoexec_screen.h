// The AUTOEXEC.BAT dialogue: the file shown, the questions, the new file viewed, kept
// or undone.
#pragma once

#include <string>

namespace installer {

struct InstallerSession;  // installer_session.h

// 1: the new AUTOEXEC.BAT stands; 3: the user rejected it and the previous file is
// back (the caller asks again); 0: a failure, reported on the bottom row.
int EditAutoexec(InstallerSession& s, const std::string& autoexec_dir,
                 const std::string& product_dir);

// The menu entry "Add AUTOEXEC.BAT Commands".
void AutoexecMenuEntry(InstallerSession& s);

}  // namespace installer
