// Running other programs. Internal commands of the command interpreter ("C:", "cd
// \path", "ren pattern pattern") are carried out in-process; any other command line is
// split into words and started with an argument vector: never through a host shell.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dos/unpack.h"

namespace dos {

constexpr int kRunNotFound = 0x200;     // the program could not be found
constexpr int kRunEnvironment = 0x400;  // the environment could not be prepared

// Splits a command line into words (blanks and tabs separate; double quotes group).
std::vector<std::string> SplitCommandLine(const std::string& line);

// How a caller that owns the terminal lends it to a child: `before` gives the
// terminal back to the user's screen, `after` takes it again and redraws.
struct ChildHooks {
  std::function<void()> before;
  std::function<void()> after;
};

// What a command carried out by the runner's own unpacker (PKUNZIP when no such
// program exists) did, beyond its exit code.
struct CommandReport {
  bool unpacked = false;  // the command was such an unpack
  std::string archive;    // the archive's DOS path ("A:\VFAK.ZIP")
  UnpackResult unpack;
};

// Runs one command line as COMMAND.COM /C would, with DOS path arguments turned into
// host paths. PKUNZIP falls back to Info-ZIP unzip when no such program exists; a
// program named PKUNZIP reads its standard input from /dev/null.
// Returns the exit code, kRunNotFound or kRunEnvironment; `report` (when given) says
// more about an unpack.
int RunCommand(const std::string& command_line, CommandReport* report = nullptr,
               const ChildHooks& hooks = {});
// The host program a command line would start, when it cannot be found: its name and
// the Debian package that brings it ("" when none is known). PKUNZIP, when no program
// of that name exists, needs Info-ZIP unzip. nullopt when the program is there, and for
// an internal command (cd, ren, a drive letter).
struct MissingProgram {
  std::string program;
  std::string package;
};
std::optional<MissingProgram> MissingProgramOf(const std::string& command_line);

// Runs a program with the given words exactly as given (argv[0] looked up on PATH
// without regard to case; no path translation). Same results as RunCommand.
int RunProgram(const std::vector<std::string>& argv, const ChildHooks& hooks = {});
// Runs the program at host path `program` away from the terminal: standard input from
// /dev/null, standard output and error collected into `output` (the first 64 KiB), no
// controlling terminal, so it can never ask anything nor be stopped by the terminal;
// the environment variables named in `drop_env` left out. The child hooks are not
// called: the terminal stays with the caller. Results as RunProgram.
int RunDetached(const std::string& program, const std::vector<std::string>& argv,
                std::string* output, const std::vector<std::string>& drop_env = {});


// For a program that keeps several children running at once (vfmake -j).
// The host file of a program word as RunCommand finds it: a path when it names one,
// else PATH, the exact name first, then without regard to case ("NAME" also finds
// "name.exe", "NAME.EXE" also "name").
std::optional<std::string> FindProgram(const std::string& word);
// A word as RunCommand hands it to a program: a DOS path on a mapped drive becomes its
// host path; a switch or any other word stays as it is.
std::string HostArgument(const std::string& word);
// Starts the program at host path `program` without waiting for it: standard input
// from /dev/null, standard output and error into `output` (inherited when -1), in the
// current directory. Returns the child's process id, or -1 with *code kRunNotFound or
// kRunEnvironment when it did not start.
int StartChild(const std::string& program, const std::vector<std::string>& argv, int output, int* code);
// Waits for any child that StartChild started; *code its exit code (128 + the signal
// that ended it). Returns its process id, -1 when no child is left.
int WaitForChild(int* code);

}  // namespace dos
