#include "common/dos/drive_boundary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "common/dos/drive_table.h"
#include "common/dos/host_names.h"

namespace dos {

namespace {

std::string RealPath(const std::string& host_path) {
  char* real = realpath(host_path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string out = real;
  std::free(real);
  return out;
}

std::string ParentOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

int OpenRetrying(int directory_fd, const char* path, int flags) {
  int fd;
  do {
    fd = ::openat(directory_fd, path, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The last device whose file system was found to be an ordinary one: the files of a
// project mostly lie on one, and its test then costs nothing more.
std::atomic<dev_t> g_ordinary_device{0};
static_assert(std::atomic<dev_t>::is_always_lock_free);

// Whether the regular file open as `fd` is one of the kernel's: it lies on a virtual
// file system, or it reports no size and still has data (its reads may never end, and
// its size says nothing of what they give).
bool IsKernelFile(int fd, const struct stat& st) {
  if (st.st_size == 0) {
    char byte;
    if (pread(fd, &byte, 1, 0) == 1) return true;
  }
  if (st.st_dev != 0 && g_ordinary_device.load(std::memory_order_relaxed) == st.st_dev) return false;
  struct statfs fs {};
  if (fstatfs(fd, &fs) != 0) return false;
  if (IsVirtualFileSystemMagic(static_cast<long>(fs.f_type))) return true;
  g_ordinary_device.store(st.st_dev, std::memory_order_relaxed);
  return false;
}

// Keeps `fd` when it is a regular file (or an allowed directory) of an ordinary file
// system, else closes it.
int KeepOrdinary(int fd, bool directory_too) {
  if (fd < 0) return fd;
  struct stat st;
  if (fstat(fd, &st) == 0) {
    if (S_ISREG(st.st_mode) && !IsKernelFile(fd, st)) return fd;
    if (directory_too && S_ISDIR(st.st_mode)) return fd;
  }
  ::close(fd);
  errno = EINVAL;
  return -1;
}

// O_NONBLOCK keeps the open of a FIFO or a line from waiting; on a regular file it
// changes nothing, so it is left set. O_NOCTTY: a terminal device opened by name never
// becomes the controlling terminal.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

bool IsVirtualFileSystemMagic(long magic) {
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


bool OnVirtualFileSystem(const std::string& host_path) {
  struct statfs fs {};
  return statfs(host_path.c_str(), &fs) == 0 && IsVirtualFileSystemMagic(static_cast<long>(fs.f_type));
}

bool RealPathWithinDrives(std::string_view real_path) {
  const DriveTable& table = DriveState();
  // The roots are kept in their real form when the drives are set up; a root given
  // otherwise (a table made by hand, a root renamed since) is resolved here.
  for (const auto& [letter, drive] : table.drives)
    if (HostPathWithin(real_path, drive.root.empty() ? "/" : drive.root)) return true;
  for (const auto& [letter, drive] : table.drives) {
    const std::string root = RealPath(drive.root.empty() ? "/" : drive.root);
    if (!root.empty() && root != drive.root && HostPathWithin(real_path, root)) return true;
  }
  return false;
}

bool ResolvesWithinDrives(const std::string& host_path) {
  const std::string real = RealPath(host_path);
  return !real.empty() && RealPathWithinDrives(real);
}

bool ParentWithinDrives(const std::string& host_path) { return ResolvesWithinDrives(ParentOf(host_path)); }

std::optional<std::string> WritablePlace(const std::string& host_path) {
  struct stat st;
  if (lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::string real = RealPath(host_path);
    if (!real.empty()) {
      if (!RealPathWithinDrives(real)) return std::nullopt;
      return real;
    }
    // A link that points nowhere: the new file takes the link's own place.
  }
  if (!ParentWithinDrives(host_path)) return std::nullopt;
  return host_path;
}

int OpenForReading(int directory_fd, const char* path, bool directory_too) {
  return KeepOrdinary(OpenRetrying(directory_fd, path, kReadFlags), directory_too);
}

int OpenForReadingChecked(int directory_fd, std::string_view directory_path, const char* path, bool directory_too) {
  int fd = OpenRetrying(directory_fd, path, kReadFlags | O_NOFOLLOW);
  // ELOOP: the last component is a symbolic link (or the path holds a loop of them).
  if (fd < 0 && errno == ELOOP &&
      ResolvesWithinDrives(directory_path.empty() ? std::string(path) : HostJoin(directory_path, path)))
    fd = OpenRetrying(directory_fd, path, kReadFlags);
  return KeepOrdinary(fd, directory_too);
}

}  // namespace dos
