// install: the installation and setup program, started from the distribution
// directory (never from PATH).
#include <string>
#include <vector>

#include "install/install_menu.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return installer::InstallerMain(args);
}
