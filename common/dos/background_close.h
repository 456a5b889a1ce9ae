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

}  // namespace dos
