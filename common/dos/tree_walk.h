// What a walk over a directory tree may enter. A real tree holds symbolic links back
// up the tree (a link to its own directory, to the root) and, from a drive mapped at
// "/", the kernel's virtual file systems, whose trees are endless or meaningless as
// project directories. A walk asks before it enters each directory.
#pragma once

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace dos {

class TreeWalkGuard {
 public:
  // Reads the host's mount table once, for the file-system type of each device.
  TreeWalkGuard();

  // Whether the walk may enter the directory at this host path, which then counts as
  // entered: false when this walk has entered the same directory (device and inode)
  // before, under any name, when it lies on one of the kernel's virtual file systems
  // (proc, sys, dev and the like), when it really lies outside every mapped drive (a
  // link that leads out of the drives), or when it cannot be examined.
  bool Enter(const std::string& host_dir);

 private:
  bool IsVirtual(dev_t device, const std::string& host_dir);

  std::set<std::pair<dev_t, ino_t>> entered_;
  std::map<dev_t, std::string> type_by_device_;  // from the mount table
};

// Whether a file-system type (as the mount table names it) is one of the kernel's
// virtual file systems.
bool IsVirtualFileSystemType(const std::string& type);

}  // namespace dos
