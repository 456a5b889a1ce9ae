// Building inside DOSBox with the user's own DOS tools: every out-of-date command, in
// order, in one batch file that one headless DOSBox session runs; each command's output
// and exit code are kept in files of their own and read back after the session.
#pragma once

#include <string>
#include <vector>

#include "vfmake/build_job.h"

namespace vfmake {

// One command of the batch and the files it leaves.
struct BatchCommand {
  std::string text;    // as the make file has it (DOS paths)
  std::string output;  // DOS path of its output file
  std::string code;    // DOS path of its exit-code file
  std::string target;  // DOS path its block makes; "" for a placebo block or not its last command
};

// The text of the batch (lines ended by "\n"): the AUTOEXEC.BAT of drive C: called
// when it is there, the directory `dir` made current, then each command with its
// output redirected, its ERRORLEVEL recorded and the batch ended at the first failure
// (a non-zero code, or a block's target that is not there afterwards).
std::string BatchText(const std::string& dir, const std::vector<BatchCommand>& commands);

// The DOSBox configuration vfmake starts it with (so that it writes none of its own).
std::string DosboxConfiguration();

// Runs the plan's out-of-date blocks in one DOSBox session. True when every one was
// built; each failure has been reported.
bool BuildInDosbox(const BuildJob& job);

}  // namespace vfmake
