// The screens around veldo.ini: the menu entry that builds it and the small form that
// asks where the product's files are.
#pragma once

#include <string>

namespace installer {

struct InstallerSession;  // installer_session.h

// The menu entry "Build Initialization File: VELDO.INI".
void CreateSetupFile(InstallerSession& s);

// Writes the session's setup record to the directory's veldo.ini; on failure sounds
// the alarm and prints the message on the plain output screen. True when written.
bool WriteSetupFileShown(InstallerSession& s, const std::string& dir);

// Asks for the drive and directory of the product's files; stores the path without a
// closing backslash in *dest. False when the user pressed Esc.
bool LocateProductDir(InstallerSession& s, std::string* dest);

}  // namespace installer
