#include "common/dos/background_close.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace dos {

namespace {

// Descriptors handed over and not yet closed. Each close runs on a thread of its own
// and shares nothing but this count, so no lock is ever held that a forked child
// (which may go on to write files) could inherit held.
std::atomic<int> pending{0};
// Tests only: every close made here and now.
std::atomic<bool> in_foreground{false};

}  // namespace

namespace testing {
void CloseInForeground(bool on) { in_foreground.store(on); }
}  // namespace testing

void CloseInBackground(int fd) {
  if (fd < 0) return;
  if (in_foreground.load()) {
    ::close(fd);
    return;
  }
  pending.fetch_add(1);
  // The thread starts with every signal blocked (it inherits the mask in force here),
  // so a signal meant for the program, held off by the main thread around a delicate
  // step, is never taken on this thread instead.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  struct RestoreMask {
    const sigset_t& mask;
    ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{before};
  try {
    std::thread([fd] {
      ::close(fd);
      if (pending.fetch_sub(1) == 1) pending.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: closed here and now.
    ::close(fd);
    if (pending.fetch_sub(1) == 1) pending.notify_all();
  }
}

void FinishBackgroundCloses() {
  for (int left = pending.load(); left != 0; left = pending.load()) pending.wait(left);
}

}  // namespace dos
