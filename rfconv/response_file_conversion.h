// The renaming rfconv does: the linker response files of the current directory from
// the old extensions .LRS, .LRM and .LRL to .LR1, .LR2 and .LR3.
#pragma once

#include <cstdio>
#include <string>

namespace rfconv {

// The new name of a file with an old extension, built from the upper-case name; empty
// for any other file. The extension is everything after the first point: a long host
// name such as PROG.LRS.BAK is no response file and keeps its name.
std::string NewName(const std::string& found);

// Renames every response file of the current directory with an old extension, unless
// the new name is taken, printing "\n<old> changed to <new>" on `out` for each, and
// answers how many were renamed. The directory is listed once for the lot, so the
// time grows with the number of files.
int ConvertResponseFiles(std::FILE* out);

}  // namespace rfconv
