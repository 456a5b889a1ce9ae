// What the plain output screen says when an unpack that the DOS layer carried out did
// not put the archive's files in place.
#pragma once

#include <string>
#include <vector>

#include "common/dos/runner.h"

namespace installer {

// The reason in the installer's words: "Disk Full", "Archive Not Found", ...
std::string UnpackReason(const dos::UnpackResult& result);

// The lines to print after the command (without line ends): for a failure of the
// unpacking program other than a full disk, the last few lines it wrote; then
// "VFERR: Can't Unpack <archive>: <reason>."; when the previous files could not all be
// put back, where they are kept. Nothing when the unpack succeeded or found no file.
std::vector<std::string> UnpackFailureLines(const dos::CommandReport& report);

}  // namespace installer
