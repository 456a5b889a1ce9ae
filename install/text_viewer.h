// The text file viewer: reads a whole file, then pages through it with the keyboard or
// the mouse, with a scroll mark on the window's right border.
#pragma once

#include <string>

namespace installer {

struct InstallerSession;  // installer_session.h

// Shows the file (a DOS path) until the user leaves; an unreadable file is reported on
// the bottom row.
void ViewTextFile(InstallerSession& s, const std::string& path);

}  // namespace installer
