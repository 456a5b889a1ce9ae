// The last screen of a full installation on this system: the shell line that tells
// VFE where its files are (VELDOFILES, and VELDO_DRIVES when a drive map is in force),
// and the offer to append it to the user's login file.
#pragma once

#include <string>

#include "install/installer_session.h"

namespace installer {

// Shows the lines for the product directory `product_dir` (a DOS path such as C:\VELDO)
// and asks "Add Them To ~/.profile? [no]" (y yes; n and Enter no). On yes the login
// file of HOME is changed the safe way (AddProfileLines) and the window says what was
// done; either way it ends with how to start VFE, and closes on a key.
void ShowNextStep(InstallerSession& s, const std::string& product_dir);

}  // namespace installer
