// The drive cache and the directory caches under every fault of the matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/selection_data/directory_list.h"
#include "generator/selection_data/drive_cache.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// Describes each cache to the fault helpers: the directory to work in, the file written and the
// call that writes it. The calls ignore their string argument and report through their result
// alone.
std::vector<faults::Writer> CacheWriters() {
  faults::Writer drives;
  drives.name = "drive cache";
  drives.cwd = "VELDO";
  drives.outputs = {"VELDO/drives"};
  drives.write = [](std::string*) { return WriteDriveCache("C:\\VELDO\\drives", {"A:", "C:", "D:"}); };

  faults::Writer dirs;
  dirs.name = "directory cache";
  dirs.cwd = "VELDO";
  dirs.outputs = {"VELDO/C"};
  dirs.write = [](std::string*) {
    DirectoryList list;
    list.entries = {std::string(kRereadEntry), "\\", "\\DOS", "\\PROJ", "\\PROJ\\SUB"};
    // With line ends the list comes to 5917 bytes, more than the 4096 used in the full-disk test,
    // so that write breaks off part way.
    for (int i = 0; i < 300; ++i) list.entries.push_back("\\MANY\\DIRECTORY" + std::to_string(i));
    return WriteDirectoryCache("C:\\VELDO\\C", list);
  };
  return {drives, dirs};
}

TEST(CacheFaults, EveryFailingWriteKeepsThePreviousCache) {
  for (const auto& w : CacheWriters()) faults::EveryWriteFailing(w);
}

TEST(CacheFaults, EveryFailingMoveKeepsThePreviousFiles) {
  for (const auto& w : CacheWriters()) faults::EveryMoveFailing(w);
}
TEST(CacheFaults, DirectoryOfTheSameNameIsRefused) {
  for (const auto& w : CacheWriters()) faults::DirectoryInTheWay(w);
}
TEST(CacheFaults, ReadOnlyDirectoryIsRefused) {
  for (const auto& w : CacheWriters()) faults::ReadOnlyDirectory(w);
}
TEST(CacheFaults, FullDiskKeepsThePreviousCache) {
  for (const auto& w : CacheWriters()) {
    faults::DiskFull(w);
    // The drive cache is 12 bytes and would fit into this room, so it is run only with the
    // default.
    if (w.name == "directory cache") faults::DiskFull(w, 4096);  // outgrows the room: fails part way
  }
}

}  // namespace
}  // namespace veldo
