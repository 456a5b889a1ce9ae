// The installer's start-up and its menu.
#pragma once

#include <string>
#include <vector>

#include "install/installer_session.h"

namespace installer {

// The program on the session main made: checks, arguments, screen, menu. `args` are
// the words after the program name. Returns the exit status (it usually ends through
// ExitInstaller).
int InstallerMain(InstallerSession& s, const std::vector<std::string>& args);

// The command line: "/m" or "-M" (any first letter after the sign, then m or M)
// selects monochrome colours; a word that begins with neither "-" nor "/" names a file
// to show (the last one wins); other switches are ignored.
struct InstallerArgs {
  bool monochrome = false;
  std::string file_to_show;
};
InstallerArgs ParseInstallerArgs(const std::vector<std::string>& args);

// Which archives the source directory holds: sets archive_is_exe and unzip_command in
// the session (the ZIP archive wins when both are there). True when the unzip question
// is due.
bool CheckArchives(InstallerSession& s);

// Draws the desktop and runs the menu until Esc or Quit.
void RunInstallMenu(InstallerSession& s);

}  // namespace installer
