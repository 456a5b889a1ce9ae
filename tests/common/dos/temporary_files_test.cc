// A write ended by SIGTERM, SIGHUP or SIGINT leaves the old file whole and no temporary
// file beside it, and the program still ends by the signal (or by the handler it had).
#include "common/dos/temporary_files.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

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
  for (Case c : {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGTERM, true},
                 Case{SIGINT, true}}) {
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

}  // namespace
}  // namespace dos
