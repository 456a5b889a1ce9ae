/*
 * Turns drive letters into names such as "C:" and carries them to and from a small text file.
 * FindReadyDrives builds the list by probing, WriteDriveCache stores it one name to a line, and
 * ReadDriveCache rebuilds each name from the first letter alone, so whatever else a line holds is
 * ignored.
 */
#include "generator/selection_data/drive_cache.h"

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"

namespace veldo {

namespace {

// Lines are read through a buffer of this size, as the cache was always read; the
// rest of a longer line is consumed with it.
constexpr size_t kDriveLineBuffer = 260;

char DriveLetterOf(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

}  // namespace

std::string DriveCachePath(std::string_view veldo_dir) { return dos::JoinPath(veldo_dir, "drives"); }

std::optional<std::vector<std::string>> ReadDriveCache(std::string_view path) {
  dos::File file = dos::File::Open(path, dos::OpenMode::Read, dos::FileKind::Binary);
  if (!file) return std::nullopt;
  file.LimitReads(dos::read_cap::kSelectionCache);
  std::vector<std::string> drives;
  std::string piece;
  bool line_start = true;
  while (drives.size() < kMaxDrives && file.Gets(&piece, kDriveLineBuffer)) {
    if (line_start && !piece.empty()) {
      if (char letter = DriveLetterOf(piece[0])) drives.push_back(std::string{letter, ':'});
    }
    // A piece that does not end in a newline was cut off by the buffer, so the next piece
    // continues the same line and its first character must not be taken for a drive letter.
    line_start = !piece.empty() && piece.back() == '\n';
  }
  return drives;
}

bool WriteDriveCache(std::string_view path, const std::vector<std::string>& drives) {
  dos::File file = dos::File::Open(path, dos::OpenMode::Write, dos::FileKind::Binary);
  if (!file) return false;
  for (const std::string& d : drives) file.Write(d + "\r\n");
  return file.Close();
}

std::vector<std::string> FindReadyDrives(const std::function<void(int number)>& on_probe) {
  std::vector<std::string> drives;
  for (char letter = kFirstProbedDrive; letter <= kLastProbedDrive; ++letter) {
    if (on_probe) on_probe(letter - 'A' + 1);
    // A to S are 19 letters, so the limit of 20 is not reached with the present constants; it
    // keeps the list within what ReadDriveCache takes back if the range grows.
    if (dos::ProbeDrive(letter) == dos::DriveStatus::Ready && drives.size() < kMaxDrives) {
      drives.push_back(std::string{letter, ':'});
    }
  }
  return drives;
}

}  // namespace veldo
