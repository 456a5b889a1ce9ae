#include "common/dos/temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace dos {

namespace {

constexpr int kSlots = 64;
enum SlotState : int { kFree = 0, kFilling = 1, kLive = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
Slot g_slots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "slots are read from signal handlers");

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = static_cast<int>(std::size(kCleanedSignals));
// The handler each of ours replaced, and whether ours is running for that signal now.
struct sigaction g_previous[kSignalCount];
volatile sig_atomic_t g_handling[kSignalCount];

int IndexOf(int sig) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kCleanedSignals[i] == sig) return i;
  return -1;
}

void EndByDefault(int sig) {
  signal(sig, SIG_DFL);
  // Blocked while this handler runs: delivered, and ends the program, on return.
  raise(sig);
}

void OnCleanedSignal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  RemoveTemporaryFiles();
  const int i = IndexOf(sig);
  // A handler that hands the signal back to ours would otherwise go round for ever.
  if (i < 0 || g_handling[i]) {
    EndByDefault(sig);
    errno = saved_errno;
    return;
  }
  g_handling[i] = 1;
  const struct sigaction& previous = g_previous[i];
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction != nullptr) previous.sa_sigaction(sig, info, context);
  } else if (previous.sa_handler == SIG_DFL) {
    EndByDefault(sig);
  } else if (previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
    previous.sa_handler(sig);
  }
  g_handling[i] = 0;
  errno = saved_errno;
}

// Registered files; only changed with the three signals held off.
std::atomic<int> g_live{0};

// Puts our handler in place of whatever handles each signal now, unless the signal is
// ignored (as under nohup, or while a child program runs) or ours is already there.
void InstallHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    if (sigaction(kCleanedSignals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnCleanedSignal) continue;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_sigaction = OnCleanedSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    // The three are held off while any of them is being handled.
    for (int sig : kCleanedSignals) sigaddset(&ours.sa_mask, sig);
    // The previous handler is in place before ours can run.
    g_previous[i] = current;
    sigaction(kCleanedSignals[i], &ours, nullptr);
  }
}

// Gives each signal back to the handler ours replaced, where ours is still in place.
void RestoreHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    if (sigaction(kCleanedSignals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnCleanedSignal)
      sigaction(kCleanedSignals[i], &g_previous[i], nullptr);
  }
}

// Holds the three signals off for a scope (this thread).
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kCleanedSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

int CreateRegisteredTemporary(const std::string& path, int* slot) {
  *slot = -1;
  SignalsHeld held;
  int claimed = -1;
  if (path.size() < PATH_MAX) {
    for (int i = 0; i < kSlots && claimed < 0; ++i) {
      int expected = kFree;
      if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) claimed = i;
    }
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (claimed < 0) return fd;
  if (fd < 0) {
    const int saved_errno = errno;
    g_slots[claimed].state.store(kFree);
    errno = saved_errno;
    return fd;
  }
  std::memcpy(g_slots[claimed].path, path.c_str(), path.size() + 1);
  g_slots[claimed].state.store(kLive, std::memory_order_release);
  if (g_live.fetch_add(1) == 0) InstallHandlers();
  *slot = claimed;
  return fd;
}

void ReleaseTemporary(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  SignalsHeld held;
  if (g_slots[slot].state.exchange(kFree, std::memory_order_acq_rel) != kLive) return;
  if (g_live.fetch_sub(1) == 1) RestoreHandlers();
}

void RemoveTemporaryFiles() {
  for (Slot& s : g_slots)
    if (s.state.load(std::memory_order_acquire) == kLive) unlink(s.path);
}

namespace testing {
int RegisteredTemporaryCount() {
  int n = 0;
  for (const Slot& s : g_slots)
    if (s.state.load() == kLive) ++n;
  return n;
}
}  // namespace testing

}  // namespace dos
