/*
 * Runs the out-of-date blocks as child processes from a single loop. Build fills the free job
 * slots with ready blocks, waits for a child to end, prints its collected output and lets Finished
 * start the block's next command or fail the block. A block has at most one command running, so
 * its commands keep their order while separate blocks overlap. Blocks leave pending_ when started
 * or given up, and the sets done_, failed_ and blocked_ tell Readiness what became of them.
 */
#include "vfmake/native_build.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "common/dos/runner.h"

namespace vfmake {

namespace {

// A command's output, kept in memory until it ends so that commands running side by
// side do not mix their lines.
class OutputBuffer {
 public:
  OutputBuffer() : fd_(memfd_create("vfmake-output", MFD_CLOEXEC)) {}
  ~OutputBuffer() {
    if (fd_ >= 0) close(fd_);
  }
  // The object owns its descriptor; a copy would close the same number twice.
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  int fd() const { return fd_; }
  std::string Text() const {
    std::string text;
    if (fd_ < 0) return text;
    char buf[4096];
    off_t at = 0;
    ssize_t n;
    // pread takes its own position and leaves the file offset alone. A plain read would start at
    // the shared offset, which the writer has moved to the end.
    while ((n = pread(fd_, buf, sizeof buf, at)) > 0) {
      text.append(buf, static_cast<size_t>(n));
      at += n;
    }
    return text;
  }

 private:
  int fd_;
};

struct Running {
  int edge = -1;
  size_t command = 0;
  std::unique_ptr<OutputBuffer> output;
};

class NativeBuilder {
 public:
  NativeBuilder(const BuildJob& job, const NativeOptions& options) : job_(job), options_(options) {
    // The plan's order is kept, so producers are considered first. in_run_ stays unchanged while
    // pending_ shrinks; Readiness needs it to tell a block that is up to date from one still to be
    // built.
    for (int e : job.plan.ToRun()) pending_.push_back(e);
    for (int e : pending_) in_run_.insert(e);
  }

  bool Build() {
    InterruptWatch watch;
    for (;;) {
      if (watch.signal() != 0) stop_ = true;
      // Both conditions are tested again after each start, because a block can finish or fail
      // inside StartEdge without leaving a child behind. A jobs value below 1 counts as 1, else
      // nothing would ever start.
      while (!stop_ && static_cast<int>(running_.size()) < std::max(1, options_.jobs)) {
        const int edge = NextReady();
        if (edge < 0) break;
        StartEdge(edge);
      }
      // With no child running nothing can become ready any more: the work is done or has been
      // stopped.
      if (running_.empty()) break;
      int code = 0;
      const int pid = dos::WaitForChild(&code);
      if (pid < 0) break;
      auto it = running_.find(pid);
      if (it == running_.end()) continue;
      Running run = std::move(it->second);
      // The entry goes before Finished runs, since that may start a new child. Should the system
      // reuse the pid, emplace would keep the old entry and drop the new one.
      running_.erase(it);
      job_.printer.Output(run.output->Text());
      Finished(std::move(run), code);
    }
    if (watch.signal() != 0) {
      job_.printer.Message(watch.Stopped());
      return false;
    }
    // After a stop some blocks may still be pending, so an empty failed_ alone does not prove
    // success.
    return failed_.empty() && pending_.empty();
  }

 private:
  // The first pending block whose blocks before it are built; -1 when none is.
  int NextReady() {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      const int state = Readiness(*it);
      if (state == 0) continue;
      const int edge = *it;
      pending_.erase(it);
      if (state < 0) {
        // Recording the block here makes those that need it blocked in turn. The search then
        // starts afresh because erase has invalidated the iterator.
        blocked_.insert(edge);
        return NextReady();
      }
      return edge;
    }
    return -1;
  }

  // 1 ready, 0 waiting, -1 never (something it needs failed).
  int Readiness(int edge) const {
    const Edge& e = job_.graph.edges[edge];
    std::vector<int> needs = e.after;
    for (int input : e.inputs) {
      if (job_.graph.nodes[input].producer >= 0) needs.push_back(job_.graph.nodes[input].producer);
    }
    int state = 1;
    for (int need : needs) {
      // A needed block outside this run is up to date and holds nothing back.
      if (!in_run_.count(need)) continue;
      if (failed_.count(need) || blocked_.count(need)) return -1;
      // The loop goes on after finding a block to wait for, since a later one may have failed, and
      // that outranks waiting.
      if (!done_.count(need)) state = 0;
    }
    return state;
  }

  void StartEdge(int edge) {
    if (const veldo::Outcome written = WriteResponseFiles(job_, edge, true); !written) {
      job_.printer.Message(written.message());
      Fail(edge);
      return;
    }
    StartCommand(edge, 0);
  }

  void StartCommand(int edge, size_t index) {
    const Edge& e = job_.graph.edges[edge];
    // Reaching the end means every command succeeded. The block still fails if its target was not
    // made; a block without commands is done at once.
    if (index >= e.commands.size()) {
      if (!e.commands.empty() && !TargetMade(job_, edge, e.commands.back())) {
        Fail(edge);
        return;
      }
      done_.insert(edge);
      return;
    }
    const ExpandedCommand& command = e.commands[index];
    job_.printer.Command(command.text);
    const veldo::Result<std::string> line = CommandLineToRun(job_, edge, index, true);
    if (!line) {
      job_.printer.Message(line.message());
      Fail(edge);
      return;
    }
    std::vector<std::string> argv = NativeArguments(*line, job_.tmpl.response_marker);
    if (argv.empty()) {
      // A command that expands to no words counts as successful, and the next one is started in
      // its place.
      StartCommand(edge, index + 1);
      return;
    }
    const std::optional<std::string> program = dos::FindProgram(argv[0]);
    if (!program) {
      job_.printer.Message(argv[0] + ": not found on PATH " + StatusPrinter::Where(job_.manifest.file, command.line));
      Fail(edge);
      return;
    }
    Running run;
    run.edge = edge;
    run.command = index;
    run.output = std::make_unique<OutputBuffer>();
    int code = 0;
    const int pid = dos::StartChild(*program, argv, run.output->fd(), &code);
    if (pid < 0) {
      job_.printer.Message(argv[0] + (code == dos::kRunNotFound ? ": cannot be started " : ": could not be run ") +
                           StatusPrinter::Where(job_.manifest.file, command.line));
      Fail(edge);
      return;
    }
    // Entered before Build waits again, so the child's end finds its entry. Moving the run also
    // keeps its output buffer alive until then.
    running_.emplace(pid, std::move(run));
  }

  void Finished(Running run, int code) {
    const Edge& e = job_.graph.edges[run.edge];
    const ExpandedCommand& command = e.commands[run.command];
    if (code != 0) {
      job_.printer.Message("command failed with status " + std::to_string(code) + " " +
                           StatusPrinter::Where(job_.manifest.file, command.line) + ": " + command.text);
      Fail(run.edge);
      return;
    }
    StartCommand(run.edge, run.command + 1);
  }

  void Fail(int edge) {
    if (!job_.graph.edges[edge].placebo) RemoveChangedTarget(job_, edge);
    // Membership here is what blocks the dependents; with keep_going the unrelated blocks carry
    // on.
    failed_.insert(edge);
    if (!options_.keep_going) stop_ = true;
  }

  // Held by reference, so job and options must outlive the builder.
  const BuildJob& job_;
  const NativeOptions& options_;
  std::vector<int> pending_;
  std::set<int> in_run_, done_, failed_, blocked_;
  std::map<int, Running> running_;
  bool stop_ = false;
};

}  // namespace

std::vector<std::string> NativeArguments(const std::string& command_line, const std::string& marker) {
  std::vector<std::string> words = dos::SplitCommandLine(command_line);
  for (size_t i = 1; i < words.size(); ++i) {
    std::string& w = words[i];
    // The marker is split off so that only the path behind it is converted: with marker "@",
    // "@C:\X\A.LNK" becomes "@" plus the host form of C:\X\A.LNK. A word that is just the marker
    // goes the ordinary way.
    if (!marker.empty() && w.size() > marker.size() && w.compare(0, marker.size(), marker) == 0) {
      w = marker + dos::HostArgument(w.substr(marker.size()));
    } else {
      w = dos::HostArgument(w);
    }
  }
  return words;
}

bool BuildNative(const BuildJob& job, const NativeOptions& options) { return NativeBuilder(job, options).Build(); }

}  // namespace vfmake
