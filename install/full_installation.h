// The full installation, the sample files re-install and the distribution disk prompt.
#pragma once

namespace installer {

struct InstallerSession;  // installer_session.h

// The menu entry "Full Installation".
void FullInstallation(InstallerSession& s);
// The menu entry "Sample Files Re-Install".
void SampleFilesReinstall(InstallerSession& s);
// 0 when distribution disk 1 or 2 is present, 1 when the user gave up at the prompt.
int CheckDisk(InstallerSession& s, int n);

}  // namespace installer
