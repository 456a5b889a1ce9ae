/*
 * Moves the process between drives and directories, keeping the host working directory and the
 * DriveState table in step. The host directory follows the current drive only; the directories of
 * the other drives are just text in the table until SelectDrive enters them.
 */
#include "common/dos/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/dos/drive_boundary.h"
#include "common/dos/host_names.h"
#include "common/dos/paths.h"

namespace dos {

namespace {

// Drive 0 stands for the current drive.
char Resolve(char drive) { return drive == 0 ? DriveState().current : FoldLetter(drive); }

// The DOS current-directory text of an absolute DOS path ("C:\SRC\INC" -> "SRC\INC").
std::string DirectoryPart(const std::string& absolute) { return absolute.size() > 3 ? absolute.substr(3) : ""; }

}  // namespace

bool SelectDrive(char letter) {
  letter = FoldLetter(letter);
  DriveTable& table = DriveState();
  auto it = table.drives.find(letter);
  if (it == table.drives.end()) return false;
  std::string absolute = std::string{letter, ':', '\\'} + it->second.cwd;
  auto host = ToHostPath(absolute);
  if (!host || chdir(host->c_str()) != 0) {
    // The drive's current directory may be gone; DOS falls back to its root.
    if (chdir(it->second.root.c_str()) != 0) return false;
    it->second.cwd.clear();
  }
  // Set only once the host directory has changed, so a refused switch keeps the old drive current.
  table.current = letter;
  return true;
}

std::optional<std::string> CurrentDirectory(char drive) {
  const DriveTable& table = DriveState();
  auto it = table.drives.find(Resolve(drive));
  if (it == table.drives.end()) return std::nullopt;
  return it->second.cwd;
}

std::string CurrentDirectoryFull(char drive) {
  char letter = Resolve(drive);
  auto cwd = CurrentDirectory(letter);
  if (!cwd) return "";
  return std::string{letter, ':', '\\'} + *cwd;
}

bool ChangeDirectory(const std::string& dos_path) {
  if (dos_path.empty()) return false;
  auto resolved = ResolvePath(dos_path);
  if (!resolved || !resolved->exists || !IsHostDirectory(resolved->host)) return false;
  DriveTable& table = DriveState();
  // Only a change on the current drive moves the process. With C: current, a change to D:\SRC just
  // records "SRC" for D:; a failed chdir records nothing.
  if (resolved->drive == table.current && chdir(resolved->host.c_str()) != 0) return false;
  table.drives[resolved->drive].cwd = DirectoryPart(resolved->dos);
  return true;
}

bool MakeDirectory(const std::string& dos_path) {
  if (dos_path.empty()) return false;
  auto resolved = ResolvePath(dos_path);
  // The parent is tested with its links resolved, so a link cannot carry the new directory outside
  // the drives.
  if (!resolved || resolved->exists || !ParentWithinDrives(resolved->host)) return false;
  return mkdir(resolved->host.c_str(), 0777) == 0;
}

}  // namespace dos
