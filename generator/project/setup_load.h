// Finding the shared directory and loading the setup in force, without a screen: the
// steps VFE's start-up takes, with each question handed to the caller. VFE asks its
// questions in windows; a program that runs from a script answers them itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/setup_record.h"

namespace veldo {

// The shared directory: VELDOFILES unchanged when set; else, from DOS 3 on, the drive
// and directory of the program's own path without one trailing backslash ("C:\TOOLS",
// or "C:" for a program in a root directory). nullopt: no way to find it.
std::optional<std::string> FindVeldoDir(const std::optional<std::string>& veldofiles,
                                        std::string_view program_path, int dos_major);

// The shared directory as the program found it: VELDOFILES or the program's own
// directory, a DOS path; or, when `host_path` is set, the host path of the program's
// own directory, which then lies on no mapped drive (nothing in it can be read).
struct SetupDirectory {
  std::string path;
  bool host_path = false;
};

// A file of the shared directory: veldo_dir, a backslash unless veldo_dir is empty or
// ends in one, and the name. A bare drive ("C:", the program in a root directory)
// gives "C:\\NAME", the root, not the drive's current directory.
std::string SharedFilePath(std::string_view veldo_dir, std::string_view name);

// Path of the global veldo.ini: veldo_dir joined with "veldo.ini".
std::string GlobalSetupPath(std::string_view veldo_dir);

enum class FileCopy {
  kCopied,
  kFailed,    // either file could not be opened, or the copy failed
  kNoBuffer,  // not even 4 KiB of memory for the copy: the caller ends the program
};
// What is printed when the program ends for want of a copy buffer (status 255).
inline constexpr const char* kNoCopyBufferMessage = "\nCould not allocate at least 4K for file copy!\n";

// Copies a file byte for byte and gives the copy the source's date and time. The copy
// goes through a 60 KiB buffer, or the largest multiple of 4 KiB below it that memory
// allows.
FileCopy CopyFileKeepingTime(std::string_view from, std::string_view to);

// The questions of the load when the local setup is in force but the project
// directory has none, in the order they come.
class SetupQuestions {
 public:
  virtual ~SetupQuestions() = default;
  // "Can't find local setup.  Copy from Global?"
  virtual bool CopyFromGlobal() = 0;
  // "Use Global Setup?" (after the copy was declined)
  virtual bool UseGlobal() = 0;
  // "Can't find NAME Copy from Global?" for each definition file the new local setup
  // lacks (only after CopyFromGlobal said yes).
  virtual bool CopyDefinition(std::string_view name) = 0;
};

enum class SetupLoadEnd {
  kLoaded,
  kNoGlobalSetup,   // the global veldo.ini cannot be read: VF128 with `global_path`
  kDeclined,        // both ways declined, or the copied local setup is not there: the normal exit
  kNoCopyBuffer,    // a copy found no memory for its buffer: kNoCopyBufferMessage, status 255
};

struct SetupLoad {
  SetupLoadEnd end = SetupLoadEnd::kLoaded;
  std::string global_path;
};

// Fills *record and *local_setup_active from the global copy's use_local_setup (or
// `forced_scope` when given), reading the local veldo.ini of the current directory when
// it is in force. The global copy's colours reach *record before any question is asked.
// A missing local copy is asked about through `questions`: a yes copies the global
// setup (and each definition file agreed to) into the current directory, and the load
// starts again. A directory on no drive (`host_path`) holds nothing that can be read:
// kNoGlobalSetup at once.
SetupLoad LoadSetupRecord(const SetupDirectory& dir, std::optional<bool> forced_scope,
                          SetupQuestions& questions, SetupRecord* record, bool* local_setup_active);

// The start directory as remembered at start: the current drive letter, ":", a
// backslash and the drive's current directory ("C:\\" at the root).
std::string CurrentStartDirectory();

namespace testing {
// The most memory CopyFileKeepingTime may take for its buffer (0: as much as it asks
// for), so that a test can stand in for a memory too full for a bigger one.
void LimitCopyBuffer(size_t bytes);
}  // namespace testing

}  // namespace veldo
