// The DOS drives of this process: which host directory each letter stands for, the
// current drive, and each drive's own current directory, as a table set up once from
// VELDO_DRIVES; and the probe of a drive. The operations that move between drives and
// directories are drives.h.
#pragma once

#include <map>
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

char CurrentDrive();  // upper-case letter

enum class DriveStatus { Ready, NotReady, Absent };
// The critical-error-safe probe: Absent when unmapped, NotReady when the root cannot
// be listed, else Ready.
DriveStatus ProbeDrive(char letter);
// Floppy drives of the equipment list: how many of A: and B: are mapped.
int FloppyCount();

}  // namespace dos
