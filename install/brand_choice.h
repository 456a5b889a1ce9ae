// The brand choice: the pick list of the compiler brands whose ready-made
// configurations the installer can unpack.
#pragma once

namespace installer {

struct InstallerSession;  // installer_session.h

// The brand pick list; the chosen index (0 "None", 1..kBrandCount), or -1 for Esc.
int PickBrand(InstallerSession& s);

}  // namespace installer
