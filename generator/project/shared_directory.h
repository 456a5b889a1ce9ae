// The way VFE and vfgen find the shared directory on this system: VELDOFILES (a DOS
// path, or the host path of a directory on a drive), else the program's own directory,
// and when that holds no setup either, the product directory a full installation
// makes by default: ~/VELDO (C:\VELDO with the default drives).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/project/setup_load.h"

namespace veldo {

struct SharedDirectoryFound {
  SetupDirectory dir;
  // VELDOFILES is unset and the setup was found in HOME/VELDO: the program says so.
  bool from_home = false;
};

// VELDOFILES as a DOS path: a value that begins with "/" is a host path and becomes the
// DOS path of that directory when a drive holds it; any other value is kept unchanged.
std::optional<std::string> VeldoFilesAsDosPath(const std::optional<std::string>& veldofiles);

// The shared directory (FindVeldoDir and FoundSetupDirectory, with VELDOFILES as a DOS
// path), or HOME/VELDO when VELDOFILES is unset, the program's directory holds no
// veldo.ini and HOME/VELDO, on a drive, does. nullopt: no way to find it.
std::optional<SharedDirectoryFound> LocateSharedDirectory(const std::optional<std::string>& veldofiles,
                                                          std::string_view program_path, int dos_major,
                                                          const std::optional<std::string>& home);

// The help-bar notice of a start that found the setup in HOME/VELDO.
std::string HomeSetupNotice(const std::string& veldo_dir);

}  // namespace veldo
