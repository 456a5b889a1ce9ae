// What a program that cannot find its setup (veldo.ini) tells the user: the path in
// the VF128 text, and one more line saying where it looked and how to get a setup.
// Any program that reads the shared setup prints the same line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/project/setup_load.h"

namespace veldo {

// The directory FindVeldoDir found: without VELDOFILES it is the program's own, which
// ProgramPath gives as a host path (starting with "/") when no drive holds it.
SetupDirectory FoundSetupDirectory(const std::optional<std::string>& veldofiles,
                                   std::string_view program_path, std::string veldo_dir);

// veldo.ini in that directory as VF128 names it: the DOS path as the shared files are
// named (veldo_dir, a backslash, the name), or the host path for a host directory.
// Never a mix of the two.
std::string SetupFileShown(const SetupDirectory& dir);

// The line (with its line end) for standard error after VF128: the directory tried,
// as DOS path and host path when it lies on a drive, as host path alone when it lies
// on no drive, with the letter when its drive is not mapped; and the ways to a setup
// (the installer, or VELDOFILES and VELDO_DRIVES).
std::string SetupNotFoundHint(const SetupDirectory& dir);

}  // namespace veldo
