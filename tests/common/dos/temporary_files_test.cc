// A write ended by any signal whose default ends the program leaves the old file whole
// and no temporary file beside it, and the program still ends by the signal (or by the
// handler it had); a write past the file size limit fails instead; a temporary file a
// killed writer left goes with the next write; a directory swapped for a link during
// the write keeps the temporary file where it was made.
#include "common/dos/temporary_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/ending_signals.h"
#include "common/dos/file.h"
#include "temp_drive.h"

namespace dos {
namespace {

using TemporaryFiles = test::TempDrive;

void ExitSeventySeven(int) { _exit(77); }

// Waits up to five seconds for a byte on `fd`.
bool ReadyWithin(int fd) {
  pollfd p{fd, POLLIN, 0};
  char c;
  return poll(&p, 1, 5000) == 1 && read(fd, &c, 1) == 1;
}

// Waits up to five seconds for the child to end; kills it otherwise.
bool EndedWithin(pid_t pid, int* status) {
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, status, 0);
  return false;
}

TEST_F(TemporaryFiles, ASignalDuringAWriteRemovesTheTemporaryFile) {
  struct Case {
    int sig;
    bool own_handler;  // the program had a handler of its own that ends it
  };
  const std::string old_text = "old make file\r\n";
  for (Case c : {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGQUIT, false},
                 Case{SIGUSR1, false}, Case{SIGUSR2, false}, Case{SIGPIPE, false}, Case{SIGALRM, false},
                 Case{SIGXCPU, false}, Case{SIGRTMIN, false}, Case{SIGTERM, true}, Case{SIGINT, true},
                 Case{SIGQUIT, true}}) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.own_handler ? " with a handler" : ""));
    MakeHostFile("MAIN.VFF", old_text);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      if (c.own_handler) signal(c.sig, ExitSeventySeven);
      File f = File::Open("MAIN.VFF", OpenMode::Write, FileKind::Text);
      if (!f) _exit(2);
      const std::string block(4096, 'x');
      f.Write(block);
      f.Flush();
      (void)!write(ready[1], "r", 1);
      // Still writing when the signal comes.
      for (int i = 0; i < 5000; ++i) {
        f.Write(block);
        usleep(1000);
      }
      _exit(3);
    }
    close(ready[1]);
    ASSERT_TRUE(ReadyWithin(ready[0]));
    close(ready[0]);
    const std::vector<std::string> during = HostNames();
    ASSERT_EQ(during.size(), 2u);
    EXPECT_TRUE(during[0].starts_with(".MAIN.VFF." + std::to_string(pid) + ".") && during[0].ends_with(".tmp"))
        << during[0];
    kill(pid, c.sig);
    int status = 0;
    ASSERT_TRUE(EndedWithin(pid, &status));
    if (c.own_handler) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 77);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.sig);
    }
    EXPECT_EQ(HostNames(), std::vector<std::string>{"MAIN.VFF"});
    EXPECT_EQ(HostBytes("MAIN.VFF"), old_text);
  }
}

TEST_F(TemporaryFiles, HandlersAreInPlaceOnlyWhileAWriteIsUnderWay) {
  auto handler_of = [](int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now;
  };
  struct sigaction saved_hup {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &saved_hup);  // as under nohup
  const struct sigaction term_before = handler_of(SIGTERM);
  ASSERT_FALSE(term_before.sa_flags & SA_SIGINFO);

  const int registered = testing::RegisteredTemporaryCount();
  {
    File first = File::Open("A.TXT", OpenMode::Write, FileKind::Binary);
    File second = File::Open("B.TXT", OpenMode::Write, FileKind::Binary);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(testing::RegisteredTemporaryCount(), registered + 2);
    EXPECT_TRUE(handler_of(SIGTERM).sa_flags & SA_SIGINFO);
    EXPECT_TRUE(handler_of(SIGINT).sa_flags & SA_SIGINFO);
    EXPECT_EQ(handler_of(SIGHUP).sa_handler, SIG_IGN);  // an ignored signal stays ignored
    ASSERT_TRUE(first.Close());
    EXPECT_TRUE(handler_of(SIGTERM).sa_flags & SA_SIGINFO);  // the second write goes on
    File moved = std::move(second);
    EXPECT_EQ(testing::RegisteredTemporaryCount(), registered + 1);
    // The abandoned write is discarded when `moved` goes.
  }
  EXPECT_EQ(testing::RegisteredTemporaryCount(), registered);
  EXPECT_EQ(handler_of(SIGTERM).sa_handler, term_before.sa_handler);
  EXPECT_FALSE(handler_of(SIGTERM).sa_flags & SA_SIGINFO);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"A.TXT"});

  // RemoveTemporaryFiles, as a handler of the program calls it, removes them all.
  File pending = File::Open("C.TXT", OpenMode::Write, FileKind::Binary);
  ASSERT_TRUE(pending);
  ASSERT_EQ(HostNames().size(), 2u);
  RemoveTemporaryFiles();
  EXPECT_EQ(HostNames(), std::vector<std::string>{"A.TXT"});
  EXPECT_FALSE(pending.Close());  // its file is gone: nothing takes the name
  EXPECT_EQ(HostNames(), std::vector<std::string>{"A.TXT"});
  sigaction(SIGHUP, &saved_hup, nullptr);
}

void Note(int) {}

TEST_F(TemporaryFiles, ASignalThatTheProgramHandlesAndGoesOnKeepsTheWrite) {
  // A timer of the program's own (as a fuzzer's or a profiler's) during a write.
  struct sigaction note {}, saved {};
  note.sa_handler = Note;
  sigemptyset(&note.sa_mask);
  sigaction(SIGALRM, &note, &saved);
  MakeHostFile("MAIN.VFF", "old\r\n");
  File f = File::Open("MAIN.VFF", OpenMode::Write, FileKind::Text);
  ASSERT_TRUE(f);
  raise(SIGALRM);
  EXPECT_TRUE(f.Write("new\n"));
  EXPECT_TRUE(f.Close());
  sigaction(SIGALRM, &saved, nullptr);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"MAIN.VFF"});
  EXPECT_EQ(HostBytes("MAIN.VFF"), "new\r\n");
}

TEST_F(TemporaryFiles, AWritePastTheFileSizeLimitFailsAndLeavesNothing) {
  const std::string old_text = "old make file\r\n";
  MakeHostFile("MAIN.VFF", old_text);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    IgnoreFileSizeSignal();
    const struct rlimit limit {8192, 8192};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    File f = File::Open("MAIN.VFF", OpenMode::Write, FileKind::Binary);
    if (!f) _exit(2);
    f.Write(std::string(64 * 1024, 'x'));
    // The write fails (EFBIG) and is reported as every failed write is.
    _exit(f.Close() ? 3 : 0);
  }
  int status = 0;
  ASSERT_TRUE(EndedWithin(pid, &status));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(HostNames(), std::vector<std::string>{"MAIN.VFF"});
  EXPECT_EQ(HostBytes("MAIN.VFF"), old_text);
}

TEST_F(TemporaryFiles, EveryEndingSignalButTheFileSizeOneIsHandled) {
  const SignalList& list = EndingSignals();
  const std::vector<int> ending(list.signals, list.signals + list.count);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGUSR1, SIGPIPE, SIGALRM, SIGTERM, SIGRTMAX})
    EXPECT_NE(std::find(ending.begin(), ending.end(), sig), ending.end()) << strsignal(sig);
  for (int sig : {SIGXFSZ, SIGCHLD, SIGWINCH, SIGCONT, SIGSTOP, SIGTSTP, SIGKILL})
    EXPECT_EQ(std::find(ending.begin(), ending.end(), sig), ending.end()) << strsignal(sig);
}

TEST_F(TemporaryFiles, TheNextWriteRemovesWhatAKilledWriterLeft) {
  // A writer that is gone: a child, ended and reaped.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(gone, &status, 0), gone);
  const std::string dead = ".MAIN.VFF." + std::to_string(gone) + ".7.tmp";
  // A writer that still runs (the init process), one of another file, and a name of
  // the same pattern that is no temporary file of ours.
  const std::string live = ".MAIN.VFF.1.3.tmp";
  const std::string other = ".UTIL.VFF." + std::to_string(gone) + ".1.tmp";
  const std::string unlike = ".MAIN.VFF." + std::to_string(gone) + ".x.tmp";
  for (const std::string& name : {dead, live, other, unlike}) MakeHostFile(name, "cut");
  MakeHostFile("MAIN.VFF", "old\r\n");
  ASSERT_TRUE(WriteWholeFile("MAIN.VFF", FileKind::Text, "new\n"));
  std::vector<std::string> expected{live, other, unlike, "MAIN.VFF"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HostNames(), expected);
  EXPECT_EQ(HostBytes("MAIN.VFF"), "new\r\n");
}

TEST_F(TemporaryFiles, ADirectorySwappedForALinkKeepsTheWriteWhereItWasMade) {
  struct Case {
    const char* what;
    bool commit;  // the write is closed (moved into place), or abandoned
  };
  for (const Case c : {Case{"closed", true}, Case{"abandoned", false}}) {
    SCOPED_TRACE(c.what);
    MakeHostDir("PROJ");
    MakeHostDir("ELSEWHERE");
    MakeHostFile("PROJ/MAIN.VFF", "old\r\n");
    {
      File f = File::Open("C:\\PROJ\\MAIN.VFF", OpenMode::Write, FileKind::Text);
      ASSERT_TRUE(f);
      ASSERT_TRUE(f.Write("new\n"));
      // The project directory goes, and a link to another one takes its name.
      ASSERT_EQ(rename(Host("PROJ").c_str(), Host("MOVED").c_str()), 0);
      ASSERT_EQ(symlink(Host("ELSEWHERE").c_str(), Host("PROJ").c_str()), 0);
      if (c.commit) {
        EXPECT_TRUE(f.Close());
      }
    }
    EXPECT_EQ(HostNames("ELSEWHERE"), std::vector<std::string>{});
    EXPECT_EQ(HostNames("MOVED"), std::vector<std::string>{"MAIN.VFF"});
    EXPECT_EQ(HostBytes("MOVED/MAIN.VFF"), c.commit ? "new\r\n" : "old\r\n");
    ASSERT_EQ(unlink(Host("PROJ").c_str()), 0);
    std::filesystem::remove_all(Host("MOVED"));
    std::filesystem::remove_all(Host("ELSEWHERE"));
  }
}

}  // namespace
}  // namespace dos
