// "Edit Old File" on a make file that is a FIFO, a socket, or a symbolic link out of
// the drives: the same message as for a missing file, at once, and the project reset.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/window/keys.h"
#include "generator/selection/reopen_make_file.h"
#include "selection_screen_fixture.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

namespace fs = std::filesystem;
using testing::SelectionScreenTest;

class ReopenSpecialTest : public SelectionScreenTest {
 protected:
  void SetUp() override {
    SelectionScreenTest::SetUp();
    alarm(10);  // an open that waits fails the run instead of hanging it
  }
  void TearDown() override {
    alarm(0);
    if (socket_ >= 0) close(socket_);
    SelectionScreenTest::TearDown();
  }
  void Answer(std::string_view text) {
    Keys({win::kCtrlY});
    Type(text);
    Keys({win::kEnter});
  }

  int socket_ = -1;
  testing::TempTree outside_;  // on no drive
};

TEST_F(ReopenSpecialTest, AMakeFileThatIsNoOrdinaryFileInTheDrivesCannotBeOpened) {
  const std::string block = "MAIN.OBJ: MAIN.C\r\n   cc MAIN.C\r\n";
  ASSERT_EQ(mkfifo(Host("PROJ/FIFO.VFF").c_str(), 0644), 0);
  socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket_, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = Host("PROJ/SOCK.VFF");
  ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
  sock_path.copy(addr.sun_path, sock_path.size());
  ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  outside_.Put("OUT.VFF", block);
  ASSERT_EQ(symlink(outside_.Host("OUT.VFF").c_str(), Host("PROJ/LINK.VFF").c_str()), 0);
  Put("PROJ/REAL.VFF", block);
  ASSERT_EQ(symlink("REAL.VFF", Host("PROJ/INSIDE.VFF").c_str()), 0);

  for (const char* typed : {"FIFO", "sock", "LINK.VFF", "INSIDE"}) {
    SCOPED_TRACE(typed);
    ClearPickedFiles(session.picked_files);
    AddPickedFile(session.picked_files, "KEEP.C", ViewedDirectory{});
    session.names.names.make_name = "KEEP";
    const bool opens = std::string(typed) == "INSIDE";
    Answer(typed);
    if (opens) Keys({win::kEsc});  // the mark list of the files read
    ReopenMakeFile(session);
    EXPECT_EQ(BarText().find("VF171: Can't open make file.  Try entering full path.") != std::string::npos, !opens)
        << BarText();
    EXPECT_EQ(PickedPaths(), opens ? "MAIN.C;" : "");
    EXPECT_EQ(session.names.names.make_name, opens ? "KEEP" : "");
  }
  struct stat st;
  ASSERT_EQ(lstat(Host("PROJ/FIFO.VFF").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace veldo
