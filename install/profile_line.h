// The line that tells VFE where the installer put its files, for the user's shell:
// shown on the installer's last screen and, when the user says so, appended to the
// shell's login file (~/.bash_profile when it exists, since bash then reads no
// ~/.profile; ~/.profile otherwise).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/dos/outcome.h"

namespace installer {

// The shell lines that set VELDOFILES to the product directory (a DOS path such as
// C:\VELDO) and, when a drive map is in force, VELDO_DRIVES to it; each value in
// single quotes, so that the shell takes it as typed. Every line ends in "\n".
std::string ProfileLines(std::string_view product_dir, const std::optional<std::string>& drive_map);

// The login file of the home directory `home` (a host path): ~/.bash_profile when that
// exists, ~/.profile otherwise.
std::string ProfileFileIn(const std::string& home);
// The login file as the user knows it: "~/.profile" or "~/.bash_profile".
std::string ProfileFileShown(const std::string& profile);

// The name of the login file's backup: the file's own name with ".vfe-old" added.
std::string ProfileBackupOf(const std::string& profile);

enum class ProfileChange {
  kAdded,           // the lines were appended (after a backup of the old file)
  kAlreadyThere,    // every line was in the file already: nothing was written
};

// Appends the lines to the login file `profile` (a host path) unless all of them are in
// it already. An existing file is first copied to ProfileBackupOf (whole or not at
// all) and then replaced at once by its old text and the lines, keeping its mode; a
// symbolic link is followed, so that the file it names is the one changed. A missing
// file is created (mode 0644 less the umask). On failure the file is as it was, and
// the message says why.
veldo::Result<ProfileChange> AddProfileLines(const std::string& profile, std::string_view lines);

}  // namespace installer
