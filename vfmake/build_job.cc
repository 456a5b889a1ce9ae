/*
 * These steps surround the commands of one block, whichever way the build runs them. Before the
 * commands, response files are written and the command line is put in its final form. Afterwards
 * the target is checked, or removed after a failure, by comparing its time now with the one in the
 * plan. InterruptWatch records a stopping signal in one process-wide variable, which the build has
 * to poll through signal().
 */
#include "vfmake/build_job.h"

#include <string.h>

#include <iterator>

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/runner.h"
#include "vfmake/response_file.h"

namespace vfmake {

namespace {

// The signal that asked the build to stop: a signal handler can reach nothing else.
volatile sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int signal) { interrupted = signal; }

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

InterruptWatch::InterruptWatch() {
  // kWatched[i] and old_[i] belong together by index, so the table and kSignals must change
  // together.
  static_assert(std::size(kWatched) == kSignals, "a saved action for every signal watched");
  interrupted = 0;
  struct sigaction note {};
  note.sa_handler = NoteInterrupt;
  sigemptyset(&note.sa_mask);
  for (int i = 0; i < kSignals; ++i) {
    // The old action is read before anything is replaced, so that an ignored signal is left
    // untouched and the destructor can put every action back as it was.
    sigaction(kWatched[i], nullptr, &old_[i]);
    if (old_[i].sa_handler != SIG_IGN) sigaction(kWatched[i], &note, nullptr);
  }
}

InterruptWatch::~InterruptWatch() {
  for (int i = 0; i < kSignals; ++i) sigaction(kWatched[i], &old_[i], nullptr);
}

int InterruptWatch::signal() const { return interrupted; }

std::string InterruptWatch::Stopped() const {
  // sigabbrev_np gives "INT" for SIGINT and null for a number it does not know, hence the general
  // wording as a fallback.
  const char* name = sigabbrev_np(interrupted);
  return name != nullptr ? std::string("stopped by SIG") + name : "stopped by a signal";
}

veldo::Outcome WriteResponseFiles(const BuildJob& job, int edge, bool host_paths) {
  veldo::Result<std::vector<ResponseFile>> files =
      ResponseFilesFor(job.graph, edge, job.manifest, job.macros, job.tmpl);
  if (!files) return files.outcome();
  for (const ResponseFile& f : *files) {
    // Host tools get the text byte for byte through Binary, after its paths are turned into host
    // paths; DOS tools get it through Text, with the paths as they are.
    const bool written = host_paths ? dos::WriteWholeFile(f.name, dos::FileKind::Binary, WithHostPaths(f.text))
                                    : dos::WriteWholeFile(f.name, dos::FileKind::Text, f.text);
    if (!written) return veldo::Outcome::Failure("cannot write the response file " + f.name);
  }
  return veldo::Outcome::Ok();
}

veldo::Result<std::string> CommandLineToRun(const BuildJob& job, int edge, size_t index, bool host_paths) {
  const Edge& e = job.graph.edges[edge];
  const std::string& text = e.commands[index].text;
  // Slots count from 0 and compiler_response from 1: a value of 2 picks the blocks of slot 1. A
  // value of 0 matches no compile block, since their slots start at 0.
  if (e.kind != BlockKind::kCompile || e.slot + 1 != job.manifest.compiler_response) return text;
  std::vector<std::string> words = dos::SplitCommandLine(text);
  // A lone program word has no arguments to move, so it runs as it is and no file is written.
  if (words.size() < 2) return text;
  std::string rest;
  for (size_t i = 1; i < words.size(); ++i) {
    if (!rest.empty()) rest += ' ';
    rest += host_paths ? dos::HostArgument(words[i]) : words[i];
  }
  // The name comes from the target alone: OBJ\MAIN.OBJ gives MAIN.RSP in the current directory.
  const std::string name = dos::CutAtFirstPoint(dos::SplitPath(job.graph.nodes[e.target].name).name) + ".RSP";
  const bool written = host_paths ? dos::WriteWholeFile(name, dos::FileKind::Binary, rest + "\n")
                                  : dos::WriteWholeFile(name, dos::FileKind::Text, rest + "\n");
  if (!written) return veldo::Outcome::Failure("cannot write the response file " + name);
  return words[0] + " " + job.tmpl.response_marker + name;
}

void RemoveChangedTarget(const BuildJob& job, int edge) {
  const int target = job.graph.edges[edge].target;
  const std::string& path = job.plan.found_at[target];
  // StampNow is needed here because the command has just run, and StampOf may answer from what was
  // listed before it.
  const std::optional<Stamp> now = job.disk.StampNow(path);
  if (!now || now == job.plan.stamps[target]) return;
  if (job.disk.Remove(path)) {
    job.printer.Message(job.graph.nodes[target].name + " removed");
  } else {
    job.printer.Message(job.graph.nodes[target].name + " could not be removed");
  }
}

bool TargetMade(const BuildJob& job, int edge, const ExpandedCommand& last) {
  const Edge& e = job.graph.edges[edge];
  if (e.placebo) return true;
  // Only presence counts: a target that was there before and was not rewritten passes too.
  if (job.disk.StampNow(job.plan.found_at[e.target])) return true;
  job.printer.Message("the command ended with 0 but made no " + job.graph.nodes[e.target].name + " " +
                      StatusPrinter::Where(job.manifest.file, last.line) + ": " + last.text);
  return false;
}

}  // namespace vfmake
