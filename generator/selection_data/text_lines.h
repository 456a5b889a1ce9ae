// Reading a file line by line whatever the length of its lines: a long line is one
// line, never split into several.
#pragma once

#include <string>

#include "common/dos/file.h"

namespace veldo {

// Reads the next line into *line without its line end ("\n", and a "\r" before it).
// False at the end of the file when nothing was left to read.
bool ReadWholeLine(dos::File& file, std::string* line);

}  // namespace veldo
