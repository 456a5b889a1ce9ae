// The temporary files of writes in progress, removed when the program is ended by a
// signal (SIGTERM, SIGHUP, SIGINT): a write killed half-way leaves neither a cut file
// (the old one stays, untouched) nor the hidden temporary file beside it.
//
// The paths are kept in a fixed table that a signal handler may read; removing them
// takes only unlink(2). While any temporary file is registered, the DOS layer's own
// handlers for the three signals are in place (not for a signal that is ignored, as
// under nohup): they remove the files and then hand the signal on to the handler they
// replaced, or end the program by it as the default action does, so the program ends
// as it would have. When the last registration goes, the replaced handlers are put
// back. A handler of the program's own that ends the program (the terminal backend's)
// calls RemoveTemporaryFiles too, for a handler put in place during a write.
#pragma once

#include <string>

namespace dos {

// Creates `path` exclusively for writing (mode 0666 less the umask) and registers it,
// with the signals held off between the two so that no signal finds the file created
// but not yet known. Returns the descriptor, or -1 with errno set (EEXIST when the
// name is taken); *slot is the registration to release, or -1 when the table was full
// (the file is then written without that protection).
int CreateRegisteredTemporary(const std::string& path, int* slot);
// Forgets a registration (after the file was moved into place or removed).
void ReleaseTemporary(int slot);

// Removes every registered temporary file. Async-signal-safe: for signal handlers.
void RemoveTemporaryFiles();

namespace testing {
// How many temporary files are registered now.
int RegisteredTemporaryCount();
}  // namespace testing

}  // namespace dos
