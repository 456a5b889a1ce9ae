// The part of the host file system the programs act on: the mapped drives, and in
// them only ordinary files. Every open, write, rename and delete of the DOS layer goes
// through these tests, so no reader waits on a pipe or a device and no writer changes a
// file that lies, through a symbolic link, outside every drive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Whether an absolute host path with every symbolic link resolved (a realpath result)
// is a mapped drive's root or lies below one, comparing whole components with the
// roots' own real paths.
bool RealPathWithinDrives(std::string_view real_path);
// The same for any host path, its links resolved first; false when it cannot be
// resolved (a missing file, a link that points nowhere).
bool ResolvesWithinDrives(const std::string& host_path);
// Whether the directory that holds the entry `host_path` names really lies in a drive:
// what a rename, a delete or a new entry acts on.
bool ParentWithinDrives(const std::string& host_path);

// Where a write to `host_path` lands: the path itself, or the file a symbolic link
// there leads to (a link that points nowhere is itself replaced). nullopt when that
// place lies outside every mapped drive.
std::optional<std::string> WritablePlace(const std::string& host_path);

// Whether a file system's type number (statfs f_type) is one of the kernel's virtual
// file systems (proc, sysfs, debugfs, tracefs, securityfs, cgroup and the like), whose
// files are no project's files: their reads may never end. devtmpfs shares tmpfs's
// number and cannot be told apart this way.
bool IsVirtualFileSystemMagic(long magic);
// Whether the file at a host path lies on one of them (false when it cannot be told).
bool OnVirtualFileSystem(const std::string& host_path);

// Opens an existing file for reading without ever waiting: the open itself does not
// block (a FIFO, a terminal line) and the kind is taken from the open descriptor, so
// a FIFO, socket or device never gets as far as a read. Only a regular file stays open
// (and a directory when `directory_too`; its first read then fails), and not one of
// the kernel's (on a virtual file system, or of no size with data behind it); anything
// else is closed again and -1 returned. `directory_fd` is AT_FDCWD or an open directory.
int OpenForReading(int directory_fd, const char* path, bool directory_too);
// The same for a host path that the DOS layer found in a listing, or was handed: a
// symbolic link as its last component is opened only when what it leads to lies in a
// drive. `directory_path` is the host path of `directory_fd` ("" with AT_FDCWD and an
// absolute `path`), for that test. An ordinary file costs no more than with
// OpenForReading.
int OpenForReadingChecked(int directory_fd, std::string_view directory_path, const char* path, bool directory_too);

}  // namespace dos
