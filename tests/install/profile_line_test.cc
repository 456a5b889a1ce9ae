/*
 * Runs the code that adds export lines to a login file, on real files of the host in a temporary
 * home. ProfileLines builds the text, ProfileFileIn picks the file, and AddProfileLines appends
 * the text after copying the old bytes to the name ProfileBackupOf gives. The tests compare bytes,
 * modes and directory entries afterwards. A refusal comes back as a failed Result, and its message
 * is checked for the reason.
 */
#include "install/profile_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_drive.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using veldo::testing::TempTree;

std::string Read(const fs::path& p) { return veldo::testing::HostFileBytes(p.string()); }
void Write(const fs::path& p, const std::string& bytes) { veldo::testing::PutHostFile(p.string(), bytes); }
// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. stat
// follows links, so a link reports the mode of its target.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(ProfileLines, ValuesAreQuotedForTheShell) {
  // Without a drive map the VELDO_DRIVES line is left out altogether.
  EXPECT_EQ(ProfileLines("C:\\VELDO", std::nullopt), "export VELDOFILES='C:\\VELDO'\n");
  EXPECT_EQ(ProfileLines("C:\\VELDO", "C:=/home/me;D:=/"),
            "export VELDOFILES='C:\\VELDO'\nexport VELDO_DRIVES='C:=/home/me;D:=/'\n");
  // A quote in a value ends the quoting, stands escaped, and opens it again.
  EXPECT_EQ(ProfileLines("C:\\IT'S", std::nullopt), "export VELDOFILES='C:\\IT'\\''S'\n");
}

TEST(ProfileLines, BashProfileWinsWhenItExists) {
  TempTree home;
  // Neither file exists yet, and .profile is still the answer, so the returned name may be one
  // that has to be created.
  EXPECT_EQ(ProfileFileIn(home.root()), home.root() + "/.profile");
  Write(fs::path(home.root()) / ".bash_profile", "");
  // An empty .bash_profile is enough to win. The slash at the end of the home directory must not
  // be doubled in the result.
  EXPECT_EQ(ProfileFileIn(home.root() + "/"), home.root() + "/.bash_profile");
  EXPECT_EQ(ProfileFileShown(home.root() + "/.bash_profile"), "~/.bash_profile");
}

TEST(AddProfileLines, AppendsOnceAfterABackupKeepingTheMode) {
  TempTree home;
  const fs::path profile = fs::path(home.root()) / ".profile";
  const std::string lines = ProfileLines("C:\\VELDO", std::nullopt);
  // A line end has to be added before the marker line, or the marker would run on from the PATH
  // line.
  Write(profile, "PATH=$HOME/bin:$PATH");  // no line end at the end
  // The narrow mode shows whether the rewritten file and the backup take over the old mode instead
  // of a default one.
  chmod(profile.c_str(), 0600);

  veldo::Result<ProfileChange> first = AddProfileLines(profile.string(), lines);
  ASSERT_TRUE(first.ok()) << first.message();
  EXPECT_EQ(*first, ProfileChange::kAdded);
  const std::string after = Read(profile);
  EXPECT_EQ(after, "PATH=$HOME/bin:$PATH\n# The shared files of VFE (added by vfe-install)\n" + lines);
  EXPECT_EQ(Read(ProfileBackupOf(profile.string())), "PATH=$HOME/bin:$PATH");
  EXPECT_EQ(ModeOf(profile), 0600u);
  EXPECT_EQ(ModeOf(ProfileBackupOf(profile.string())), 0600u);

  // Asked again: the line is there, nothing is written (the backup stays the first one).
  veldo::Result<ProfileChange> second = AddProfileLines(profile.string(), lines);
  ASSERT_TRUE(second.ok()) << second.message();
  EXPECT_EQ(*second, ProfileChange::kAlreadyThere);
  EXPECT_EQ(Read(profile), after);
  EXPECT_EQ(Read(ProfileBackupOf(profile.string())), "PATH=$HOME/bin:$PATH");
  // No temporary file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(home.root())) ++entries;
  // The two entries are the profile and its backup.
  EXPECT_EQ(entries, 2);
}

TEST(AddProfileLines, MissingFileIsCreatedALinkIsFollowed) {
  TempTree home;
  const fs::path profile = fs::path(home.root()) / ".profile";
  const std::string lines = ProfileLines("C:\\VELDO", "C:=/tmp");
  ASSERT_TRUE(AddProfileLines(profile.string(), lines).ok());
  EXPECT_EQ(Read(profile), "# The shared files of VFE (added by vfe-install)\n" + lines);
  // There were no previous bytes to keep, so no backup is made.
  EXPECT_FALSE(fs::exists(ProfileBackupOf(profile.string())));

  // A login file kept elsewhere and linked: the file it names changes, the link stays.
  const fs::path real = fs::path(home.root()) / "dotfiles-profile";
  const fs::path linked = fs::path(home.root()) / ".bash_profile";
  Write(real, "umask 022\n");
  fs::create_symlink(real, linked);
  ASSERT_TRUE(AddProfileLines(linked.string(), lines).ok());
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(Read(real), "umask 022\n# The shared files of VFE (added by vfe-install)\n" + lines);
  // The backup is named after the link's target and lies beside it, not beside the link.
  EXPECT_EQ(Read(ProfileBackupOf(real.string())), "umask 022\n");
}

TEST(AddProfileLines, ReadOnlyDirectoryLeavesTheFileAsItWas) {
  TempTree home;
  const fs::path dir = fs::path(home.root()) / "ro";
  fs::create_directory(dir);
  const fs::path profile = dir / ".profile";
  // Written while the directory still allows it; the mode is taken away only further down, just
  // before the call that has to fail.
  Write(profile, "old\n");
  // Not a regular file: refused with its reason.
  const fs::path not_file = fs::path(home.root()) / "dir-profile";
  fs::create_directory(not_file);
  veldo::Result<ProfileChange> refused = AddProfileLines(not_file.string(), "export VELDOFILES='C:\\V'\n");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("not a regular file"), std::string::npos) << refused.message();
  // A login file that links to one of the kernel's files, and one larger than a login
  // file can be: refused, nothing written beside them.
  const fs::path kernel_link = fs::path(home.root()) / "proc-profile";
  // stat reports a /proc file as regular, so a test of the type bits alone would let this one
  // through.
  fs::create_symlink("/proc/self/status", kernel_link);
  refused = AddProfileLines(kernel_link.string(), "export VELDOFILES='C:\\V'\n");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("not a regular file"), std::string::npos) << refused.message();
  const fs::path huge = fs::path(home.root()) / "huge-profile";
  // Two MiB is past the size that AddProfileLines will read. The checks below want no backup and
  // an unchanged size.
  Write(huge, std::string(2 * 1024 * 1024, 'x'));
  refused = AddProfileLines(huge.string(), "export VELDOFILES='C:\\V'\n");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("cannot read"), std::string::npos) << refused.message();
  EXPECT_FALSE(fs::exists(huge.string() + ".vfe-old"));
  EXPECT_EQ(fs::file_size(huge), 2u * 1024 * 1024);

  chmod(dir.c_str(), 0555);
  // Root may write whatever the mode says, so the failure cannot be brought about there.
  // GTEST_SKIP returns from the test, which is why the mode is put back first.
  if (access(dir.c_str(), W_OK) == 0) {
    chmod(dir.c_str(), 0755);
    GTEST_SKIP() << "running with rights that ignore modes (the unprivileged run covers it)";
  }
  veldo::Result<ProfileChange> r = AddProfileLines(profile.string(), "export VELDOFILES='C:\\V'\n");
  // The directory is made writable again before the checks, so its contents can be deleted
  // whatever they find.
  chmod(dir.c_str(), 0755);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.message().find("cannot write"), std::string::npos) << r.message();
  EXPECT_EQ(Read(profile), "old\n");
}

}  // namespace
}  // namespace installer
