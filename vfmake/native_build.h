// Building with tools that run on the host: each command line split into words and
// started with an argument vector (never through a shell), its program found on PATH,
// its DOS path words given as host paths; up to `jobs` commands at once.
#pragma once

#include "vfmake/build_job.h"

namespace vfmake {

struct NativeOptions {
  int jobs = 1;
  bool keep_going = false;  // -k: go on with what does not depend on a failed block
};

// Runs the plan's out-of-date blocks in the current directory. True when every one was
// built; each failure has been reported.
bool BuildNative(const BuildJob& job, const NativeOptions& options);

// The argument vector a command line is started with: the program word as written,
// then each word with its DOS path (also after the response marker) as a host path.
std::vector<std::string> NativeArguments(const std::string& command_line, const std::string& marker);

}  // namespace vfmake
