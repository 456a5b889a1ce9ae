// A file opened for reading by its host path and read with plain system calls: no
// stream and no buffer of its own, for a reader that takes whole blocks into a buffer
// it keeps from one file to the next. Opening, reading and closing a small file costs
// one open, one read and one close.
#pragma once

#include <cstddef>
#include <string>

namespace dos {

// A directory held open, so that the files in it can be opened by name alone (the
// host then walks no path).
class HostDirectory {
 public:
  HostDirectory() = default;
  HostDirectory(HostDirectory&& other) noexcept;
  HostDirectory& operator=(HostDirectory&& other) noexcept;
  HostDirectory(const HostDirectory&) = delete;
  HostDirectory& operator=(const HostDirectory&) = delete;
  ~HostDirectory();

  // Not open when the directory cannot be opened (the caller then opens by path).
  static HostDirectory Open(const std::string& host_path);
  bool IsOpen() const { return fd_ >= 0; }
  explicit operator bool() const { return IsOpen(); }

 private:
  friend class HostFileReader;
  int fd_ = -1;
};

class HostFileReader {
 public:
  HostFileReader() = default;
  HostFileReader(HostFileReader&& other) noexcept;
  HostFileReader& operator=(HostFileReader&& other) noexcept;
  HostFileReader(const HostFileReader&) = delete;
  HostFileReader& operator=(const HostFileReader&) = delete;
  ~HostFileReader();

  // Opens a file whose host path the DOS layer has already found (as File::OpenHost
  // does): a directory opens, and its first read fails and sets Failed(). A missing
  // file does not open.
  static HostFileReader Open(const std::string& host_path);
  // The same for a file named within an open directory (a plain name, no separator).
  static HostFileReader OpenIn(const HostDirectory& directory, const std::string& name);

  bool IsOpen() const { return fd_ >= 0; }
  explicit operator bool() const { return IsOpen(); }

  // Up to n bytes in one read: fewer means the end of an ordinary file, or an error
  // (then Failed()).
  size_t Read(void* buf, size_t n);
  bool Failed() const { return failed_; }

 private:
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace dos
