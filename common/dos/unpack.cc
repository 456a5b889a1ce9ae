#include "common/dos/unpack.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "common/dos/host_names.h"
#include "common/dos/paths.h"

namespace dos {

namespace {

struct UnpackFaults {
  long fail_at = -1;
  bool persistent = false;
  bool exchange = true;
  long moves = 0;
};

UnpackFaults& Faults() {
  static UnpackFaults faults;
  return faults;
}

// Every rename of the commit and of its undoing goes through here.
int Rename(const std::string& from, const std::string& to, unsigned flags) {
  UnpackFaults& f = Faults();
  long n = f.moves++;
  if (f.fail_at >= 0 && (f.persistent ? n >= f.fail_at : n == f.fail_at)) {
    errno = ENOSPC;
    return -1;
  }
  if (flags == 0) return rename(from.c_str(), to.c_str());
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

// A new entry: never replaces one that appeared meanwhile. File systems without the
// flag get a plain rename (the caller has just found the name free).
int MoveToFreeName(const std::string& from, const std::string& to) {
  if (Rename(from, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  return Rename(from, to, 0);
}

bool DiskFullError(int error) { return error == ENOSPC || error == EDQUOT; }

// Holds the signals that end the program while an unpack runs, so that its staging
// directory is gone before one of them takes effect.
class EndSignalsHeld {
 public:
  EndSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~EndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

bool LstatOf(const std::string& path, struct stat* st) { return lstat(path.c_str(), st) == 0; }

// The entry names of a host directory, sorted, without "." and "..".
bool ListNames(const std::string& dir, std::vector<std::string>* names) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    names->emplace_back(name);
  }
  closedir(d);
  std::sort(names->begin(), names->end());
  return true;
}

// The entry of `dir` named `name` without regard to case (the exact spelling first);
// `skip` is never taken (the staging directory itself).
std::optional<std::string> EntryNoCase(const std::string& dir, const std::string& name,
                                       const std::string& skip) {
  struct stat st;
  if (name != skip && LstatOf(HostJoin(dir, name), &st)) return name;
  std::vector<std::string> names;
  if (!ListNames(dir, &names)) return std::nullopt;
  for (const auto& n : names) {
    if (n != skip && EqualsNoCase(n, name)) return n;
  }
  return std::nullopt;
}

// Makes `dir` and any missing parents; `made` gets the directories created, outermost
// first.
bool MakeDirectories(const std::string& dir, std::vector<std::string>* made, int* error) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    *error = ENOTDIR;
    return false;
  }
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (!MakeDirectories(dir.substr(0, slash), made, error)) return false;
  }
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    *error = errno;
    return false;
  }
  made->push_back(dir);
  return true;
}

void RemoveMadeDirectories(const std::vector<std::string>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
}

// One step of the commit and how it is taken back.
enum class StepKind {
  kCreated,    // the member took a free name
  kExchanged,  // the member and the previous entry changed places
  kSetAside,   // the previous entry went to `aside`, the member took its name
};
struct Step {
  StepKind kind;
  std::string staged;  // the member's place in the staging directory
  std::string target;  // its place in the target
  std::string aside;   // kSetAside: where the previous entry waits
};

class Commit {
 public:
  explicit Commit(std::string stage_root) : stage_root_(std::move(stage_root)) {
    size_t slash = stage_root_.find_last_of('/');
    stage_name_ = stage_root_.substr(slash + 1);
  }

  // Moves everything of `stage` into `target`; false (with `error`) at the first move
  // that fails, after which Undo() takes the done ones back.
  bool Run(const std::string& stage, const std::string& target) {
    std::vector<std::string> names;
    if (!ListNames(stage, &names)) return Fail(errno);
    for (const auto& name : names) {
      const std::string staged = HostJoin(stage, name);
      struct stat new_st;
      if (!LstatOf(staged, &new_st)) return Fail(errno);
      auto existing = EntryNoCase(target, name, stage == stage_root_ ? stage_name_ : "");
      if (!existing) {
        const std::string to = HostJoin(target, name);
        if (MoveToFreeName(staged, to) != 0) return Fail(errno);
        steps_.push_back({StepKind::kCreated, staged, to, {}});
        continue;
      }
      const std::string to = HostJoin(target, *existing);
      struct stat old_st;
      if (!LstatOf(to, &old_st)) return Fail(errno);
      const bool new_dir = S_ISDIR(new_st.st_mode), old_dir = S_ISDIR(old_st.st_mode);
      if (new_dir && old_dir) {
        if (!Run(staged, to)) return false;
        continue;
      }
      if (new_dir) return Fail(ENOTDIR);  // a file of that name is in the way
      if (old_dir) return Fail(EISDIR);   // a directory of that name is in the way
      if (!Replace(staged, to)) return false;
    }
    return true;
  }

  // Takes the done steps back, latest first; false when any could not be.
  bool Undo() {
    bool all = true;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      switch (it->kind) {
        case StepKind::kCreated:
          if (Rename(it->target, it->staged, RENAME_NOREPLACE) != 0 && Rename(it->target, it->staged, 0) != 0) {
            // Only the new member is there: it may simply go.
            std::error_code ec;
            std::filesystem::remove_all(it->target, ec);
            if (ec) all = false;
          }
          break;
        case StepKind::kExchanged:
          if (Rename(it->staged, it->target, RENAME_EXCHANGE) != 0) all = false;
          break;
        case StepKind::kSetAside:
          if (Rename(it->target, it->staged, 0) != 0 || Rename(it->aside, it->target, 0) != 0) all = false;
          break;
      }
    }
    steps_.clear();
    return all;
  }

  int error() const { return error_; }
  // A previous entry that was set aside could not be put back: it is still in the
  // staging directory.
  bool kept() const { return kept_; }

 private:
  bool Fail(int error) {
    error_ = error;
    return false;
  }

  bool Replace(const std::string& staged, const std::string& to) {
    if (Faults().exchange) {
      if (Rename(staged, to, RENAME_EXCHANGE) == 0) {
        steps_.push_back({StepKind::kExchanged, staged, to, {}});
        return true;
      }
      if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Fail(errno);
    }
    // Without an exchange: the previous entry is set aside in the staging directory
    // first, so that it can come back when a later move fails.
    const std::string aside = HostJoin(stage_root_, ".previous." + std::to_string(++asides_));
    if (Rename(to, aside, 0) != 0) return Fail(errno);
    if (MoveToFreeName(staged, to) != 0) {
      int error = errno;
      if (Rename(aside, to, 0) != 0) kept_ = true;
      return Fail(error);
    }
    steps_.push_back({StepKind::kSetAside, staged, to, aside});
    return true;
  }

  std::string stage_root_, stage_name_;
  std::vector<Step> steps_;
  int error_ = 0;
  long asides_ = 0;
  bool kept_ = false;  // a previous entry could not be put back
};

void Finish(UnpackResult* r, UnpackFailure failure, int error) {
  r->failure = failure;
  r->error = error;
  r->disk_full = r->disk_full || DiskFullError(error);
  r->code = r->disk_full ? kUnpackDiskFull : 1;
}

}  // namespace

UnpackResult UnpackInto(const std::string& target_dir, const StageFiller& fill) {
  EndSignalsHeld held;
  std::string target = target_dir;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  Faults().moves = 0;
  UnpackResult result;
  std::vector<std::string> made;
  int error = 0;
  if (!MakeDirectories(target, &made, &error)) {
    RemoveMadeDirectories(made);
    Finish(&result, UnpackFailure::kStaging, error);
    return result;
  }
  std::string stage = HostJoin(target, ".unpack." + std::to_string(getpid()) + ".XXXXXX");
  if (mkdtemp(stage.data()) == nullptr) {
    error = errno;
    RemoveMadeDirectories(made);
    Finish(&result, UnpackFailure::kStaging, error);
    return result;
  }

  const int code = fill(stage, &result.output);
  bool keep_stage = false;
  if (code != 0) {
    result.code = code;
    if (code == kUnpackNothingMatched) {
      result.failure = UnpackFailure::kNothingMatched;
    } else {
      result.failure = UnpackFailure::kProgram;
      std::string said = ToLower(result.output);
      result.disk_full = code == kUnpackDiskFull || said.find("disk full") != std::string::npos;
    }
  } else {
    Commit commit(stage);
    if (!commit.Run(stage, target)) {
      keep_stage = !commit.Undo() || commit.kept();
      Finish(&result, UnpackFailure::kMove, commit.error());
    }
  }

  if (keep_stage) {
    result.kept_stage = stage;
  } else {
    std::error_code ec;
    std::filesystem::remove_all(stage, ec);
  }
  if (result.failure != UnpackFailure::kNone && !keep_stage) RemoveMadeDirectories(made);
  return result;
}

namespace testing {
void FailUnpackMove(long nth, bool persistent) {
  Faults().fail_at = nth;
  Faults().persistent = persistent;
}
void SetUnpackExchange(bool enabled) { Faults().exchange = enabled; }
long UnpackMovesMade() { return Faults().moves; }
void ClearUnpackFaults() {
  UnpackFaults& f = Faults();
  f.fail_at = -1;
  f.persistent = false;
  f.exchange = true;
}
}  // namespace testing

}  // namespace dos
