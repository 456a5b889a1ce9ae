// Unpacking an archive into a directory as one step: the members are unpacked into a
// hidden staging directory inside the target (so on the same file system) and moved
// into place only when every one of them was written whole. A failed unpack leaves the
// target as it was: a member cut short by a full disk is never seen, and files that an
// earlier unpack put there keep their previous content. The staging directory is
// always removed (unless taking back a half-done set of moves failed: then it stays,
// holding the previous files, and the result names it).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dos {

// The unpacking program's exit codes that the callers tell apart.
constexpr int kUnpackNothingMatched = 11;  // no member matched the patterns
constexpr int kUnpackDiskFull = 50;        // the disk was full while writing

enum class UnpackFailure {
  kNone,
  kNothingMatched,  // the program found no member to unpack; nothing changed
  kProgram,         // the unpacking program failed (its exit code is `code`)
  kStaging,         // the target or the staging directory could not be made (`error`)
  kMove,            // the members could not be moved into place (`error`)
};

struct UnpackResult {
  // 0 when every member is in place; else the program's exit code, or for a failure
  // of the staging or of the moves kUnpackDiskFull when the disk was full and 1 for
  // anything else.
  int code = 0;
  UnpackFailure failure = UnpackFailure::kNone;
  int error = 0;           // errno of a staging or move failure
  bool disk_full = false;  // the cause was a full disk (or a full quota)
  std::string output;      // what the unpacking program wrote on its output and error
  // The host path of a staging directory that had to stay because the previous files
  // could not all be put back; empty normally.
  std::string kept_stage;
};

// Fills the empty staging directory `stage` with the archive's members. Returns the
// program's exit code (0: everything unpacked, kUnpackNothingMatched: nothing to do,
// anything else: failed) and appends what the program said to `output`.
using StageFiller = std::function<int(const std::string& stage, std::string* output)>;

// Unpacks through `fill` into the host directory `target` (made, with any missing
// parents, when it does not exist; removed again when the unpack fails). A member
// replaces the entry of the same name without regard to case, keeping that entry's
// spelling; a directory of the archive is merged into an existing directory of that
// name (a symbolic link is not entered: it is an entry like a file). SIGTERM, SIGHUP,
// SIGINT and SIGQUIT wait until the unpack has finished and its staging directory is
// gone.
UnpackResult UnpackInto(const std::string& target, const StageFiller& fill);

namespace testing {
// Fault injection for tests, over the renames that move members into place and take
// them back (counted from 0 for each UnpackInto): only rename number `nth` fails, or
// with `persistent` every one from `nth` on. It fails with ENOSPC.
void FailUnpackMove(long nth, bool persistent = false);
// false: moves as on a file system that cannot exchange two entries (the previous
// file is first moved aside, then the new one into its place).
void SetUnpackExchange(bool enabled);
// How many renames the last UnpackInto made (including failed ones).
long UnpackMovesMade();
void ClearUnpackFaults();
}  // namespace testing

}  // namespace dos
