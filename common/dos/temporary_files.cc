#include "common/dos/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "common/dos/ending_signals.h"

namespace dos {

namespace {

constexpr int kSlots = 64;
enum SlotState : int { kFree = 0, kFilling = 1, kLive = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  int dir_fd = -1;
  char name[NAME_MAX + 1];
};
Slot g_slots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "slots are read from signal handlers");

constexpr int kMaxSignals = static_cast<int>(sizeof SignalList{}.signals / sizeof(int));
// The handler each of ours replaced, and whether ours is running for that signal now,
// by the signal's place in EndingSignals().
struct sigaction g_previous[kMaxSignals];
volatile sig_atomic_t g_handling[kMaxSignals];

int IndexOf(int sig) {
  const SignalList& list = EndingSignals();
  for (int i = 0; i < list.count; ++i)
    if (list.signals[i] == sig) return i;
  return -1;
}

void EndByDefault(int sig) {
  signal(sig, SIG_DFL);
  // Blocked while this handler runs: delivered, and ends the program, on return.
  raise(sig);
}

// The requests to end the program. A handler a program has for one of them ends the
// program as a rule (and may do so with _exit), so the files go before it runs. A
// handler for any other signal (a timer's, a debugger's) may let the program go on
// with its writes: the files go only when the signal's default action follows.
bool IsEndRequest(int sig) { return sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT; }

void OnEndingSignal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  const int i = IndexOf(sig);
  // A handler that hands the signal back to ours would otherwise go round for ever.
  if (i < 0 || g_handling[i]) {
    RemoveTemporaryFiles();
    EndByDefault(sig);
    errno = saved_errno;
    return;
  }
  g_handling[i] = 1;
  const struct sigaction& previous = g_previous[i];
  const bool by_default = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL;
  if (by_default || IsEndRequest(sig)) RemoveTemporaryFiles();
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

// Registered files; only changed with the signals held off.
std::atomic<int> g_live{0};

void FillEndingSet(sigset_t* set) {
  sigemptyset(set);
  const SignalList& list = EndingSignals();
  for (int i = 0; i < list.count; ++i) sigaddset(set, list.signals[i]);
}

// Puts our handler in place of whatever handles each signal now, unless the signal is
// ignored (as under nohup, or while a child program runs) or ours is already there.
void InstallHandlers() {
  const SignalList& list = EndingSignals();
  for (int i = 0; i < list.count; ++i) {
    struct sigaction current {};
    if (sigaction(list.signals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnEndingSignal) continue;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_sigaction = OnEndingSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    // All of them are held off while any of them is being handled.
    FillEndingSet(&ours.sa_mask);
    // The previous handler is in place before ours can run.
    g_previous[i] = current;
    sigaction(list.signals[i], &ours, nullptr);
  }
}

// Gives each signal back to the handler ours replaced, where ours is still in place.
void RestoreHandlers() {
  const SignalList& list = EndingSignals();
  for (int i = 0; i < list.count; ++i) {
    struct sigaction current {};
    if (sigaction(list.signals[i], nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnEndingSignal)
      sigaction(list.signals[i], &g_previous[i], nullptr);
  }
}

// Holds the ending signals off for a scope (this thread).
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    FillEndingSet(&set);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// The part of a temporary file's name before the PID: "." and the target's name, cut
// so that the whole name fits a directory entry.
std::string NamePrefix(const std::string& target_name) {
  return "." + target_name.substr(0, 200) + ".";
}

// The writer's PID of a temporary file `name` made for the prefix, 0 for another name.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
  std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  const size_t point = rest.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 == rest.size()) return 0;
  for (char c : rest.substr(point + 1))
    if (c < '0' || c > '9') return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + point, pid);
  if (error != std::errc() || end != rest.data() + point || pid <= 0) return 0;
  return pid;
}

// Removes the temporary files of the target that a process no longer running left.
void RemoveOrphans(int dir_fd, std::string_view prefix) {
  const int listing_fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return;
  DIR* d = fdopendir(listing_fd);
  if (d == nullptr) {
    ::close(listing_fd);
    return;
  }
  const pid_t self = getpid();
  while (dirent* e = readdir(d)) {
    const pid_t writer = WriterOf(e->d_name, prefix);
    // EPERM: the process runs, as another user.
    if (writer == 0 || writer == self || kill(writer, 0) == 0 || errno != ESRCH) continue;
    unlinkat(dir_fd, e->d_name, 0);
  }
  closedir(d);
}

}  // namespace

int CreateRegisteredTemporary(int dir_fd, const std::string& target_name, std::string* name, int* slot) {
  static std::atomic<unsigned> counter{0};
  *slot = -1;
  // The list is built before any handler of ours may read it.
  (void)EndingSignals();
  const std::string prefix = NamePrefix(target_name);
  RemoveOrphans(dir_fd, prefix);
  const std::string pid = std::to_string(getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = prefix + pid + "." + std::to_string(++counter) + ".tmp";
    SignalsHeld held;
    int claimed = -1;
    if (candidate.size() <= NAME_MAX) {
      for (int i = 0; i < kSlots && claimed < 0; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) claimed = i;
      }
    }
    const int fd = ::openat(dir_fd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int saved_errno = errno;
      if (claimed >= 0) g_slots[claimed].state.store(kFree);
      errno = saved_errno;
      if (errno == EEXIST) continue;
      return -1;
    }
    *name = candidate;
    if (claimed < 0) return fd;
    g_slots[claimed].dir_fd = dir_fd;
    std::memcpy(g_slots[claimed].name, candidate.c_str(), candidate.size() + 1);
    g_slots[claimed].state.store(kLive, std::memory_order_release);
    if (g_live.fetch_add(1) == 0) InstallHandlers();
    *slot = claimed;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void ReleaseTemporary(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  SignalsHeld held;
  if (g_slots[slot].state.exchange(kFree, std::memory_order_acq_rel) != kLive) return;
  if (g_live.fetch_sub(1) == 1) RestoreHandlers();
}

void RemoveTemporaryFiles() {
  for (Slot& s : g_slots)
    if (s.state.load(std::memory_order_acquire) == kLive) unlinkat(s.dir_fd, s.name, 0);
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
