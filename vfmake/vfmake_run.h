// vfmake: builds the program from a make file that VFE or vfgen wrote, with the tools
// on the host or inside DOSBox.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vfmake {

// Exit statuses.
inline constexpr int kBuilt = 0;       // everything is up to date or was built
inline constexpr int kFailed = 1;      // a command failed, a tool or a source is missing
inline constexpr int kBadMakeFile = 2;  // usage, no make file, or a line it cannot read

// Runs vfmake with the arguments after the program name, in the current directory;
// commands and their output go to `out`, messages to `err`. The drives must be set up
// (dos::InitDrives). Returns the exit status.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

std::string HelpText();
std::string VersionText();

}  // namespace vfmake
