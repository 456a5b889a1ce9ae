// install: the installation and setup program, started from the distribution
// directory (never from PATH).
#include <string>
#include <vector>

#include "common/window/kit.h"
#include "install/install_menu.h"
#include "install/installer_session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The kit before the session that draws on it, so that the session goes first.
  win::Kit kit;
  installer::InstallerSession session(kit);
  return installer::InstallerMain(session, args);
}
