// The installer's start-up and its menu.
#pragma once

#include <string>
#include <vector>

namespace veldo {

// The program: checks, arguments, screen, menu. `args` are the words after the
// program name. Returns the exit status (it usually ends through ExitInstaller).
int InstallerMain(const std::vector<std::string>& args);

// Draws the desktop and runs the menu until Esc or Quit.
void RunInstallMenu();

}  // namespace veldo
