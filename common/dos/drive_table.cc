/*
 * Turns a drive map, or the home directory when the map is blank, into the process-wide table and
 * places the process in it. ParseDriveMap or DefaultDrives builds a local map; InitDrivesFrom
 * makes its roots canonical, picks the drive that holds the working directory, enters that
 * directory and only then stores the result. The queries at the end read the table through
 * DriveState, whose first use runs this set-up by itself. The table has no lock, and the host
 * working directory it goes with belongs to the whole process too.
 */
#include "common/dos/drive_table.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/dos/host_names.h"
#include "common/dos/path_text.h"

namespace dos {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The host directory spelled without a trailing '/' ("/" stays "/").
std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A path that realpath cannot resolve comes back unchanged, so a drive whose root is missing keeps
// its entry and ProbeDrive reports it as NotReady, not Absent.
std::string Canonical(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string out = real;
  free(real);
  return out;
}

// The default map in VELDO_DRIVES notation, for messages.
std::string DriveMapText(const std::map<char, Drive>& drives) {
  std::string text;
  for (const auto& [letter, drive] : drives) {
    if (!text.empty()) text += ';';
    text += std::string{letter, ':', '='} + drive.root;
  }
  return text;
}

}  // namespace

DriveTable& DriveState() {
  static DriveTable table;
  static bool set_up = false;
  if (!set_up) {
    // Raised before InitDrives runs, since InitDrivesFrom calls back into this function to store
    // its result; raised afterwards, the two would call each other without end. A set-up that
    // failed is therefore not tried again here.
    set_up = true;
    if (table.drives.empty()) (void)InitDrives();
  }
  return table;
}

veldo::Result<std::map<char, Drive>> ParseDriveMap(const std::string& drive_map) {
  std::map<char, Drive> drives;
  size_t pos = 0;
  // For "C:=/a;D:=/b" (11 characters) the entries end at 5 and 11 and pos goes 0, 6, 12, which
  // ends the loop. The empty entry after a trailing ";" is skipped.
  while (pos <= drive_map.size()) {
    size_t end = drive_map.find(';', pos);
    if (end == std::string::npos) end = drive_map.size();
    std::string entry = Trim(std::string_view(drive_map).substr(pos, end - pos));
    pos = end + 1;
    if (entry.empty()) continue;
    bool well_formed = entry.size() >= 4 && IsLetter(entry[0]) && entry[1] == ':' && entry[2] == '=' &&
                       entry[3] == '/';
    if (!well_formed) {
      return veldo::Outcome::Failure(
          "VELDO_DRIVES: malformed entry \"" + entry +
          "\" (expected a drive letter, \":=\" and an absolute host directory, as in C:=/home/me/dos)");
    }
    char letter = FoldLetter(entry[0]);
    if (drives.count(letter)) {
      return veldo::Outcome::Failure("VELDO_DRIVES: drive " + std::string(1, letter) +
                                     ": is mapped twice (entry \"" + entry + "\")");
    }
    drives[letter] = Drive{StripTrailingSlashes(entry.substr(3)), ""};
  }
  return drives;
}

std::map<char, Drive> DefaultDrives(const std::string& home) {
  std::map<char, Drive> drives;
  drives['C'] = Drive{"/", ""};
  // Taken as the kernel spells it, so that the home directory given through a link,
  // or as "/home/me/", still makes C: and "///" is the host root.
  if (home.empty() || home.front() != '/' || !IsHostDirectory(home)) return drives;
  std::string root = StripTrailingSlashes(Canonical(home));
  // With the host root as home, D: would only repeat C:.
  if (root == "/") return drives;
  drives['C'].root = root;
  drives['D'] = Drive{"/", ""};
  return drives;
}

veldo::Outcome InitDrivesFrom(const std::string& drive_map, const std::string& host_cwd, const std::string& home) {
  std::map<char, Drive> drives;
  std::string map_text;
  if (Trim(drive_map).empty()) {
    // Built from the home directory as it is, never parsed: a ";" in its name is no
    // entry separator.
    drives = DefaultDrives(home);
    map_text = "VELDO_DRIVES unset: " + DriveMapText(drives);
  } else {
    veldo::Result<std::map<char, Drive>> parsed = ParseDriveMap(drive_map);
    if (!parsed) return parsed.outcome();
    drives = std::move(*parsed);
    map_text = "VELDO_DRIVES=" + drive_map;
  }
  // Roots are compared with the working directory as the kernel spells it.
  for (auto& [letter, drive] : drives) drive.root = Canonical(drive.root);
  std::string cwd = StripTrailingSlashes(Canonical(host_cwd));

  char best = 0;
  size_t best_len = 0;
  for (const auto& [letter, drive] : drives) {
    if (!HostPathWithin(cwd, drive.root)) continue;
    // The host root counts as length 0, so any deeper root beats it. With C: at /home/me and D: at
    // /, the directory /home/me/src fits both, 8 against 0: C: wins and its current directory
    // becomes "src". On equal lengths the lower letter stays, as the map runs in letter order.
    size_t len = drive.root == "/" ? 0 : drive.root.size();
    if (best == 0 || len > best_len) {
      best = letter;
      best_len = len;
    }
  }
  if (best == 0) {
    return veldo::Outcome::Failure("The working directory " + cwd + " is on none of the DOS drives (" + map_text +
                                   "); change to a directory below a mapped drive or map one that holds it.");
  }
  std::string rest = cwd.substr(best_len);
  std::string dos_cwd;
  for (char c : rest) dos_cwd += (c == '/') ? '\\' : c;
  while (!dos_cwd.empty() && dos_cwd.front() == '\\') dos_cwd.erase(0, 1);
  drives[best].cwd = dos_cwd;

  char here[PATH_MAX];
  bool already_there = getcwd(here, sizeof here) != nullptr && Canonical(here) == cwd;
  if (!already_there && chdir(cwd.c_str()) != 0) {
    return veldo::Outcome::Failure("Cannot enter the working directory " + cwd + ": " + std::strerror(errno));
  }
  // Reached only after the last step that can fail, so an error return leaves the table alone. On
  // a first use DriveState may fill the table from the environment here; the assignments below
  // replace that.
  DriveTable& table = DriveState();
  table.drives = std::move(drives);
  table.current = best;
  return veldo::Outcome::Ok();
}

veldo::Outcome InitDrives() {
  const char* drive_map = std::getenv("VELDO_DRIVES");
  const char* home = std::getenv("HOME");
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) {
    return veldo::Outcome::Failure(std::string("Cannot read the working directory: ") + std::strerror(errno));
  }
  // A std::string cannot be built from a null pointer, so an unset variable goes on as an empty
  // one.
  return InitDrivesFrom(drive_map ? drive_map : "", cwd, home ? home : "");
}

char CurrentDrive() { return DriveState().current; }

DriveStatus ProbeDrive(char letter) {
  const DriveTable& table = DriveState();
  auto it = table.drives.find(FoldLetter(letter));
  if (it == table.drives.end()) return DriveStatus::Absent;
  DIR* d = opendir(it->second.root.c_str());
  if (d == nullptr) return DriveStatus::NotReady;
  closedir(d);
  return DriveStatus::Ready;
}

int FloppyCount() {
  const DriveTable& table = DriveState();
  return static_cast<int>(table.drives.count('A') + table.drives.count('B'));
}

}  // namespace dos
