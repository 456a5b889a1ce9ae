#include "common/dos/runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/host_names.h"
#include "common/dos/paths.h"

extern char** environ;

namespace dos {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// An executable of `dir` named `name` without regard to case (exact spelling first).
std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& name) {
  std::string exact = HostJoin(dir, name);
  if (IsExecutableFile(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    std::string_view candidate = e->d_name;
    if (!EqualsNoCase(candidate, name)) continue;
    std::string path = HostJoin(dir, candidate);
    if (IsExecutableFile(path) && (!found || path < *found)) found = path;
  }
  closedir(d);
  return found;
}

std::optional<std::string> SearchPath(const std::string& name) {
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find(':', pos);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(pos, end - pos);
    pos = end + 1;
    if (dir.empty()) dir = ".";
    if (auto found = FindInDirectory(dir, name)) return found;
  }
  return std::nullopt;
}

// The DOS program extensions a user may type with a command name.
bool HasProgramExtension(const std::string& name) {
  PathParts parts = SplitPath(name);
  return EqualsNoCase(parts.ext, ".EXE") || EqualsNoCase(parts.ext, ".COM") || EqualsNoCase(parts.ext, ".BAT");
}

// The host file of a program word: a path when it names one, else a PATH search
// without regard to case; "NAME.EXE" also finds "name", "NAME" also "name.exe".
std::optional<std::string> LocateProgram(const std::string& word) {
  if (word.empty()) return std::nullopt;
  bool has_path = word.find('/') != std::string::npos || word.find('\\') != std::string::npos ||
                  (word.size() >= 2 && word[1] == ':');
  std::vector<std::string> candidates{word};
  if (HasProgramExtension(word)) {
    PathParts parts = SplitPath(word);
    parts.ext.clear();
    candidates.push_back(MergePath(parts));
  } else if (SplitPath(word).ext.empty()) {
    // As DOS does, a name without extension also finds NAME.EXE, NAME.COM, NAME.BAT.
    for (const char* ext : {".EXE", ".COM", ".BAT"}) candidates.push_back(word + ext);
  }
  for (const auto& candidate : candidates) {
    if (has_path) {
      std::optional<std::string> host =
          candidate[0] == '/' && !LooksLikeDosPath(candidate) ? candidate : ToHostPath(candidate);
      if (host && IsExecutableFile(*host)) return host;
    } else if (auto found = SearchPath(candidate)) {
      return found;
    }
  }
  return std::nullopt;
}

// How a child is started.
struct SpawnOptions {
  bool null_input = false;  // standard input from /dev/null
  // Detached: no terminal hand-over, standard output and error into `*output`, a
  // session of its own (no controlling terminal), the program-ending signals that the
  // caller may hold let through again in the child.
  std::string* output = nullptr;
  const std::vector<std::string>* drop_env = nullptr;
  const ChildHooks* hooks = nullptr;  // how the caller lends its terminal (not detached)
};

constexpr size_t kOutputKept = 64 * 1024;

// The environment for a child, without the variables named in `drop`.
std::vector<char*> ChildEnvironment(const std::vector<std::string>* drop) {
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry = *e;
    bool dropped = false;
    if (drop != nullptr) {
      for (const auto& name : *drop) {
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
          dropped = true;
      }
    }
    if (!dropped) env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

// Reads `fd` to its end, keeping the first kOutputKept bytes in `out`.
void Collect(int fd, std::string* out) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size_t room = out->size() < kOutputKept ? kOutputKept - out->size() : 0;
    out->append(buf, std::min(room, static_cast<size_t>(n)));
  }
}

// Starts `program` with `argv` and waits for it. The terminal is handed over around it
// unless it runs detached.
int Spawn(const std::string& program, const std::vector<std::string>& argv, const SpawnOptions& options = {}) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env = ChildEnvironment(options.drop_env);
  const bool detached = options.output != nullptr;

  // The child reports a failed exec through a pipe that closes on a successful one.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return kRunEnvironment;
  int output[2] = {-1, -1};
  int null_fd = -1;
  auto close_all = [&] {
    for (int fd : {report[0], report[1], output[0], output[1], null_fd}) {
      if (fd >= 0) close(fd);
    }
  };
  if ((detached && pipe2(output, O_CLOEXEC) != 0) ||
      ((detached || options.null_input) && (null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0)) {
    close_all();
    return kRunEnvironment;
  }
  const bool lend = !detached && options.hooks != nullptr;
  if (lend && options.hooks->before) options.hooks->before();
  // As the command interpreter does, the parent lets Ctrl-C and Ctrl-\ reach only the
  // child while it runs. A detached child has no terminal to take them from.
  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (!detached) {
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
  }
  auto restore = [&] {
    if (detached) return;
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
  };
  pid_t pid = fork();
  if (pid < 0) {
    restore();
    close_all();
    if (lend && options.hooks->after) options.hooks->after();
    return kRunEnvironment;
  }
  if (pid == 0) {
    restore();
    // What this program ignores for its own writes, the child gets as a program
    // started from the shell has it.
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
    if (detached) {
      dup2(output[1], STDOUT_FILENO);
      dup2(output[1], STDERR_FILENO);
      setsid();
      sigset_t ending;
      sigemptyset(&ending);
      for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&ending, sig);
      sigprocmask(SIG_UNBLOCK, &ending, nullptr);
    }
    execve(program.c_str(), args.data(), env.data());
    int err = errno;
    ssize_t written = write(report[1], &err, sizeof err);
    (void)written;
    _exit(127);
  }
  close(report[1]);
  report[1] = -1;
  if (detached) {
    close(output[1]);
    output[1] = -1;
  }
  int child_errno = 0;
  ssize_t got;
  do {
    got = read(report[0], &child_errno, sizeof child_errno);
  } while (got < 0 && errno == EINTR);
  if (detached) Collect(output[0], options.output);
  close_all();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  restore();
  if (lend && options.hooks->after) options.hooks->after();
  if (got == static_cast<ssize_t>(sizeof child_errno)) {
    if (child_errno == ENOENT || child_errno == EACCES || child_errno == ENOEXEC || child_errno == ENOTDIR)
      return kRunNotFound;
    return kRunEnvironment;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kRunEnvironment;
}

// A word that is a switch ("-o", "/C") rather than a path.
bool IsSwitch(const std::string& word) {
  if (word.size() < 2) return false;
  if (word[0] == '-') return true;
  return word[0] == '/' && word.size() <= 3 && word.find_first_of("/\\", 1) == std::string::npos;
}

// The host form of a DOS path argument; other words pass unchanged.
std::string TranslateArgument(const std::string& word) {
  if (word.empty() || word[0] == '-' || word[0] == '/' || !LooksLikeDosPath(word)) return word;
  auto host = ToHostPath(word);
  if (!host) return word;
  char last = word.back();
  if ((last == '\\' || last == '/') && host->back() != '/') *host += '/';
  return *host;
}

// DOS "ren": the new name takes each '?' from the old name's character at that place
// and each '*' from the rest of the old name's part; base and extension separately.
std::string ApplyRenamePart(std::string_view pattern, std::string_view old_part) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < old_part.size()) out += old_part.substr(i);
      break;
    }
    if (pattern[i] == '?') {
      if (i < old_part.size()) out += old_part[i];
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string RenameTarget(const std::string& pattern, const std::string& old_name) {
  size_t ppoint = pattern.rfind('.');
  std::string_view pbase = pattern, pext;
  if (ppoint != std::string::npos) {
    pbase = std::string_view(pattern).substr(0, ppoint);
    pext = std::string_view(pattern).substr(ppoint + 1);
  }
  size_t npoint = old_name.rfind('.');
  std::string_view nbase = old_name, next;
  if (npoint != std::string::npos && npoint != 0) {
    nbase = std::string_view(old_name).substr(0, npoint);
    next = std::string_view(old_name).substr(npoint + 1);
  }
  std::string base = ApplyRenamePart(pbase, nbase);
  std::string ext = ApplyRenamePart(pext, next);
  return WithExtension(base, ext);
}

// The directory part of a ren word ("C:\\SRC\\*.C" -> "C:\\SRC\\"), "" when it has none.
std::string DirectoryOf(const std::string& word) {
  size_t split = word.find_last_of("\\/:");
  return split == std::string::npos ? "" : word.substr(0, split + 1);
}

bool InternalRename(const std::vector<std::string>& words) {
  if (words.size() != 3) return false;
  const std::string& source = words[1];
  std::string dir = DirectoryOf(source);
  std::string target = words[2];
  // The new name may repeat the old one's directory ("ren C:\\VF\\*.BCC C:\\VF\\*.VF");
  // ren never moves a file to another one.
  if (std::string target_dir = DirectoryOf(target); !target_dir.empty()) {
    auto from = AbsolutePath(dir.empty() ? "." : dir);
    auto to = AbsolutePath(target_dir);
    if (!from || !to || !EqualsNoCase(*from, *to)) return false;
    target = target.substr(target_dir.size());
  }
  auto matches = FindFiles(source, 0);
  if (matches.empty()) return false;
  bool all = true;
  for (const auto& entry : matches) {
    std::string new_name = RenameTarget(target, entry.name);
    if (new_name.empty() || !RenameFile(dir + entry.name, dir + new_name)) all = false;
  }
  return all;
}

bool IsDriveWord(const std::string& word) {
  return word.size() == 2 && word[1] == ':' &&
         ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

// "cd\path" and "cd.." are written without a blank under DOS.
bool SplitGluedChdir(std::vector<std::string>* words) {
  const std::string& first = (*words)[0];
  for (const char* name : {"cd", "chdir"}) {
    size_t n = std::string_view(name).size();
    if (first.size() > n && EqualsNoCase(first.substr(0, n), name) &&
        (first[n] == '\\' || first[n] == '/' || first[n] == '.')) {
      std::string rest = first.substr(n);
      (*words)[0] = name;
      words->insert(words->begin() + 1, rest);
      return true;
    }
  }
  return false;
}

// The filler that runs Info-ZIP unzip (host path `unzip`) on the host archive
// `archive`: members matching `patterns` without regard to case (all when empty),
// replacing, without asking anything, detached from the terminal, with paths in the
// archive dropped unless `keep_directories`.
StageFiller UnzipFiller(const std::string& unzip, const std::string& archive,
                        const std::vector<std::string>& patterns, bool keep_directories) {
  return [=](const std::string& stage, std::string* output) {
    // -o replaces without asking, -q says only what went wrong, -C matches the
    // patterns without regard to case, -j drops the archive's paths.
    std::vector<std::string> argv{"unzip", "-o", "-q", "-C"};
    if (!keep_directories) argv.push_back("-j");
    argv.push_back(archive);
    // "*.*" takes every file under DOS, also names without a point.
    for (const auto& p : patterns) argv.push_back(p == "*.*" ? "*" : p);
    argv.push_back("-d");
    argv.push_back(stage);
    return RunDetached(unzip, argv, output, {"UNZIP", "UNZIPOPT"});
  };
}

// Extracts as the DOS unzip program would, with Info-ZIP unzip, as one step: a member
// that cannot be written whole leaves the target directory as it was.
int RunUnzipFallback(const std::vector<std::string>& words, CommandReport* report) {
  auto unzip = SearchPath("unzip");
  if (!unzip) return kRunNotFound;
  bool keep_directories = false;
  std::optional<std::string> archive, target;
  std::string archive_name;
  std::vector<std::string> patterns;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (IsSwitch(w)) {
      if (EqualsNoCase(w.substr(1), "d")) keep_directories = true;
      continue;
    }
    if (!archive) {
      archive_name = w;
      if (SplitPath(archive_name).ext.empty() && !Exists(archive_name)) archive_name += ".ZIP";
      archive = ToHostPath(archive_name);
      if (!archive) return 1;
      continue;
    }
    char last = w.back();
    if (!target && (last == '\\' || last == '/' || IsDirectory(w))) {
      target = ToHostPath(w);
      if (!target) return 1;
      continue;
    }
    patterns.push_back(w);
  }
  if (!archive) return 1;
  if (!target) target = ToHostPath(".");
  if (!target) return 1;
  UnpackResult result = UnpackInto(*target, UnzipFiller(*unzip, *archive, patterns, keep_directories));
  if (report != nullptr) {
    report->unpacked = true;
    auto resolved = ResolvePath(archive_name);
    report->archive = resolved ? resolved->dos : archive_name;
    report->unpack = result;
  }
  return result.code;
}

bool IsUnzipProgram(const std::string& word) {
  std::string base = SplitPath(word).name;
  return EqualsNoCase(base, "PKUNZIP");
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

int RunCommand(const std::string& command_line, CommandReport* report, const ChildHooks& hooks) {
  if (report != nullptr) *report = CommandReport{};
  std::vector<std::string> words = SplitCommandLine(Trim(command_line));
  if (words.empty()) return 0;
  SplitGluedChdir(&words);
  const std::string& command = words[0];

  // Internal commands print nothing: the caller shows the interpreter's words.
  if (words.size() == 1 && IsDriveWord(command)) return SelectDrive(command[0]) ? 0 : 1;
  if (EqualsNoCase(command, "cd") || EqualsNoCase(command, "chdir")) {
    if (words.size() == 1) return 0;
    if (words.size() == 2 && IsDriveWord(words[1])) return CurrentDirectory(words[1][0]) ? 0 : 1;
    return words.size() == 2 && ChangeDirectory(words[1]) ? 0 : 1;
  }
  if (EqualsNoCase(command, "ren") || EqualsNoCase(command, "rename")) return InternalRename(words) ? 0 : 1;

  auto program = LocateProgram(command);
  const bool unzip = IsUnzipProgram(command);
  if (!program) return unzip ? RunUnzipFallback(words, report) : kRunNotFound;
  std::vector<std::string> argv{command};
  for (size_t i = 1; i < words.size(); ++i) argv.push_back(TranslateArgument(words[i]));
  // The unpacking program could otherwise stop at a question hidden behind the screen.
  SpawnOptions options;
  options.null_input = unzip;
  options.hooks = &hooks;
  return Spawn(*program, argv, options);
}

std::optional<MissingProgram> MissingProgramOf(const std::string& command_line) {
  std::vector<std::string> words = SplitCommandLine(Trim(command_line));
  if (words.empty()) return std::nullopt;
  SplitGluedChdir(&words);
  const std::string& command = words[0];
  if (words.size() == 1 && IsDriveWord(command)) return std::nullopt;
  for (const char* internal : {"cd", "chdir", "ren", "rename"})
    if (EqualsNoCase(command, internal)) return std::nullopt;
  if (LocateProgram(command)) return std::nullopt;
  if (!IsUnzipProgram(command)) return MissingProgram{command, ""};
  if (SearchPath("unzip")) return std::nullopt;
  return MissingProgram{"unzip", "unzip"};
}

int RunProgram(const std::vector<std::string>& argv, const ChildHooks& hooks) {
  if (argv.empty()) return kRunNotFound;
  auto program = LocateProgram(argv[0]);
  if (!program) return kRunNotFound;
  SpawnOptions options;
  options.hooks = &hooks;
  return Spawn(*program, argv, options);
}

std::optional<std::string> FindProgram(const std::string& word) { return LocateProgram(word); }

std::string HostArgument(const std::string& word) { return TranslateArgument(word); }

int StartChild(const std::string& program, const std::vector<std::string>& argv, int output, int* code) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    *code = kRunEnvironment;
    return -1;
  }
  const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = null_fd < 0 ? -1 : fork();
  if (pid == 0) {
    dup2(null_fd, STDIN_FILENO);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    execv(program.c_str(), args.data());
    int err = errno;
    ssize_t written = write(report[1], &err, sizeof err);
    (void)written;
    _exit(127);
  }
  close(report[1]);
  if (null_fd >= 0) close(null_fd);
  int child_errno = 0;
  ssize_t got = 0;
  if (pid > 0) {
    do {
      got = read(report[0], &child_errno, sizeof child_errno);
    } while (got < 0 && errno == EINTR);
  }
  close(report[0]);
  if (pid < 0) {
    *code = kRunEnvironment;
    return -1;
  }
  if (got == static_cast<ssize_t>(sizeof child_errno)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    *code = child_errno == ENOENT || child_errno == EACCES || child_errno == ENOEXEC ? kRunNotFound : kRunEnvironment;
    return -1;
  }
  return pid;
}

int WaitForChild(int* code) {
  int status = 0;
  pid_t pid;
  while ((pid = waitpid(-1, &status, 0)) < 0 && errno == EINTR) {
  }
  if (pid < 0) return -1;
  *code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : kRunEnvironment;
  return pid;
}

int RunDetached(const std::string& program, const std::vector<std::string>& argv,
                std::string* output, const std::vector<std::string>& drop_env) {
  if (argv.empty()) return kRunNotFound;
  std::string discarded;
  SpawnOptions options;
  options.null_input = true;
  options.output = output != nullptr ? output : &discarded;
  options.drop_env = &drop_env;
  return Spawn(program, argv, options);
}

}  // namespace dos
