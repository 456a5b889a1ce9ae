// Loading and saving veldo.ini in its two places (global in the shared directory,
// local in the project directory), switching between them, and the small services
// the load uses: the yes/no question, the file copy that keeps the time stamp, and
// the start directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "generator/core/setup_state.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// Path of the global veldo.ini: veldo_dir joined with "veldo.ini".
std::string GlobalSetupPath(std::string_view veldo_dir);

// Fills the session's setup record and local_setup_active from the global copy's use_local_setup
// (offering to create a missing local copy). Ends the program with VF128 when the
// global file cannot be read, with kNoCopyBufferMessage (status 255) when a copy for
// the new local setup finds no memory for its buffer, and by the normal exit when the
// user declines both ways of going on.
void LoadSetup(VfeSession& session);

// Writes the record to the file in force, clears setup_changed and says "New Setup
// Saved". In local scope the global file's use_local_setup word is set first. VF128 /
// VF425 end the program when the file cannot be read / created.
void SaveSetup(VfeSession& session);

// Alt-G: toggles local/global, records the choice in the global file, reloads the
// template, the project macros and the setup, and redraws the help bar.
void SwitchSetupScope(VfeSession& session);

// A one-line question in a centred window. Y, N, Enter (default) decide; Esc means no
// when the default is yes and is ignored when the default is no.
bool AskYesNo(VfeSession& session, bool default_yes, std::string_view question);

enum class FileCopy {
  kCopied,
  kFailed,    // either file could not be opened, or the copy failed
  kNoBuffer,  // not even 4 KiB of memory for the copy: the caller ends the program
};
// What is printed when the program ends for want of a copy buffer (status 255).
inline constexpr const char* kNoCopyBufferMessage = "\nCould not allocate at least 4K for file copy!\n";

// Copies a file byte for byte and gives the copy the source's date and time. The copy
// goes through a 60 KiB buffer, or the largest multiple of 4 KiB below it that memory
// allows.
FileCopy CopyFileKeepingTime(std::string_view from, std::string_view to);

// Records the current drive and directory; ReturnToStartDirectory goes back there
// (a status-line message when it cannot). Before RememberStartDirectory it does nothing.
void RememberStartDirectory(SetupState& setup);
void ReturnToStartDirectory(VfeSession& session);

namespace testing {
// The most memory CopyFileKeepingTime may take for its buffer (0: as much as it asks
// for), so that a test can stand in for a memory too full for a bigger one.
void LimitCopyBuffer(size_t bytes);
}  // namespace testing

}  // namespace veldo
