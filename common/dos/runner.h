// Running other programs. Internal commands of the command interpreter ("C:", "cd
// \path", "ren pattern pattern") are carried out in-process; any other command line is
// split into words and started with an argument vector: never through a host shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dos {

constexpr int kRunNotFound = 0x200;     // the program could not be found
constexpr int kRunEnvironment = 0x400;  // the environment could not be prepared

// Splits a command line into words (blanks and tabs separate; double quotes group).
std::vector<std::string> SplitCommandLine(const std::string& line);

// Runs one command line as COMMAND.COM /C would, with DOS path arguments turned into
// host paths. PKUNZIP falls back to Info-ZIP unzip when no such program exists.
// Returns the exit code, kRunNotFound or kRunEnvironment.
int RunCommand(const std::string& command_line);
// Runs a program with the given words exactly as given (argv[0] looked up on PATH
// without regard to case; no path translation). Same results as RunCommand.
int RunProgram(const std::vector<std::string>& argv);

// The window backend hands the terminal over around every child.
struct ChildHooks {
  std::function<void()> before;
  std::function<void()> after;
};
void SetChildHooks(ChildHooks hooks);

}  // namespace dos
