// What the out-of-date decision asks of the disk: whether a file exists and when it
// last changed. The host's disk through the DOS layer (names found without regard to
// case), and one in memory for tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "generator/make/directory_index.h"

namespace vfmake {

// A modification time in nanoseconds; only the order matters.
using Stamp = int64_t;

class Disk {
 public:
  virtual ~Disk() = default;
  // The file's time, nullopt when no regular file or directory is at that DOS path.
  // Answers for the decision, before anything runs (a disk may answer from listings).
  virtual std::optional<Stamp> StampOf(const std::string& dos_path) = 0;
  // The same after a command may have changed the file.
  virtual std::optional<Stamp> StampNow(const std::string& dos_path) { return StampOf(dos_path); }
  // Removes a file (a failed command's target); false when it could not.
  virtual bool Remove(const std::string& dos_path) = 0;
};

// Each directory is listed once (names found without regard to case from the
// listing), each file's time asked once.
class HostDisk : public Disk {
 public:
  std::optional<Stamp> StampOf(const std::string& dos_path) override;
  std::optional<Stamp> StampNow(const std::string& dos_path) override;
  bool Remove(const std::string& dos_path) override;

 private:
  veldo::DirectoryIndex index_;
};

class MemoryDisk : public Disk {
 public:
  void Put(const std::string& dos_path, Stamp stamp);
  std::optional<Stamp> StampOf(const std::string& dos_path) override;
  bool Remove(const std::string& dos_path) override;
  int stats() const { return stats_; }

 private:
  std::map<std::string, Stamp> files_;  // by upper-case path
  int stats_ = 0;
};

}  // namespace vfmake
