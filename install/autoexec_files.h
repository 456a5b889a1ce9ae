// The files around the AUTOEXEC.BAT rewriting: the previous file kept as AUTOEXEC.OLD,
// the new file written, and the previous one put back. At every step the previous
// AUTOEXEC.BAT is either in place or in AUTOEXEC.OLD.
#pragma once

#include <string>
#include <string_view>

#include "common/dos/outcome.h"

namespace installer {

struct AutoexecFiles {
  std::string bat;  // AUTOEXEC.BAT
  std::string old;  // AUTOEXEC.OLD
};
// Both names in the given directory; the bare names when it is empty.
AutoexecFiles AutoexecFilesIn(std::string_view autoexec_dir);

// Each step succeeds or fails with the bottom-row message to show.

// Keeps the previous file as AUTOEXEC.OLD: an older AUTOEXEC.OLD is deleted first, but
// only when there is an AUTOEXEC.BAT to take its place. Fails with "Couldn't Rename
// Autoexec" when there is no AUTOEXEC.BAT or it could not become AUTOEXEC.OLD.
veldo::Outcome BackUpAutoexec(const AutoexecFiles& files);

// The previous file's text (text mode) from AUTOEXEC.OLD. When it cannot be read the
// previous file is put back (PutPreviousBack) and the read fails with "Couldn't Open
// Old Autoexec File".
veldo::Result<std::string> ReadPreviousAutoexec(const AutoexecFiles& files);

// AUTOEXEC.OLD back to AUTOEXEC.BAT when no AUTOEXEC.BAT stands (after a failure that
// left the previous file only in AUTOEXEC.OLD).
void PutPreviousBack(const AutoexecFiles& files);

// Writes the new AUTOEXEC.BAT (text mode). When that fails the previous file is put
// back in place from AUTOEXEC.OLD, so the machine never starts without one; the
// failure says "Couldn't Open New Autoexec File" or "Couldn't Write New Autoexec File".
veldo::Outcome WriteNewAutoexec(const AutoexecFiles& files, std::string_view text);

// Puts the previous file back after the user rejected the new one: the new file is
// deleted and AUTOEXEC.OLD copied to AUTOEXEC.BAT with its date and time, so that the
// copy in AUTOEXEC.OLD stays beside it. Fails with "Can't restore old file.".
veldo::Outcome RestorePreviousAutoexec(const AutoexecFiles& files);

}  // namespace installer
