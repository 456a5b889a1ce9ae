// Files opened for reading by their host path and read with plain system calls: no
// stream and no buffer of their own, for a reader that takes whole blocks into a
// buffer it keeps from one file to the next. Opening, reading and closing a small file
// costs one open, one read and one close.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace dos {

// A host descriptor, closed with its owner; moves hand it over.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  void Close();
  int fd_ = -1;
};

// A directory held open, so that the files in it can be opened by name alone (the
// host then walks no path).
class HostDirectory {
 public:
  // Not open when the directory cannot be opened (the caller then opens by path).
  static HostDirectory Open(const std::string& host_path);
  bool IsOpen() const { return fd_.valid(); }
  explicit operator bool() const { return IsOpen(); }

 private:
  friend class HostFileReader;
  UniqueFd fd_;
  std::string host_path_;
};

class HostFileReader {
 public:
  // Opens a file whose host path the DOS layer has already found (as File::OpenHost
  // does): a directory opens, and its first read fails and sets Failed(). A missing
  // file, a FIFO, socket or device, and a symbolic link that leads out of the drives
  // do not open, and the open never waits.
  static HostFileReader Open(const std::string& host_path);
  // The same for a file named within an open directory (a plain name, no separator).
  static HostFileReader OpenIn(const HostDirectory& directory, const std::string& name);

  bool IsOpen() const { return fd_.valid(); }
  explicit operator bool() const { return IsOpen(); }

  // Up to n bytes in one read: fewer means the end of an ordinary file, or an error
  // (then Failed()).
  size_t Read(void* buf, size_t n);
  bool Failed() const { return failed_; }

 private:
  UniqueFd fd_;
  bool failed_ = false;
};

}  // namespace dos
