// The installer on hostile files: an AUTOEXEC.BAT or a file to view that is a FIFO, a
// symbolic link out of the drives or a file of the kernel is treated as absent, at
// once; the FIFO keeps its name and the file outside is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "install/autoexec_files.h"
#include "install/autoexec_screen.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/text_viewer.h"
#include "support/test_drive.h"
#include "tests/install/headless_session.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

class InstallerSpecialFiles : public ::testing::Test {
 protected:
  InstallerSpecialFiles() {
    s_.colours = kInstallerColourSet;
    s_.sound_on = false;
    alarm(10);  // an open that waits fails the run instead of hanging it
  }
  ~InstallerSpecialFiles() override { alarm(0); }
  // Kind of a host entry without following links: 'f' file, 'p' FIFO, 'l' link, '-' none.
  char KindOf(const std::string& rel) const {
    struct stat st;
    if (lstat(drive_.Host(rel).c_str(), &st) != 0) return '-';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISLNK(st.st_mode)) return 'l';
    return S_ISREG(st.st_mode) ? 'f' : '?';
  }
  // A file outside every drive, named as `rel`'s last component, and a link to it at rel.
  void LinkOut(const std::string& rel, const std::string& bytes) {
    const std::string target = outside_ + "/" + fs::path(rel).filename().string();
    std::ofstream(target, std::ios::binary) << bytes;
    ASSERT_EQ(symlink(target.c_str(), drive_.Host(rel).c_str()), 0);
  }
  std::string OutsideBytes(const std::string& name) const {
    std::ifstream in(outside_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::HeadlessSession installer_;
  win::HeadlessBackend& screen_ = installer_.screen;
  InstallerSession& s_ = installer_.session;
  veldo::testing::TestDrive drive_;
  veldo::testing::TempTree outside_tree_;  // on no drive
  const std::string& outside_ = outside_tree_.root();
};

TEST_F(InstallerSpecialFiles, AnAutoexecThatIsNoOrdinaryFileInTheDrivesIsLeftAsAbsent) {
  const std::string previous = "@ECHO OFF\r\nPATH C:\\DOS\r\n";
  ASSERT_FALSE(outside_.empty());
  ASSERT_EQ(mkfifo(drive_.Host("AUTOEXEC.BAT").c_str(), 0644), 0);
  drive_.MakeDir("OUT");
  LinkOut("OUT/AUTOEXEC.BAT", previous);
  for (const char* dir : {"C:", "C:\\OUT"}) {
    SCOPED_TRACE(dir);
    drive_.Put(std::string(dir) == "C:" ? "AUTOEXEC.OLD" : "OUT/AUTOEXEC.OLD", "an older backup\r\n");
    EXPECT_EQ(EditAutoexec(s_, dir, "C:\\VELDO"), 0);
    win::FlushScreenNow(s_.kit);
    EXPECT_NE(screen_.RowText(24).find("Couldn't Rename Autoexec"), std::string::npos) << screen_.RowText(24);
  }
  EXPECT_EQ(KindOf("AUTOEXEC.BAT"), 'p');
  EXPECT_EQ(KindOf("OUT/AUTOEXEC.BAT"), 'l');
  EXPECT_EQ(OutsideBytes("AUTOEXEC.BAT"), previous);
  EXPECT_EQ(drive_.Get("AUTOEXEC.OLD"), "an older backup\r\n");
  EXPECT_EQ(drive_.Get("OUT/AUTOEXEC.OLD"), "an older backup\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(drive_.root()), fs::directory_iterator()), 3);
}

TEST_F(InstallerSpecialFiles, TheViewerTreatsAFifoALinkOutOfTheDrivesOrAKernelFileAsNotOnTheDisk) {
  ASSERT_FALSE(outside_.empty());
  ASSERT_EQ(mkfifo(drive_.Host("README.VF").c_str(), 0644), 0);
  LinkOut("NOTES.TXT", "outside\r\n");
  // The kernel's files: a page map (endless reads) and a status file (no size, data).
  drive_.Map("C:=;E:=/proc");
  ASSERT_EQ(symlink("/proc/self/pagemap", drive_.Host("PAGEMAP.TXT").c_str()), 0);
  for (const char* path : {"C:\\README.VF", "C:\\NOTES.TXT", "C:\\PAGEMAP.TXT", "E:\\self\\status"}) {
    ViewTextFile(s_, path);
    win::FlushScreenNow(s_.kit);
    EXPECT_NE(screen_.RowText(24).find(std::string(path) + " File is NOT on this disk..."), std::string::npos)
        << screen_.RowText(24);
  }
  EXPECT_EQ(KindOf("README.VF"), 'p');
}

}  // namespace
}  // namespace installer
