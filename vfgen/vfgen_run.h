// vfgen: the project's build files from the command line, with the setup VFE finds
// and through the same readers and writers, without a screen.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vfgen {

// Exit statuses.
inline constexpr int kAllWritten = 0;
inline constexpr int kNotWritten = 1;  // a file the setup asks for was not written, or nothing was
inline constexpr int kUsage = 2;       // the command line (or the drive map) is wrong
inline constexpr int kNoSetup = 3;     // no setup was found

// Runs vfgen with the arguments after the program name, in the current directory;
// result lines go to `out`, messages and errors to `err`. The drives must be set up
// (dos::InitDrives). `called` is the name the program was called by, for its usage
// lines. Returns the exit status.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, std::string_view called = "vfgen");

// The texts of --help and --version, naming the program as called.
std::string HelpText(std::string_view called = "vfgen");
std::string VersionText(std::string_view called = "vfgen");

}  // namespace vfgen
