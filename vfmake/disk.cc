/*
 * File times are answered here for DOS paths, either from the host or from a map in memory. On the
 * host, StampOf finds the name through the directory index, while StampNow resolves the path
 * afresh so that it sees what a command has just done. Both then ask stat for the time.
 */
#include "vfmake/disk.h"

#include <sys/stat.h>

#include "common/dos/file.h"
#include "common/dos/paths.h"

namespace vfmake {

namespace {

std::optional<Stamp> HostStamp(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return std::nullopt;
  // Seconds and nanoseconds are joined in one integer: 2 s and 5 ns become 2000000005.
  return static_cast<Stamp>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

std::optional<Stamp> HostDisk::StampOf(const std::string& dos_path) {
  std::string host;
  if (!index_.Locate(dos_path, &host).found) return std::nullopt;
  return HostStamp(host);
}

std::optional<Stamp> HostDisk::StampNow(const std::string& dos_path) {
  const std::optional<dos::ResolvedPath> resolved = dos::ResolvePath(dos_path);
  if (!resolved || !resolved->exists) return std::nullopt;
  return HostStamp(resolved->host);
}

bool HostDisk::Remove(const std::string& dos_path) {
  // The index is told first, whether or not the deletion then succeeds.
  index_.Forget(dos_path);
  return dos::DeleteFile(dos_path);
}

void MemoryDisk::Put(const std::string& dos_path, Stamp stamp) { files_[dos::ToUpper(dos_path)] = stamp; }

std::optional<Stamp> MemoryDisk::StampOf(const std::string& dos_path) {
  // Misses count too, and so do StampNow calls, which fall back on this method here.
  ++stats_;
  auto it = files_.find(dos::ToUpper(dos_path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryDisk::Remove(const std::string& dos_path) { return files_.erase(dos::ToUpper(dos_path)) > 0; }

}  // namespace vfmake
