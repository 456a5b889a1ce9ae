/*
 * Decides, directory by directory, whether a tree walk may go in. The mount table becomes a map
 * from device number to type when the guard is built, and Enter looks devices up there, asking
 * statfs(2) only about a device the map lacks. The set of entered directories lasts as long as the
 * guard, so each walk needs its own.
 */
#include "common/dos/tree_walk.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/dos/drive_boundary.h"

namespace dos {

namespace {

// /proc/self/mountinfo: "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw"
// The device is the third field; the type follows the lone "-".
std::map<dev_t, std::string> ReadMountTypes() {
  std::map<dev_t, std::string> types;
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, field;
    if (!(fields >> id >> parent >> device)) continue;
    unsigned major_number = 0, minor_number = 0;
    if (std::sscanf(device.c_str(), "%u:%u", &major_number, &minor_number) != 2) continue;
    // The optional fields, such as "master:1", vary in number; a line with no lone "-" runs the
    // stream dry and is dropped below.
    while (fields >> field && field != "-") {
    }
    std::string type;
    if (!(fields >> type)) continue;
    types.emplace(makedev(major_number, minor_number), type);
  }
  return types;
}

}  // namespace

bool IsVirtualFileSystemType(const std::string& type) {
  static const char* const kVirtual[] = {
      "proc",      "sysfs",      "devtmpfs", "devpts",  "cgroup",   "cgroup2",    "securityfs",
      "debugfs",   "tracefs",    "pstore",   "bpf",     "mqueue",   "hugetlbfs",  "configfs",
      "fusectl",   "binfmt_misc", "autofs",  "efivarfs", "selinuxfs", "rpc_pipefs", "nsfs",
      "nfsd",
  };
  for (const char* v : kVirtual)
    if (type == v) return true;
  return false;
}

TreeWalkGuard::TreeWalkGuard() : type_by_device_(ReadMountTypes()) {}

bool TreeWalkGuard::IsVirtual(dev_t device, const std::string& host_dir) {
  auto it = type_by_device_.find(device);
  // A file system mounted after the table was read can be missing here.
  if (it != type_by_device_.end()) return IsVirtualFileSystemType(it->second);
  struct statfs fs {};
  return statfs(host_dir.c_str(), &fs) == 0 && IsVirtualFileSystemMagic(static_cast<long>(fs.f_type));
}

bool TreeWalkGuard::Enter(const std::string& host_dir) {
  struct stat st {};
  if (stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // stat follows links, so a link and its target give the same pair. A directory refused below
  // stays recorded.
  if (!entered_.emplace(st.st_dev, st.st_ino).second) return false;
  return !IsVirtual(st.st_dev, host_dir) && ResolvesWithinDrives(host_dir);
}

}  // namespace dos
