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
    while (fields >> field && field != "-") {
    }
    std::string type;
    if (!(fields >> type)) continue;
    types.emplace(makedev(major_number, minor_number), type);
  }
  return types;
}

// Where the mount table cannot be read (no /proc), the type's magic number tells the
// virtual file systems that have one of their own. devtmpfs shares tmpfs's number and
// cannot be told apart this way.
bool IsVirtualMagic(long magic) {
  switch (static_cast<unsigned long>(magic)) {
    case 0x9fa0:      // proc
    case 0x62656572:  // sysfs
    case 0x1cd1:      // devpts
    case 0x27e0eb:    // cgroup
    case 0x63677270:  // cgroup2
    case 0x73636673:  // securityfs
    case 0x64626720:  // debugfs
    case 0x74726163:  // tracefs
    case 0x6165676c:  // pstore
    case 0xcafe4a11:  // bpf
    case 0x19800202:  // mqueue
    case 0x62656570:  // configfs
    case 0x65735543:  // fusectl
    case 0x42494e4d:  // binfmt_misc
    case 0xde5e81e4:  // efivarfs
    case 0x6e736673:  // nsfs
    case 0xf97cff8c:  // selinuxfs
      return true;
    default:
      return false;
  }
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
  if (it != type_by_device_.end()) return IsVirtualFileSystemType(it->second);
  struct statfs fs {};
  return statfs(host_dir.c_str(), &fs) == 0 && IsVirtualMagic(static_cast<long>(fs.f_type));
}

bool TreeWalkGuard::Enter(const std::string& host_dir) {
  struct stat st {};
  if (stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (!entered_.emplace(st.st_dev, st.st_ino).second) return false;
  return !IsVirtual(st.st_dev, host_dir) && ResolvesWithinDrives(host_dir);
}

}  // namespace dos
