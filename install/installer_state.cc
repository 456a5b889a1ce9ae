#include "install/installer_state.h"

namespace veldo {

InstallerState& Installer() {
  static InstallerState state;
  return state;
}

}  // namespace veldo
