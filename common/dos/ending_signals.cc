#include "common/dos/ending_signals.h"

#include <signal.h>

#include <initializer_list>

namespace dos {

namespace {

SignalList BuildList() {
  SignalList list;
  auto add = [&list](int sig) {
    if (list.count < static_cast<int>(sizeof list.signals / sizeof list.signals[0])) list.signals[list.count++] = sig;
  };
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
                  SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGSYS,
#ifdef SIGSTKFLT
                  SIGSTKFLT,
#endif
#ifdef SIGPWR
                  SIGPWR,
#endif
       })
    add(sig);
  // The real-time signals end the program by default too; those below SIGRTMIN are
  // the C library's own.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) add(sig);
  return list;
}

}  // namespace

const SignalList& EndingSignals() {
  static const SignalList list = BuildList();
  return list;
}

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace dos
