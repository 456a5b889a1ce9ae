#include "common/dos/host_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos/drive_boundary.h"

namespace dos {

namespace {

int OpenRetrying(int directory, const char* path, int flags) {
  int fd;
  do {
    fd = ::openat(directory, path, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void UniqueFd::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

HostDirectory HostDirectory::Open(const std::string& host_path) {
  HostDirectory directory;
  directory.fd_ = UniqueFd(OpenRetrying(AT_FDCWD, host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.fd_.valid()) directory.host_path_ = host_path;
  return directory;
}

HostFileReader HostFileReader::Open(const std::string& host_path) {
  HostFileReader reader;
  reader.fd_ = UniqueFd(OpenForReadingChecked(AT_FDCWD, "", host_path.c_str(), true));
  return reader;
}

HostFileReader HostFileReader::OpenIn(const HostDirectory& directory, const std::string& name) {
  HostFileReader reader;
  if (directory && name.find('/') == std::string::npos)
    reader.fd_ = UniqueFd(OpenForReadingChecked(directory.fd_.get(), directory.host_path_, name.c_str(), true));
  return reader;
}

size_t HostFileReader::Read(void* buf, size_t n) {
  if (!fd_.valid() || failed_ || n == 0) return 0;
  // An ordinary file gives all it has in one read, so a shorter read is its end and
  // is not followed by a second read that would only say so.
  for (;;) {
    const ssize_t got = ::read(fd_.get(), buf, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) {
      failed_ = true;
      return 0;
    }
  }
}

}  // namespace dos
