/*
 * Holds the one InstallerState, built on the first Installer() call.
 */
#include "install/installer_state.h"

namespace installer {

InstallerState& Installer() {
  static InstallerState state;
  return state;
}

}  // namespace installer
