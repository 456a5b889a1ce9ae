/*
 * Checks which directories a walk guard admits: an ordinary one the first time, refused again
 * under another spelling or through a link. Refusals also cover files, missing paths, places
 * outside the mapped drives, and kernel file systems.
 */
#include "common/dos/tree_walk.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace {

namespace fs = std::filesystem;

TEST(TreeWalkGuard, EachDirectoryIsEnteredOnceUnderAnyName) {
  veldo::testing::TestDrive drive;
  const std::string& base = drive.root();
  fs::create_directories(base + "/a/b");
  fs::create_directory_symlink("..", base + "/a/b/up");
  fs::create_directory_symlink(base + "/a", base + "/link");
  std::ofstream(base + "/file") << "x";

  dos::TreeWalkGuard guard;
  EXPECT_TRUE(guard.Enter(base));
  EXPECT_TRUE(guard.Enter(base + "/a"));
  EXPECT_TRUE(guard.Enter(base + "/a/b"));
  EXPECT_FALSE(guard.Enter(base + "/a/b/up"));  // is a
  EXPECT_FALSE(guard.Enter(base + "/link"));    // is a
  EXPECT_FALSE(guard.Enter(base + "/a/"));
  EXPECT_FALSE(guard.Enter(base + "/file"));     // no directory
  EXPECT_FALSE(guard.Enter(base + "/missing"));
  fs::create_directory_symlink("/tmp", base + "/outside");
  EXPECT_FALSE(guard.Enter(base + "/outside"));  // leads out of every drive
  dos::TreeWalkGuard fresh;  // another walk starts afresh
  // The link was refused above only because its target had already been entered; as the first name
  // for that directory it is admitted.
  EXPECT_TRUE(fresh.Enter(base + "/link"));
}

TEST(TreeWalkGuard, TheKernelsVirtualFileSystemsAreNeverEntered) {
  // With the whole host mapped as C:, a refusal below cannot come from the path lying outside the
  // drives.
  veldo::testing::TestDrive drive({.drives = "C:=/", .cwd = "/"});
  dos::TreeWalkGuard guard;
  for (const char* dir : {"/proc", "/proc/self", "/sys", "/dev/pts"}) {
    // A host or container may lack some of these directories, so absent ones are skipped.
    if (fs::is_directory(dir)) {
      EXPECT_FALSE(guard.Enter(dir)) << dir;
    }
  }
  EXPECT_TRUE(guard.Enter("/tmp"));
  for (const char* type : {"proc", "sysfs", "devtmpfs", "devpts", "cgroup2", "tracefs"})
    EXPECT_TRUE(dos::IsVirtualFileSystemType(type)) << type;
  for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "nfs4", "fuse.sshfs"})
    EXPECT_FALSE(dos::IsVirtualFileSystemType(type)) << type;
}

}  // namespace
