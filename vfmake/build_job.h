// What both ways of building share: the decided plan and everything its commands
// need, and the steps around a block's commands (its response files before, its
// target checked or removed after).
#pragma once

#include <signal.h>

#include <string>

#include "common/dos/outcome.h"
#include "generator/make/template_script.h"
#include "vfmake/disk.h"
#include "vfmake/graph.h"
#include "vfmake/macros.h"
#include "vfmake/manifest.h"
#include "vfmake/plan.h"
#include "vfmake/status_printer.h"

namespace vfmake {

struct BuildJob {
  const Manifest& manifest;
  const Graph& graph;
  const Plan& plan;
  const Macros& macros;
  const veldo::TemplateState& tmpl;
  Disk& disk;
  StatusPrinter& printer;
};

// While a build runs, SIGINT, SIGTERM, SIGHUP and SIGQUIT stop it: no further command
// starts, the running ones are waited for (a terminal's Ctrl-C reaches them too), and
// what a failed command made or changed is removed as after any failure, so that a
// half-written target never passes for up to date; vfmake's own files are cleaned up.
// Commands start with the signals' default actions (exec resets a caught signal); one
// the caller ignores stays ignored. One watch at a time.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;
  // The signal that asked the build to stop; 0 while none has.
  int signal() const;
  // "stopped by SIGINT".
  std::string Stopped() const;

 private:
  static constexpr int kSignals = 4;
  struct sigaction old_[kSignals];
};

// Writes the response files the block's commands name, in the current directory: DOS
// text (CR LF) with the make file's DOS paths, or, for tools that run on the host,
// host paths and "\n" line ends.
veldo::Outcome WriteResponseFiles(const BuildJob& job, int edge, bool host_paths);

// The command line that runs. For a compile block of the language that
// *COMPILER_RESPONSE_n names: the program word, then the response marker and a file
// (the target's base name with ".RSP", written now) that holds the other words, so
// that no command line grows past what DOS takes. Any other command as it is.
veldo::Result<std::string> CommandLineToRun(const BuildJob& job, int edge, size_t index, bool host_paths);

// After a block failed: its target is removed when the command created or changed it
// (its time differs from the one the plan saw), and the user is told.
void RemoveChangedTarget(const BuildJob& job, int edge);

// After a block's commands ended with 0: whether its target is there (a placebo block
// need make none). Says so when it is not.
bool TargetMade(const BuildJob& job, int edge, const ExpandedCommand& last);

}  // namespace vfmake
