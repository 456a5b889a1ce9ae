// The first veldo.ini of an installation: the configuration record filled with the
// product's defaults for a colour or a monochrome screen, written byte for byte into
// the product directory.
#pragma once

#include <string>
#include <string_view>

#include "common/setup_record.h"

namespace installer {

// Fills `record` with the product's defaults: the colour set when `colour_answer` is
// "Y" (a colour system), the monochrome set for any other answer. Every other byte
// becomes zero, except the two reserved fields, which keep what they held.
void PrepareSetupRecord(std::string_view colour_answer, veldo::SetupRecord* record);

// The veldo.ini path of a directory given with or without a closing backslash, named
// VELDO.INI as a new file (an existing veldo.ini in any case is the one written).
std::string SetupFilePath(std::string_view dir);

// Writes the record's 1810 bytes to `dir`'s veldo.ini. False when the file could not be
// created or written; an earlier veldo.ini is then left as it was.
bool WriteSetupFile(std::string_view dir, const veldo::SetupRecord& record);

// The message shown when WriteSetupFile fails.
inline constexpr const char* kSetupFileFailed = "\nVF425: Can't make the initialization file.\n";

}  // namespace installer
