#include "common/dos/drive_boundary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Keeps `fd` when it is a regular file (or an allowed directory), else closes it.
int KeepOrdinary(int fd, bool directory_too) {
  if (fd < 0) return fd;
  struct stat st;
  if (fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || (directory_too && S_ISDIR(st.st_mode)))) return fd;
  ::close(fd);
  errno = EINVAL;
  return -1;
}

// O_NONBLOCK keeps the open of a FIFO or a line from waiting; on a regular file it
// changes nothing, so it is left set. O_NOCTTY: a terminal device opened by name never
// becomes the controlling terminal.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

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
