/*
 * All blocks that have to run are turned into one batch file, run in a single DOSBox session and
 * judged afterwards. BuildInDosbox first writes every response file and collects the commands,
 * then starts DOSBox with the same drive letters mounted. Nothing comes back while the session
 * runs, so each command leaves an output file and a code file in a temporary directory. These are
 * read in batch order, and the first failure ends the build. The directory has to outlive that
 * reading, as its destructor deletes the files.
 */
#include "vfmake/dosbox_build.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/read_caps.h"
#include "common/dos/runner.h"
#include "common/dos/system.h"

namespace vfmake {

namespace {

// What a DOS command interpreter prints for a program it cannot find (with ERRORLEVEL 0).
constexpr std::string_view kIllegalCommand = "Illegal command:";

// The batch's own files live in a directory of the make file's directory, removed at
// the end whatever happened.
class BatchDirectory {
 public:
  // Tries up to 100 names and takes the first that is free and can be created. If none works both
  // paths stay empty, and ok() tells the caller.
  BatchDirectory() {
    for (int attempt = 0; attempt < 100 && dos_.empty(); ++attempt) {
      char name[16];
      // The process number keeps builds running side by side apart, and the mask keeps the name at
      // eight characters, which is all a DOS name may have: process 4660 starts with VFMK1234.
      std::snprintf(name, sizeof name, "VFMK%04X", static_cast<unsigned>((getpid() + attempt) & 0xFFFF));
      if (dos::Exists(name) || !dos::MakeDirectory(name)) continue;
      std::optional<std::string> absolute = dos::AbsolutePath(name);
      std::optional<std::string> host = dos::ToHostPath(name);
      if (absolute && host) {
        dos_ = *absolute;
        host_ = *host;
      }
    }
  }
  ~BatchDirectory() {
    if (host_.empty()) return;
    // The error code overload keeps remove_all from throwing for a file system error, which must
    // not happen in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(host_, ec);
  }
  BatchDirectory(const BatchDirectory&) = delete;
  BatchDirectory& operator=(const BatchDirectory&) = delete;
  bool ok() const { return !dos_.empty(); }
  std::string Dos(std::string_view name) const { return dos::JoinPath(dos_, name); }
  std::string Host(std::string_view name) const { return host_ + "/" + std::string(name); }

 private:
  std::string dos_, host_;
};

std::optional<std::string> FindDosbox() {
  const std::optional<std::string> chosen = dos::GetEnv("VFMAKE_DOSBOX");
  const std::string name = chosen && !dos::Trim(*chosen).empty() ? dos::Trim(*chosen) : "dosbox";
  // A name with a slash is a host path and is checked as it stands; any other is searched for as a
  // program.
  if (name.find('/') != std::string::npos) {
    if (access(name.c_str(), X_OK) == 0) return name;
    return std::nullopt;
  }
  return dos::FindProgram(name);
}

// A DOSBox -c argument: a host directory in double quotes, as its command line takes it.
std::string MountCommand(char letter, const std::string& root) {
  return std::string("mount ") + static_cast<char>(letter - 'A' + 'a') + " \"" + (root.empty() ? "/" : root) + "\"";
}

// Returns the recorded code, or nothing when the file is missing or holds anything but one to
// three digits. The length limit also keeps stoi within its range.
std::optional<int> ReadCode(const std::string& dos_path) {
  std::string text;
  if (!dos::ReadWholeFile(dos_path, dos::FileKind::Text, &text, dos::read_cap::kCommandOutput)) return std::nullopt;
  const std::string digits = dos::Trim(text);
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(digits);
}

}  // namespace

std::string BatchText(const std::string& dir, const std::vector<BatchCommand>& commands) {
  std::string bat = "@ECHO OFF\n";
  bat += "IF EXIST C:\\AUTOEXEC.BAT CALL C:\\AUTOEXEC.BAT\n";
  bat += "@ECHO OFF\n";
  // The drive and the directory need separate commands, because CD does not change the current
  // drive: C:\WORK becomes "C:" and "CD \WORK", and a bare "C:" ends in "CD \".
  const bool has_drive = dir.size() >= 2 && dir[1] == ':';
  if (has_drive) bat += dir.substr(0, 2) + "\n";
  const std::string rest = has_drive ? dir.substr(2) : dir;
  bat += "CD " + (rest.empty() ? std::string("\\") : rest) + "\n";
  for (const BatchCommand& c : commands) {
    bat += c.text + " > " + c.output + "\n";
    // V is reset before each command, or a code from the one before would remain.
    bat += "SET V=0\n";
    // IF ERRORLEVEL k holds for every code of k or more, so the tests must rise: for code 3 the
    // lines for 1, 2 and 3 set V in turn, and the last one leaves 3.
    for (int k = 1; k <= 255; ++k) bat += "IF ERRORLEVEL " + std::to_string(k) + " SET V=" + std::to_string(k) + "\n";
    bat += "ECHO %V%> " + c.code + "\n";
    // Commands after the jump never run and leave no code file, which is how the reading side
    // tells them from those that ran.
    bat += "IF NOT \"%V%\"==\"0\" GOTO END\n";
    if (!c.target.empty()) bat += "IF NOT EXIST " + c.target + " GOTO END\n";
  }
  bat += ":END\n";
  return bat;
}

std::string DosboxConfiguration() {
  return "[sdl]\nfullscreen=false\noutput=surface\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
         "[cpu]\ncore=auto\ncycles=max\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\n"
         "[sblaster]\nsbtype=none\n"
         "[gus]\ngus=false\n"
         "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n"
         "[dos]\nxms=true\nems=true\numb=true\n"
         "[autoexec]\n";
}

bool BuildInDosbox(const BuildJob& job) {
  const std::optional<std::string> dosbox = FindDosbox();
  if (!dosbox) {
    job.printer.Message("DOSBox not found: install the package dosbox, or name the program in VFMAKE_DOSBOX");
    return false;
  }
  // DOSBox runs in a session of its own, out of the terminal's reach: a signal lets
  // its batch end and vfmake clean up after it.
  InterruptWatch watch;
  // Declared after the watch and so destroyed before it: the directory is removed while the
  // signals are still caught.
  BatchDirectory dir;
  if (!dir.ok()) {
    job.printer.Message("cannot make a directory for the batch file in " + dos::CurrentDirectoryFull());
    return false;
  }
  struct Step {
    int edge;
    size_t command;
  };
  std::vector<Step> steps;
  std::vector<BatchCommand> batch;
  for (int e : job.plan.ToRun()) {
    const Edge& edge = job.graph.edges[e];
    // DOS paths are asked for, since the tools that read these files run inside DOSBox. All of
    // them must exist before the session starts, as nothing is written during it.
    if (const veldo::Outcome written = WriteResponseFiles(job, e, false); !written) {
      job.printer.Message(written.message());
      return false;
    }
    for (size_t i = 0; i < edge.commands.size(); ++i) {
      // Numbers run on across blocks, so no two commands share a file: if the first block has two
      // commands, the second block starts with C3.OUT.
      const std::string n = std::to_string(steps.size() + 1);
      BatchCommand c;
      const veldo::Result<std::string> line = CommandLineToRun(job, e, i, false);
      if (!line) {
        job.printer.Message(line.message());
        return false;
      }
      c.text = *line;
      c.output = dir.Dos("C" + n + ".OUT");
      c.code = dir.Dos("C" + n + ".RC");
      // Only the last command of a block is held to the target, since earlier ones may run before
      // it exists.
      if (i + 1 == edge.commands.size() && !edge.placebo) c.target = job.plan.found_at[edge.target];
      batch.push_back(std::move(c));
      // steps[k] and batch[k] describe the same command; the reading loop relies on both growing
      // together.
      steps.push_back({e, i});
    }
  }
  const std::string here = dos::CurrentDirectoryFull();
  if (!dos::WriteWholeFile(dir.Dos("BUILD.BAT"), dos::FileKind::Text, BatchText(here, batch)) ||
      !dos::WriteWholeFile(dir.Dos("DOSBOX.CNF"), dos::FileKind::Text, DosboxConfiguration())) {
    job.printer.Message("cannot write the batch file in " + dir.Dos(""));
    return false;
  }

  // DOSBox opens its configuration as a host program and needs the host path, whereas the CALL
  // below is read inside the session and needs the DOS path.
  std::vector<std::string> argv{*dosbox, "-noconsole", "-conf", dir.Host("DOSBOX.CNF")};
  // Every drive keeps its letter, so that the DOS paths in the batch mean the same files inside
  // the session.
  for (const auto& [letter, drive] : dos::DriveState().drives) {
    argv.push_back("-c");
    argv.push_back(MountCommand(letter, drive.root));
  }
  argv.insert(argv.end(), {"-c", "CALL " + dir.Dos("BUILD.BAT"), "-c", "exit"});
  // Headless: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string session_output;
  const int session = dos::RunDetached(*dosbox, argv, &session_output);
  // A bad status is only reported here; the files of each command still decide whether the build
  // succeeded.
  if (session != 0) {
    job.printer.Message("DOSBox ended with status " + std::to_string(session) + ":");
    job.printer.Output(session_output);
  }

  for (size_t k = 0; k < steps.size(); ++k) {
    const int e = steps[k].edge;
    const ExpandedCommand& command = job.graph.edges[e].commands[steps[k].command];
    job.printer.Command(command.text);
    std::string output;
    bool cut = false;
    // The result is not needed: when the file cannot be read the output is empty, and the code
    // file shows whether the command ran.
    dos::ReadWholeFile(batch[k].output, dos::FileKind::Text, &output, dos::read_cap::kCommandOutput, &cut);
    job.printer.Output(output);
    const std::optional<int> code = ReadCode(batch[k].code);
    const std::string where = StatusPrinter::Where(job.manifest.file, command.line);
    bool failed = false;
    if (!code) {
      job.printer.Message("DOSBox did not run the command " + where + ": " + command.text);
      failed = true;
    } else if (output.find(kIllegalCommand) != std::string::npos) {
      // This case has to come before the test of the code, because a program that was not found
      // leaves 0 there.
      job.printer.Message(dos::SplitCommandLine(command.text).front() + ": not found in DOSBox " + where);
      failed = true;
    } else if (*code != 0) {
      job.printer.Message("command failed with status " + std::to_string(*code) + " " + where + ": " + command.text);
      failed = true;
    } else if (!batch[k].target.empty() && !TargetMade(job, e, command)) {
      failed = true;
    }
    if (failed) {
      // A placebo block need not make its target, so the file is left alone.
      if (!job.graph.edges[e].placebo) RemoveChangedTarget(job, e);
      return false;
    }
  }
  // Asked only after all results are read, so a failed command is reported first; a signal makes
  // the build fail even when every command went well.
  if (watch.signal() != 0) {
    job.printer.Message(watch.Stopped());
    return false;
  }
  return true;
}

}  // namespace vfmake
