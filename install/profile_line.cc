/*
 * Builds the export lines for the shell, chooses the login file and appends the lines to it.
 * AddProfileLines reads the old file, stops if the lines are already there, writes a backup and
 * then replaces the file. Both writes go through ReplaceWhole, which renames a finished temporary
 * file over the target, so a failure before the rename leaves the previous content in place.
 */
#include "install/profile_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/dos/drive_boundary.h"
#include "common/dos/read_caps.h"
#include "common/dos/temporary_files.h"

namespace installer {
namespace {

using veldo::Outcome;

// A value in single quotes for the shell: a quote inside ends the quoting, stands
// escaped and opens it again.
std::string ShellQuoted(std::string_view value) {
  std::string out = "'";
  // For example, it's becomes 'it'\''s', which the shell reads back as the same text.
  for (char c : value) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The whole file, or nullopt with errno set (EFBIG past `cap`: the file is rewritten
// whole, so it is never cut).
std::optional<std::string> ReadAll(const std::string& path, size_t cap) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the read error is kept and put back for the caller.
      const int error = errno;
      close(fd);
      errno = error;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Checked after each block, so a file of exactly `cap` bytes is still accepted.
    if (text.size() > cap) {
      close(fd);
      errno = EFBIG;
      return std::nullopt;
    }
  }
  close(fd);
  return text;
}

// Loops because write may take only part of the data; a return of 0 counts as failure, which keeps
// the loop from running forever.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `text` to `path` whole or not at all: a temporary file beside it (made, moved
// and removed relative to the directory's descriptor), given `mode`, flushed to the
// disk and then renamed over the name.
Outcome ReplaceWhole(const std::string& path, std::string_view text, mode_t mode) {
  const std::filesystem::path target(path);
  // A bare file name has no parent path and is written in the current directory.
  const std::string dir = target.parent_path().empty() ? std::string(".") : target.parent_path().string();
  const std::string name = target.filename().string();
  const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return Outcome::Failure(Reason("cannot write in " + dir, errno));
  std::string temp;
  int slot = -1;
  const int fd = dos::CreateRegisteredTemporary(dir_fd, name, &temp, &slot);
  if (fd < 0) {
    const int why = errno;
    close(dir_fd);
    return Outcome::Failure(Reason("cannot write in " + dir, why));
  }
  // Each step runs only if the one before succeeded. The data is flushed before the rename, so
  // that the name does not come to stand for content that has not reached the disk. errno is saved
  // next, before close can change it.
  const bool written = WriteAll(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  const int error = errno;
  const bool closed = close(fd) == 0;
  Outcome result = Outcome::Ok();
  // The rename is tried only after a complete write and a successful close. It stays within one
  // directory, so it replaces the name in a single step.
  if (!written || !closed || renameat(dir_fd, temp.c_str(), dir_fd, name.c_str()) != 0) {
    const int why = !written ? error : errno;
    unlinkat(dir_fd, temp.c_str(), 0);
    result = Outcome::Failure(Reason("cannot write " + path, why));
  }
  // The slot is released only once the temporary name is gone, by rename or by removal.
  dos::ReleaseTemporary(slot);
  close(dir_fd);
  return result;
}

// Whether `text` holds `line` as one whole line.
bool HasLine(std::string_view text, std::string_view line) {
  // Finds the text anywhere, then demands line boundaries on both sides: "# export A=1" does not
  // count as holding "export A=1". A carriage return also ends a line, so files with CR LF endings
  // match.
  for (size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == '\n';
    const size_t end = at + line.size();
    const bool ends = end == text.size() || text[end] == '\n' || text[end] == '\r';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

std::string ProfileLines(std::string_view product_dir, const std::optional<std::string>& drive_map) {
  std::string lines = "export VELDOFILES=" + ShellQuoted(product_dir) + "\n";
  // An unset drive map adds no line; one that is set but empty still gives an export of ''.
  if (drive_map) lines += "export VELDO_DRIVES=" + ShellQuoted(*drive_map) + "\n";
  return lines;
}

std::string ProfileFileIn(const std::string& home) {
  const std::string base = home.empty() || home.back() != '/' ? home + "/" : home;
  struct stat st {};
  // An existing .bash_profile is preferred because a bash login shell reads it instead of
  // .profile. Otherwise .profile is named, whether or not it exists.
  if (stat((base + ".bash_profile").c_str(), &st) == 0) return base + ".bash_profile";
  return base + ".profile";
}

std::string ProfileFileShown(const std::string& profile) {
  return "~/" + std::filesystem::path(profile).filename().string();
}

std::string ProfileBackupOf(const std::string& profile) { return profile + ".vfe-old"; }

// Nothing is written until the link, the file type, the size and the present content have been
// checked.
veldo::Result<ProfileChange> AddProfileLines(const std::string& profile, std::string_view lines) {
  // The file a link names is the one to change; the link stays.
  std::string path = profile;
  std::error_code ec;
  if (std::filesystem::is_symlink(profile, ec)) {
    // canonical needs an existing target, so a dangling link ends here with a failure.
    const std::filesystem::path resolved = std::filesystem::canonical(profile, ec);
    if (ec) return Outcome::Failure("cannot follow the link " + profile + ": " + ec.message());
    path = resolved.string();
  }
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  // Only a file that does not exist may be created; another stat error, such as a denied
  // directory, ends the change.
  if (!exists && errno != ENOENT) return Outcome::Failure(Reason("cannot read " + path, errno));
  // The kernel's own files (a link into /proc) are no login file either.
  if (exists && (!S_ISREG(st.st_mode) || dos::OnVirtualFileSystem(path)))
    return Outcome::Failure(path + " is not a regular file");
  std::string old;
  if (exists) {
    std::optional<std::string> text = ReadAll(path, dos::read_cap::kLoginFile);
    if (!text) return Outcome::Failure(Reason("cannot read " + path, errno));
    old = std::move(*text);
  }

  std::vector<std::string_view> wanted;
  for (std::string_view rest = lines; !rest.empty();) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Empty lines are dropped, so that they take no part in the test for lines already present.
    if (!line.empty()) wanted.push_back(line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  bool all_there = true;
  for (std::string_view line : wanted) all_there = all_there && HasLine(old, line);
  // If even one line is missing, the whole block is appended. An older export with another value
  // stays above it, and the shell, reading downwards, ends with the new value.
  if (all_there) return ProfileChange::kAlreadyThere;

  // An existing file keeps its permission bits. A new one gets 0644 less the umask: 077 gives
  // 0600. The mask can be read only by setting it, so it is put back at once.
  const mode_t mode = exists ? (st.st_mode & 07777) : static_cast<mode_t>(0644 & ~[] {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
  }());
  // The backup comes first, and if it fails the login file is left untouched. It replaces a backup
  // from an earlier run.
  if (exists) {
    if (Outcome backup = ReplaceWhole(ProfileBackupOf(path), old, mode); !backup) return backup;
  }
  std::string text = old;
  // Without this line feed, the comment line would be joined to an unfinished last line of the old
  // file.
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "# The shared files of VFE (added by vfe-install)\n";
  text += lines;
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (Outcome written = ReplaceWhole(path, text, mode); !written) return written;
  return ProfileChange::kAdded;
}

}  // namespace installer
