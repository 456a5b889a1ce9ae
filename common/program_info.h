// What the programs say about themselves on the command line: --help and --version,
// answered on standard output before anything else is set up, so that they need no
// terminal, no drive map and no setup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldo {

// The version of this build, the project's version as the build system knows it.
std::string_view ProgramVersion();

enum class InfoRequest { kNone, kHelp, kVersion };
// Which words ask for help: --help alone, or also the short -h and /? of the programs
// whose other arguments leave them free (VFE shows its help window for any other word).
enum class HelpWords { kLongOnly, kShortToo };
// Whether the words after the program name ask for help or --version (the first such
// word counts); kNone for any other words, which stay the program's.
InfoRequest FindInfoRequest(const std::vector<std::string>& args, HelpWords words = HelpWords::kLongOnly);

// The name the program was called by, for its usage and version lines: the last
// component of argv[0] (the installed installer is called as vfe-install through its
// link), or `fallback` when argv[0] is missing or empty.
std::string CalledName(const char* argv0, std::string_view fallback);

// "NAME (VELDO-FORGE) 3.00" and a line end.
std::string VersionText(std::string_view program);

// The --help lines of the environment variables two or more programs read, indented
// as the help texts' own: the shared directory (VELDOFILES) and the drive map
// (VELDO_DRIVES, with the map in force when it is unset for this user's HOME).
std::string VeldoFilesHelp();
std::string DriveMapHelp();

// Writes the text to standard output and answers the exit status: 0, or 1 when the
// text could not be written (a full disk, a closed pipe).
int PrintInfo(std::string_view text);

// The end of a program whose results go to standard output: flushes and closes it and
// answers `status`, or, when the results could not all be written (a full disk, a
// closed pipe), says so on standard error as "PROGRAM: standard output: ..." and
// answers 1 in place of a status 0.
int FinishStandardOutput(std::string_view program, int status);

}  // namespace veldo
