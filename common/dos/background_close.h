// Descriptors closed on threads of their own. Closing the last hold on a file that a write
// has replaced gives its space back to the host, and on a file system that discards
// freed blocks that waits for the disk; the writer need not wait with it.
#pragma once

namespace dos {

// Hands `fd` over: it is closed soon, on a short-lived thread (here and now when no
// thread can be had). A negative fd is ignored.
void CloseInBackground(int fd);

// Waits until every descriptor handed over so far has been closed.
void FinishBackgroundCloses();

namespace testing {
// Every close made at once on the calling thread, no thread started (a fuzz target's
// run then frees all it allocates before it returns, as leak detection wants).
void CloseInForeground(bool on);
}  // namespace testing

}  // namespace dos
