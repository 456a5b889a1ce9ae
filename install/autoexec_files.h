// The files around the AUTOEXEC.BAT rewriting: the previous file kept as AUTOEXEC.OLD,
// the new file written, and the previous one put back. At every step the previous
// AUTOEXEC.BAT is either in place or in AUTOEXEC.OLD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer {

struct AutoexecFiles {
  std::string bat;  // AUTOEXEC.BAT
  std::string old;  // AUTOEXEC.OLD
};
// Both names in the given directory; the bare names when it is empty.
AutoexecFiles AutoexecFilesIn(std::string_view autoexec_dir);

enum class AutoexecFailure {
  kNone,
  kRename,   // no AUTOEXEC.BAT, or it could not become AUTOEXEC.OLD
  kOpenOld,  // AUTOEXEC.OLD could not be read after the rename
  kOpenNew,  // the new AUTOEXEC.BAT could not be created
  kWriteNew, // writing the new AUTOEXEC.BAT failed
  kRestore,  // the previous file could not be put back
};
// The bottom-row message of a failure ("" for kNone).
const char* AutoexecFailureMessage(AutoexecFailure failure);

// Keeps the previous file as AUTOEXEC.OLD: an older AUTOEXEC.OLD is deleted first, but
// only when there is an AUTOEXEC.BAT to take its place.
AutoexecFailure BackUpAutoexec(const AutoexecFiles& files);

// The previous file's text (text mode) from AUTOEXEC.OLD.
std::optional<std::string> ReadPreviousAutoexec(const AutoexecFiles& files);

// AUTOEXEC.OLD back to AUTOEXEC.BAT when no AUTOEXEC.BAT stands (after a failure that
// left the previous file only in AUTOEXEC.OLD).
void PutPreviousBack(const AutoexecFiles& files);

// Writes the new AUTOEXEC.BAT (text mode). When that fails the previous file is put
// back in place from AUTOEXEC.OLD, so the machine never starts without one.
AutoexecFailure WriteNewAutoexec(const AutoexecFiles& files, std::string_view text);

// Puts the previous file back after the user rejected the new one: the new file is
// deleted and AUTOEXEC.OLD copied to AUTOEXEC.BAT with its date and time, so that the
// copy in AUTOEXEC.OLD stays beside it.
AutoexecFailure RestorePreviousAutoexec(const AutoexecFiles& files);

}  // namespace installer
