// veldo.ini on disk: the configuration record's 1810 bytes (common/setup_record.h),
// nothing before or after them. Reading a record over the one in memory, writing it
// whole, and rewriting the scope word of a file in place. Plain functions over
// common/dos; each program decides what a failure means and what it shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/setup_record.h"

namespace veldo {

// The file's name, in the shared directory (global) or a project directory (local).
constexpr const char* kSetupFileName = "veldo.ini";

// Reads up to 1810 bytes of the file over *record (a short file overwrites only the
// bytes it has). False when the file cannot be opened; *record is then unchanged.
bool ReadSetupFile(std::string_view dos_path, SetupRecord* record);

// Writes the 1810 bytes. The new file is written beside the old one and moved into
// place, so a failed write leaves the old file as it was. False on any failure.
bool WriteSetupFile(std::string_view dos_path, const SetupRecord& record);

enum class ScopeWordResult {
  kWritten,
  kCannotRead,   // the file cannot be opened for reading
  kCannotWrite,  // it was read but cannot be written
};

// Sets use_local_setup of the file at dos_path to `value`; every other byte of the
// file stays as it is (a file shorter than a record is first filled up with zeros to
// the record's size).
ScopeWordResult WriteScopeWord(std::string_view dos_path, uint16_t value);

}  // namespace veldo
