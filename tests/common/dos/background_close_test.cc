#include "common/dos/background_close.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace dos {
namespace {

// Every descriptor handed over is closed by the time FinishBackgroundCloses returns:
// the read end of each pipe is gone, so writing to its other end fails.
TEST(BackgroundClose, EveryDescriptorHandedOverIsClosed) {
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  std::vector<int> write_ends;
  for (int i = 0; i < 50; ++i) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    CloseInBackground(ends[0]);
    write_ends.push_back(ends[1]);
  }
  CloseInBackground(-1);  // nothing to close: ignored
  FinishBackgroundCloses();
  for (int fd : write_ends) {
    errno = 0;
    EXPECT_EQ(write(fd, "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fd);
  }
  sigaction(SIGPIPE, &old, nullptr);
}

}  // namespace
}  // namespace dos
