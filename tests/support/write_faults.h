// The fault matrix every file writer is put through: each of its writes failing in
// turn (the DOS layer's injected failure), a directory standing where its file goes,
// its directory read-only, and the disk full (a small memory file system, in a child
// process with a mount namespace of its own). In every case the writer must say it
// failed, and every file that was there before must still be there, byte for byte;
// only a writer of several files may leave some of them new, and then whole.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/outcome.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo::faults {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // drive-relative path -> bytes

// Every file below `root`, by path relative to it.
inline Tree Snapshot(const std::string& root) {
  Tree tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    const std::string rel = fs::relative(it->path(), root).string();
    if (it->is_directory()) {
      tree[rel + "/"] = "";
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    tree[rel] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return tree;
}

inline void PutHost(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// One writer: the files it makes (relative to the drive root, as the host spells
// them), how to lay out its inputs in a fresh drive, and the call.
struct Writer {
  std::string name;
  std::string cwd = "";                  // drive-relative directory made current ("" = root)
  std::vector<std::string> outputs;      // the files it writes
  std::function<void(const std::string& root)> inputs = [](const std::string&) {};
  std::function<bool(std::string* message)> write;
  std::string message;                   // the message a failure gives ("" = none given)
  bool several_files = false;            // may complete some files before one fails
};

// A writer that answers with an Outcome, as `write` takes it: its message into
// *message, true when it succeeded.
inline bool FromOutcome(const Outcome& outcome, std::string* message) {
  *message = outcome.message();
  return outcome.ok();
}

// A drive C: in a fresh directory under `base` (the temporary directory when empty)
// with the writer's inputs and its current directory, gone at the end with any
// injected write failure.
class ScratchDrive : public testing::TestDrive {
 public:
  explicit ScratchDrive(const Writer& w, const std::string& base = "") : TestDrive({.cwd = w.cwd, .base = base}) {
    w.inputs(root());
  }
  ~ScratchDrive() { dos::testing::ClearWriteFailure(); }
};

// Previous contents that no writer would produce, so a replaced file shows.
inline std::string OldBytes(const std::string& output) {
  return "previous " + output + "\r\nkept byte for byte\r\n\x1a trailing";
}

inline void PutOldFiles(const ScratchDrive& d, const Writer& w) {
  for (const std::string& out : w.outputs) PutHost(d.Host(out), OldBytes(out));
}

// The files a successful run writes, from a drive of its own that has the old files.
inline Tree NewFiles(const Writer& w) {
  ScratchDrive d(w);
  PutOldFiles(d, w);
  std::string message;
  EXPECT_TRUE(w.write(&message)) << w.name << ": " << message;
  Tree all = Snapshot(d.root()), out;
  for (const std::string& o : w.outputs) out[o] = all[o];
  return out;
}

// After a failed run: the writer said so, and the tree is the one before, except that
// a writer of several files may have finished some of them (then the old one is kept
// under the backup name, if any, which is the only new entry allowed).
inline std::string CheckFailure(const Writer& w, bool ok, const std::string& message, const Tree& before,
                                const Tree& after, const Tree& fresh) {
  if (ok) return "reported success";
  if (!w.message.empty() && message != w.message) return "message \"" + message + "\"";
  std::set<std::string> completed, backups;
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    const bool finished = w.several_files && fresh.count(path) &&
                          (it == after.end() || fresh.at(path) == it->second);
    if (it != after.end() && it->second == bytes) continue;
    if (!finished) return (it == after.end() ? "lost " : "changed ") + path;
    completed.insert(path);
    if (!bytes.empty()) backups.insert(bytes);
  }
  for (const auto& [path, bytes] : after) {
    if (before.count(path)) continue;
    // The only new entries: earlier versions of finished files under their backup names.
    if (w.several_files && backups.count(bytes)) continue;
    return "left " + path;
  }
  for (const std::string& path : completed)
    if (after.count(path) == 0) return "lost " + path;
  if (w.several_files && completed.size() == w.outputs.size()) return "every file replaced";
  return "";
}

// One kind of injected failure set to strike after `n` more successes, in turn from
// the first to the last one of a complete run: each failed run must say so and keep
// the previous files (CheckFailure); the first run that succeeds writes what a
// successful run writes.
inline void EachFailingInTurn(const Writer& w, const char* what, void (*fail_after)(long), long most) {
  SCOPED_TRACE(w.name + ", " + what + " failing");
  const Tree fresh = NewFiles(w);
  for (long n = 0;; ++n) {
    ASSERT_LT(n, most) << "the writer never finished";
    ScratchDrive d(w);
    PutOldFiles(d, w);
    const Tree before = Snapshot(d.root());
    std::string message;
    fail_after(n);
    const bool ok = w.write(&message);
    dos::testing::ClearWriteFailure();
    if (ok) {
      EXPECT_GT(n, 0) << "succeeded with every " << what << " failing";
      for (const std::string& o : w.outputs) EXPECT_EQ(Snapshot(d.root())[o], fresh.at(o)) << o;
      return;
    }
    EXPECT_EQ(CheckFailure(w, ok, message, before, Snapshot(d.root()), fresh), "") << what << " " << n << " failing";
  }
}

// Each write failing in turn.
inline void EveryWriteFailing(const Writer& w) { EachFailingInTurn(w, "write", dos::testing::FailWritesAfter, 5000); }

// Each move of a complete new file into place failing in turn (after the backup, if
// any, was made): the old files must still be found under their names.
inline void EveryMoveFailing(const Writer& w) { EachFailingInTurn(w, "move", dos::testing::FailMovesAfter, 100); }

// A directory where the (first) file goes: refused, the directory and its content kept.
inline void DirectoryInTheWay(const Writer& w) {
  SCOPED_TRACE(w.name);
  ScratchDrive d(w);
  PutOldFiles(d, w);
  const std::string first = d.Host(w.outputs.front());
  fs::remove(first);
  PutHost(first + "/INSIDE.TXT", "in the directory\r\n");
  const Tree before = Snapshot(d.root());
  std::string message;
  const bool ok = w.write(&message);
  EXPECT_EQ(CheckFailure(w, ok, message, before, Snapshot(d.root()), NewFiles(w)), "");
  EXPECT_TRUE(fs::is_directory(first));
}

// The directory of the files read-only. Permission bits do not stop the superuser, so
// this is skipped under root (the injected failure stands in for it there).
inline void ReadOnlyDirectory(const Writer& w) {
  SCOPED_TRACE(w.name);
  if (geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop writes";
  ScratchDrive d(w);
  PutOldFiles(d, w);
  const Tree before = Snapshot(d.root());
  std::set<std::string> dirs;
  for (const std::string& o : w.outputs) dirs.insert(fs::path(d.Host(o)).parent_path().string());
  for (const std::string& dir : dirs) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  std::string message;
  const bool ok = w.write(&message);
  for (const std::string& dir : dirs) fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(CheckFailure(w, ok, message, before, Snapshot(d.root()), NewFiles(w)), "");
}

// The disk full: in a child process with its own mount namespace, a 256 KiB memory
// file system holds the drive and is filled up before the writer runs, all but
// `room` bytes (so a large file fails part of the way through). Skipped where the
// machine allows no such mount.
inline void DiskFull(const Writer& w, size_t room = 0) {
  SCOPED_TRACE(w.name);
  const Tree fresh = NewFiles(w);
  const testing::TempTree mount_dir;  // the memory file system goes on it in the child only
  const std::string& mount_point = mount_dir.root();
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    auto report = [&](const std::string& text, int code) {
      if (write(pipe_fds[1], text.data(), text.size()) < 0) code = 3;
      _exit(code);
    };
    if (unshare(CLONE_NEWNS) != 0) {
      // Not privileged: a user namespace of its own, the user mapped to its root.
      const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) report("no mount namespace", 77);
      auto put = [](const char* file, const std::string& text) {
        std::ofstream(file) << text;
      };
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", "0 " + uid + " 1");
      put("/proc/self/gid_map", "0 " + gid + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=256k") != 0)
      report("no memory file system", 77);
    std::string fault;
    {
      ScratchDrive d(w, mount_point);
      PutOldFiles(d, w);
      const Tree before = Snapshot(d.root());
      {
        std::ofstream fill(mount_point + "/FILLER", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
      }
      {
        // The last partial page too.
        std::ofstream fill(mount_point + "/FILLER2", std::ios::binary);
        while (fill.put('f') && fill.flush()) {
        }
      }
      if (room > 0) {
        std::error_code ec;
        fs::remove(mount_point + "/FILLER2", ec);
        const auto size = fs::file_size(mount_point + "/FILLER", ec);
        fs::resize_file(mount_point + "/FILLER", size > room ? size - room : 0, ec);
      }
      std::string message;
      const bool ok = w.write(&message);
      Tree after = Snapshot(d.root());
      fault = CheckFailure(w, ok, message, before, after, fresh);
    }
    report(fault, fault.empty() ? 0 : 1);
  }
  close(pipe_fds[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died";
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
}

// The whole matrix.
inline void AllFaults(const Writer& w) {
  EveryWriteFailing(w);
  DirectoryInTheWay(w);
  DiskFull(w);
}

}  // namespace veldo::faults
