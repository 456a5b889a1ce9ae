// The mapped drives as the only place the DOS layer reads from and acts on: symbolic
// links that lead out of every drive make what they lead to missing for readers and
// refused for writers, while links within the drives are followed as before.
#include "common/dos/drive_boundary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/host_file_reader.h"
#include "common/dos/paths.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Drive C: is root_; a sibling directory, mapped by no drive, holds the files that
// links in C: lead to.
class DriveBoundary : public test::TempDrive {
 protected:
  void SetUp() override {
    std::ofstream(outside_ + "/secret.txt", std::ios::binary) << kSecret;
    fs::create_directories(outside_ + "/dir");
    std::ofstream(outside_ + "/dir/FILE.TXT", std::ios::binary) << kSecret;

    MakeHostDir("REAL");
    MakeHostFile("REAL/in.txt", "inside\r\n");
    // Out of the drive: a file (absolute and relative link), a directory.
    ASSERT_EQ(symlink((outside_ + "/secret.txt").c_str(), Host("OUT.TXT").c_str()), 0);
    ASSERT_EQ(symlink(("../" + fs::path(outside_).filename().string() + "/secret.txt").c_str(),
                      Host("REL.TXT").c_str()),
              0);
    ASSERT_EQ(symlink(outside_.c_str(), Host("OUTDIR").c_str()), 0);
    // And a link to a file out there that does not exist yet.
    ASSERT_EQ(symlink((outside_ + "/ghost.txt").c_str(), Host("GHOST.TXT").c_str()), 0);
    // Within it.
    ASSERT_EQ(symlink("REAL/in.txt", Host("IN.TXT").c_str()), 0);
    ASSERT_EQ(symlink("REAL", Host("INDIR").c_str()), 0);
  }

  // Every entry below the outside directory with its bytes: nothing there may change.
  std::string OutsideState() const {
    std::string state;
    std::vector<std::string> lines;
    for (const auto& e : fs::recursive_directory_iterator(outside_)) {
      std::string line = e.path().string().substr(outside_.size());
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        line += "=" + std::string(std::istreambuf_iterator<char>(in), {});
      }
      lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& l : lines) state += l + "\n";
    return state;
  }

  static constexpr const char* kSecret = "outside: 1,500 bytes of someone's file\n";
  veldo::testing::TempTree outside_tree_;
  const std::string& outside_ = outside_tree_.root();
};

TEST_F(DriveBoundary, PathsThatLeadOutOfEveryDriveAreMissingToReaders) {
  const char* const paths[] = {"OUT.TXT", "REL.TXT", "out.txt", "OUTDIR\\secret.txt", "OUTDIR\\DIR\\FILE.TXT",
                               "OUTDIR", "C:\\OUTDIR\\dir"};
  for (const char* p : paths) {
    SCOPED_TRACE(p);
    std::string text;
    EXPECT_FALSE(Exists(p));
    EXPECT_FALSE(IsRegularFile(p));
    EXPECT_FALSE(IsDirectory(p));
    EXPECT_FALSE(ReadWholeFile(p, FileKind::Binary, &text));
    EXPECT_FALSE(File::Open(p, OpenMode::Read, FileKind::Text));
    FileTime t;
    EXPECT_FALSE(GetFileTime(p, &t));
  }
  EXPECT_FALSE(ChangeDirectory("OUTDIR"));
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\");
  // The openers by host path refuse the last link too; listings leave such links out.
  EXPECT_FALSE(File::OpenHost(Host("OUT.TXT"), FileKind::Binary));
  EXPECT_FALSE(HostFileReader::Open(Host("OUT.TXT")));
  EXPECT_FALSE(HostFileReader::OpenIn(HostDirectory::Open(root_), "REL.TXT"));
  std::vector<HostEntry> listed;
  ASSERT_TRUE(ListHostDirectory(root_, &listed));
  std::vector<std::string> names;
  for (const HostEntry& e : listed) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"IN.TXT", "INDIR", "REAL"}));
  names.clear();
  for (const DirEntry& e : FindFiles("*.*", kAttrDirectory | kAttrHidden | kAttrSystem)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"IN.TXT", "INDIR", "REAL"}));
  EXPECT_TRUE(FindFiles("OUTDIR\\*.*", kAttrDirectory).empty());

  // Links within the drive read as before.
  std::string text;
  EXPECT_TRUE(ReadWholeFile("IN.TXT", FileKind::Text, &text));
  EXPECT_EQ(text, "inside\n");
  EXPECT_TRUE(ReadWholeFile("INDIR\\IN.TXT", FileKind::Text, &text));
  EXPECT_TRUE(File::OpenHost(Host("IN.TXT"), FileKind::Binary));
  EXPECT_TRUE(HostFileReader::OpenIn(HostDirectory::Open(root_), "IN.TXT"));
  EXPECT_TRUE(ChangeDirectory("INDIR"));
}

TEST_F(DriveBoundary, NoWriteRenameDeleteOrTimeReachesOutOfTheDrives) {
  struct Act {
    const char* what;
    std::function<bool()> act;
  };
  const FileTime stamp = PackFileTime(315532800 + 86400 * 400);
  auto write = [](const char* p, OpenMode mode) {
    File f = File::Open(p, mode, FileKind::Text);
    return f && f.Write("replaced\n") && f.Close();
  };
  const std::vector<Act> acts = {
      {"write through a link to a file", [&] { return write("OUT.TXT", OpenMode::Write); }},
      {"write through a relative link", [&] { return write("REL.TXT", OpenMode::Write); }},
      {"append through a link", [&] { return write("OUT.TXT", OpenMode::Append); }},
      {"append through a link to a file yet to be made", [&] { return write("GHOST.TXT", OpenMode::Append); }},
      {"set the time through a link to nothing", [&] { return SetFileTime("GHOST.TXT", stamp); }},
      {"write a file in a linked directory", [&] { return write("OUTDIR\\secret.txt", OpenMode::Write); }},
      {"create a file in a linked directory", [&] { return write("OUTDIR\\NEW.TXT", OpenMode::Write); }},
      {"append a new file in a linked directory", [&] { return write("OUTDIR\\dir\\NEW.TXT", OpenMode::Append); }},
      {"WriteWholeFile", [] { return WriteWholeFile("C:\\OUTDIR\\DIR\\FILE.TXT", FileKind::Binary, "x"); }},
      {"delete in a linked directory", [] { return DeleteFile("OUTDIR\\secret.txt"); }},
      {"delete the link", [] { return DeleteFile("OUT.TXT"); }},
      {"rename within a linked directory", [] { return RenameFile("OUTDIR\\secret.txt", "OUTDIR\\moved.txt"); }},
      {"rename out of a linked directory", [] { return RenameFile("OUTDIR\\secret.txt", "TAKEN.TXT"); }},
      {"rename into a linked directory", [] { return RenameFile("REAL\\in.txt", "OUTDIR\\in.txt"); }},
      {"set the time through a link", [&] { return SetFileTime("OUT.TXT", stamp); }},
      {"set the time in a linked directory", [&] { return SetFileTime("OUTDIR\\secret.txt", stamp); }},
      {"make a directory in a linked directory", [] { return MakeDirectory("OUTDIR\\NEWDIR"); }},
  };
  const std::string before = OutsideState();
  struct stat st_before;
  ASSERT_EQ(stat((outside_ + "/secret.txt").c_str(), &st_before), 0);
  for (const Act& a : acts) {
    EXPECT_FALSE(a.act()) << a.what;
    EXPECT_EQ(OutsideState(), before) << a.what;
  }
  struct stat st_after;
  ASSERT_EQ(stat((outside_ + "/secret.txt").c_str(), &st_after), 0);
  EXPECT_EQ(st_after.st_mtime, st_before.st_mtime);
  // The links themselves, and the drive, are as they were: no temporary file anywhere.
  EXPECT_EQ(HostNames(),
            (std::vector<std::string>{"GHOST.TXT", "IN.TXT", "INDIR", "OUT.TXT", "OUTDIR", "REAL", "REL.TXT"}));
  EXPECT_EQ(HostNames("REAL"), (std::vector<std::string>{"in.txt"}));
  // A write to the name of a link that points nowhere replaces the link in the drive.
  EXPECT_TRUE(write("GHOST.TXT", OpenMode::Write));
  EXPECT_FALSE(fs::is_symlink(Host("GHOST.TXT")));
  EXPECT_EQ(OutsideState(), before);

  // Once the other directory is a drive of its own, the same writes are allowed.
  drive_.Map("C:=;D:=" + outside_);
  EXPECT_TRUE(write("OUT.TXT", OpenMode::Write));
  std::ifstream in(outside_ + "/secret.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "replaced\r\n");
  EXPECT_TRUE(fs::is_symlink(Host("OUT.TXT")));
}

TEST_F(DriveBoundary, WritesThroughLinksWithinTheDrivesReplaceWhatTheyLeadTo) {
  // The link stays and the file it leads to is replaced whole.
  File f = File::Open("IN.TXT", OpenMode::Write, FileKind::Text);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f.Write("new\n"));
  ASSERT_TRUE(f.Close());
  EXPECT_TRUE(fs::is_symlink(Host("IN.TXT")));
  EXPECT_EQ(HostBytes("REAL/in.txt"), "new\r\n");
  ASSERT_TRUE(WriteWholeFile("INDIR\\MADE.TXT", FileKind::Binary, "made"));
  EXPECT_EQ(HostBytes("REAL/MADE.TXT"), "made");
  EXPECT_TRUE(SetFileTime("IN.TXT", PackFileTime(315532800 + 86400 * 400)));
  EXPECT_TRUE(RenameFile("INDIR\\MADE.TXT", "INDIR\\MOVED.TXT"));
  EXPECT_TRUE(DeleteFile("INDIR\\MOVED.TXT"));
  EXPECT_TRUE(MakeDirectory("INDIR\\SUB"));

  // A backup made by renaming the link before the new file takes its place: the old
  // file stays behind the moved link, the new one takes the name.
  f = File::Open("IN.TXT", OpenMode::Write, FileKind::Text);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f.Write("newer\n"));
  ASSERT_TRUE(RenameFile("IN.TXT", "IN.BAK"));
  ASSERT_TRUE(f.Close());
  EXPECT_TRUE(fs::is_symlink(Host("IN.BAK")));
  EXPECT_EQ(HostBytes("IN.BAK"), "new\r\n");
  EXPECT_FALSE(fs::is_symlink(Host("IN.TXT")));
  EXPECT_EQ(HostBytes("IN.TXT"), "newer\r\n");
  EXPECT_EQ(HostNames("REAL"), (std::vector<std::string>{"SUB", "in.txt"}));

  // A link that points nowhere is replaced itself by what is written to its name.
  ASSERT_EQ(symlink("/nowhere/at/all", Host("DANGLING.TXT").c_str()), 0);
  EXPECT_FALSE(IsRegularFile("DANGLING.TXT"));
  ASSERT_TRUE(WriteWholeFile("DANGLING.TXT", FileKind::Binary, "here"));
  EXPECT_FALSE(fs::is_symlink(Host("DANGLING.TXT")));
  EXPECT_EQ(HostBytes("DANGLING.TXT"), "here");
}

TEST_F(DriveBoundary, RealPathsAreComparedByWholeComponents) {
  // A sibling whose name merely begins with the root's is not inside it.
  EXPECT_TRUE(RealPathWithinDrives(root_));
  EXPECT_TRUE(RealPathWithinDrives(root_ + "/REAL/in.txt"));
  EXPECT_FALSE(RealPathWithinDrives(root_ + "x/in.txt"));
  EXPECT_FALSE(RealPathWithinDrives(outside_));
  EXPECT_FALSE(ResolvesWithinDrives(Host("OUTDIR/secret.txt")));
  EXPECT_TRUE(ResolvesWithinDrives(Host("INDIR/in.txt")));
  EXPECT_FALSE(ResolvesWithinDrives(Host("none")));
  EXPECT_EQ(WritablePlace(Host("IN.TXT")), root_ + "/REAL/in.txt");
  EXPECT_EQ(WritablePlace(Host("NEW.TXT")), Host("NEW.TXT"));
  EXPECT_EQ(WritablePlace(Host("OUTDIR/NEW.TXT")), std::nullopt);
  EXPECT_EQ(WritablePlace(Host("OUT.TXT")), std::nullopt);
  // A root that is itself reached through a link is compared by where it really is.
  const std::string link_to_root = outside_ + "/to_drive";
  ASSERT_EQ(symlink(root_.c_str(), link_to_root.c_str()), 0);
  DriveState().drives['E'] = Drive{link_to_root, ""};
  EXPECT_TRUE(RealPathWithinDrives(root_ + "/REAL"));
  DriveState().drives.erase('C');
  EXPECT_TRUE(RealPathWithinDrives(root_ + "/REAL"));
  EXPECT_FALSE(RealPathWithinDrives(outside_ + "/secret.txt"));
}

}  // namespace
}  // namespace dos
