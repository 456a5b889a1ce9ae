// The temporary files of writes in progress. A write goes to a hidden file beside its
// target, named ".NAME.PID.N.tmp" after the target, the process that writes it and a
// count, made, moved into place and removed relative to the directory's open
// descriptor, never by a path looked up again: should the directory be swapped for a
// link meanwhile, the file stays and goes where it was made.
//
// A program ended by a signal leaves neither a cut file (the old one stays, untouched)
// nor the temporary file: the files are kept in a fixed table that a signal handler
// may read, and removing them takes only unlinkat(2). While any temporary file is
// registered, the DOS layer's own handlers for every signal that ends the program
// (ending_signals.h) are in place (not for a signal that is ignored, as under nohup):
// they remove the files and end the program by the signal as the default action does,
// or hand the signal on to the handler they replaced, so the program ends (or goes on)
// as it would have. Before a replaced handler the files are removed only for the
// requests to end (SIGINT, SIGTERM, SIGHUP, SIGQUIT): a handler of another signal (a
// timer's) may let the program go on with its writes. When the last registration goes, the replaced handlers are put back. A handler
// of the program's own that ends the program (the terminal backend's) calls
// RemoveTemporaryFiles too, for a handler put in place during a write.
//
// A temporary file left by a process that cannot clean up (killed with SIGKILL, or the
// machine stopped) is removed by the next write of the same target, in any process:
// only one whose writer, named by its PID, is no longer running.
#pragma once

#include <string>

namespace dos {

// Creates a new temporary file for the target named `target_name` in the directory
// open as `dir_fd`, exclusively and for writing (mode 0666 less the umask), and
// registers it, with the signals held off between the two so that no signal finds the
// file created but not yet known. Temporary files of the same target whose writer is
// gone are removed first. Returns the descriptor and sets *name, or -1 with errno set;
// *slot is the registration to release, or -1 when the table was full (the file is
// then written without that protection). `dir_fd` must stay open until the release.
int CreateRegisteredTemporary(int dir_fd, const std::string& target_name, std::string* name, int* slot);
// Forgets a registration (after the file was moved into place or removed).
void ReleaseTemporary(int slot);

// Removes every registered temporary file. Async-signal-safe: for signal handlers.
void RemoveTemporaryFiles();

namespace testing {
// How many temporary files are registered now.
int RegisteredTemporaryCount();
}  // namespace testing

}  // namespace dos
