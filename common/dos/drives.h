// The DOS drives of this process: which host directory each letter stands for, the
// current drive, and each drive's own current directory.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/dos/outcome.h"

namespace dos {

struct Drive {
  std::string root;  // host directory that is the drive's root, without trailing '/'
  std::string cwd;   // current directory, DOS form without drive and leading '\' ("SRC\INC"; "" = root)
};

// Process-wide drive state. One instance (DriveState()); tests may reset it. The first
// use sets it up with InitDrives when nothing has yet (a failure leaves it empty:
// every drive is then unmapped); programs call InitDrives themselves to report errors.
struct DriveTable {
  std::map<char, Drive> drives;  // key: upper-case letter 'A'..'Z'
  char current = 'C';
};

DriveTable& DriveState();

// Parses a VELDO_DRIVES value ("C:=/home/me/dos;D:=/mnt/data") into the drives by
// letter. A malformed entry fails with a message naming the entry.
veldo::Result<std::map<char, Drive>> ParseDriveMap(const std::string& drive_map);

// The drives when VELDO_DRIVES is unset or blank: C: is the home directory and D: is
// the host root "/", so that every directory is on a drive and C: holds the user's
// own tree. A home that is empty, not absolute, not a directory or the host root
// itself gives the single drive C: = "/". The home's root is in its canonical form.
std::map<char, Drive> DefaultDrives(const std::string& home);

// Sets up DriveState() from VELDO_DRIVES (unset or blank: DefaultDrives of HOME) and
// the host working directory; the current drive is the one with the longest root
// that holds it. Fails with the message to print when the map is malformed or no
// mapped drive holds the working directory (the program then ends with status 2);
// the drive table is then left as it was.
veldo::Outcome InitDrives();
// The same from an explicit map, working directory and home directory (tests).
veldo::Outcome InitDrivesFrom(const std::string& drive_map, const std::string& host_cwd,
                              const std::string& home = "");

char CurrentDrive();                       // upper-case letter
bool SelectDrive(char letter);             // false when the letter is not mapped
// DOS getcurdir: the drive's current directory without drive and leading backslash
// ("" at the root). drive 0 = current drive. nullopt when the drive is not mapped.
std::optional<std::string> CurrentDirectory(char drive = 0);
// "D:\DIR\SUB" of the current drive (or of `drive`); "" when the drive is not mapped.
std::string CurrentDirectoryFull(char drive = 0);
// DOS chdir: a path with or without drive; a drive in the path changes that drive's
// current directory without selecting it. Also moves the host working directory
// when the drive is the current one.
bool ChangeDirectory(const std::string& dos_path);
// Fails when the name exists, or when the directory it would be made in lies outside
// every mapped drive.
bool MakeDirectory(const std::string& dos_path);

enum class DriveStatus { Ready, NotReady, Absent };
// The critical-error-safe probe: Absent when unmapped, NotReady when the root cannot
// be listed, else Ready.
DriveStatus ProbeDrive(char letter);
// Floppy drives of the equipment list: how many of A: and B: are mapped.
int FloppyCount();

}  // namespace dos
