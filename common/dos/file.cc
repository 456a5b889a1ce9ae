#include "common/dos/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "common/dos/background_close.h"
#include "common/dos/drive_boundary.h"
#include "common/dos/host_names.h"
#include "common/dos/paths.h"
#include "common/dos/temporary_files.h"

namespace dos {

namespace {

constexpr int kCtrlZ = 0x1A;

// Test-only fault injection shared by every File: a count of writes, and one of moves
// into place, still allowed before each further one fails.
struct FaultCount {
  bool active = false;
  long left = 0;
  // False when an injected fault says this one is to fail.
  bool Allow() {
    if (!active) return true;
    if (left <= 0) return false;
    --left;
    return true;
  }
};
struct WriteFaults {
  FaultCount writes, moves;
};

WriteFaults& Faults() {
  static WriteFaults faults;
  return faults;
}

bool WriteAllowed() { return Faults().writes.Allow(); }
bool MoveAllowed() { return Faults().moves.Allow(); }

std::string ParentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

std::string BaseOf(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// rename(2) that never replaces an existing entry, of names relative to directories
// (AT_FDCWD: of host paths).
bool RenameNoReplace(int from_dir, const std::string& from, int to_dir, const std::string& to) {
  if (renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot rename without replacing: a hard link refuses an existing
  // name too; directories and link-less file systems fall back to checking first.
  struct stat st;
  if (fstatat(from_dir, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    if (linkat(from_dir, from.c_str(), to_dir, to.c_str(), 0) == 0) return unlinkat(from_dir, from.c_str(), 0) == 0;
    if (errno == EEXIST) return false;
  }
  struct stat existing;
  if (fstatat(to_dir, to.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
  return renameat(from_dir, from.c_str(), to_dir, to.c_str()) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  return RenameNoReplace(AT_FDCWD, from, AT_FDCWD, to);
}

// A name of one directory entry: no separator, not "." or "..".
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

namespace testing {
void FailWritesAfter(long writes_ok) { Faults().writes = FaultCount{true, writes_ok}; }
void FailMovesAfter(long moves_ok) { Faults().moves = FaultCount{true, moves_ok}; }
void ClearWriteFailure() { Faults() = WriteFaults{}; }
}  // namespace testing

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  fp_ = std::exchange(other.fp_, nullptr);
  buffer_ = std::move(other.buffer_);
  kind_ = other.kind_;
  mode_ = other.mode_;
  failed_ = std::exchange(other.failed_, false);
  eof_ = std::exchange(other.eof_, false);
  pending_ = std::exchange(other.pending_, -1);
  limit_ = std::exchange(other.limit_, SIZE_MAX);
  taken_ = std::exchange(other.taken_, 0);
  cut_ = std::exchange(other.cut_, false);
  dir_fd_ = std::exchange(other.dir_fd_, -1);
  target_name_ = std::move(other.target_name_);
  temp_name_ = std::move(other.temp_name_);
  temp_slot_ = std::exchange(other.temp_slot_, -1);
  link_name_ = std::move(other.link_name_);
  other.target_name_.clear();
  other.temp_name_.clear();
  other.link_name_.clear();
  return *this;
}

File::~File() { Reset(); }

void File::Reset() {
  if (fp_ != nullptr) std::fclose(fp_);
  if (!temp_name_.empty()) unlinkat(dir_fd_, temp_name_.c_str(), 0);
  // The registration names the directory's descriptor: it goes first.
  ReleaseTemporary(std::exchange(temp_slot_, -1));
  if (dir_fd_ >= 0) close(std::exchange(dir_fd_, -1));
  fp_ = nullptr;
  buffer_.reset();
  failed_ = false;
  eof_ = false;
  pending_ = -1;
  limit_ = SIZE_MAX;
  taken_ = 0;
  cut_ = false;
  target_name_.clear();
  temp_name_.clear();
  link_name_.clear();
}

File File::Open(std::string_view dos_path, OpenMode mode, FileKind kind) {
  File file;
  file.kind_ = kind;
  file.mode_ = mode;
  auto resolved = ResolvePath(dos_path);
  if (!resolved) return file;

  switch (mode) {
    case OpenMode::Read: {
      // A path that leads out of the drives resolves as missing.
      if (!resolved->exists) return file;
      const int fd = OpenForReading(AT_FDCWD, resolved->host.c_str(), false);
      if (fd < 0) return file;
      file.fp_ = fdopen(fd, "rb");
      if (file.fp_ == nullptr) close(fd);
      break;
    }
    case OpenMode::Append: {
      std::optional<std::string> place = WritablePlace(resolved->host);
      if (!place) return file;
      struct stat st;
      const bool existed = stat(place->c_str(), &st) == 0;
      if (existed && !S_ISREG(st.st_mode)) return file;
      // Without blocking, should a FIFO take the name meanwhile; the kind is checked
      // again on the descriptor. A name that is still a link here points nowhere:
      // creating the file it names could put one outside the drives.
      const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                        (*place == resolved->host ? O_NOFOLLOW : 0);
      const int fd = ::open(place->c_str(), flags, 0666);
      if (fd < 0) return file;
      if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (existed && IsReadOnly(st))) {
        close(fd);
        return file;
      }
      file.fp_ = fdopen(fd, "ab");
      if (file.fp_ == nullptr) close(fd);
      break;
    }
    case OpenMode::Write: {
      std::optional<std::string> target = WritablePlace(resolved->host);
      if (!target) return file;
      struct stat st;
      const bool exists = stat(target->c_str(), &st) == 0;
      // Only a regular file is replaced: a directory, FIFO, socket or device keeps
      // its name.
      if (exists && (!S_ISREG(st.st_mode) || IsReadOnly(st))) return file;
      // The temporary file is made, moved into place and removed relative to the
      // directory held open here, whatever its path comes to name meanwhile.
      file.dir_fd_ = ::open(ParentOf(*target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (file.dir_fd_ < 0) return file;
      file.target_name_ = BaseOf(*target);
      int fd = CreateRegisteredTemporary(file.dir_fd_, file.target_name_, &file.temp_name_, &file.temp_slot_);
      if (fd < 0) {
        file.Reset();
        return file;
      }
      if (exists) fchmod(fd, st.st_mode & 07777);
      file.fp_ = fdopen(fd, "wb");
      if (file.fp_ == nullptr) {
        close(fd);
        file.Reset();
        return file;
      }
      if (*target != resolved->host) file.link_name_ = resolved->host;
      break;
    }
  }
  return file;
}

File File::OpenHost(const std::string& host_path, FileKind kind) {
  File file;
  file.kind_ = kind;
  file.mode_ = OpenMode::Read;
  const int fd = OpenForReadingChecked(AT_FDCWD, "", host_path.c_str(), true);
  if (fd < 0) return file;
  file.fp_ = fdopen(fd, "rb");
  if (file.fp_ == nullptr) {
    close(fd);
    return file;
  }
  // A buffer given before the first read spares the stream the fstat it would make
  // to choose one; reads of a buffer's size or more go straight to the caller.
  constexpr size_t kBufferSize = 4096;
  file.buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::setvbuf(file.fp_, file.buffer_.get(), _IOFBF, kBufferSize);
  return file;
}

int File::RawGet() {
  if (Room() == 0) {
    NoteCut();
    return EOF;
  }
  const int c = std::getc(fp_);
  if (c != EOF) ++taken_;
  return c;
}

void File::NoteCut() {
  if (cut_ || Room() != 0) return;
  const int c = std::getc(fp_);
  if (c != EOF) cut_ = true;
}

int File::GetChar() {
  if (fp_ == nullptr || mode_ != OpenMode::Read || eof_) return EOF;
  int c;
  if (pending_ >= 0) {
    c = pending_;
    pending_ = -1;
  } else {
    c = RawGet();
  }
  if (c == EOF) {
    if (std::ferror(fp_)) failed_ = true;
    return EOF;
  }
  if (kind_ == FileKind::Binary) return c;
  if (c == kCtrlZ) {
    eof_ = true;
    return EOF;
  }
  if (c == '\r') {
    int next = RawGet();
    if (next == '\n') return '\n';
    if (next != EOF) pending_ = next;
  }
  return c;
}

size_t File::Read(void* buf, size_t n) {
  if (fp_ == nullptr || mode_ != OpenMode::Read) return 0;
  auto* out = static_cast<unsigned char*>(buf);
  if (kind_ == FileKind::Binary) {
    const size_t want = std::min(n, Room());
    const size_t got = std::fread(out, 1, want, fp_);
    taken_ += got;
    if (got < want && std::ferror(fp_)) failed_ = true;
    if (got == want && want < n) NoteCut();
    return got;
  }
  size_t got = 0;
  while (got < n) {
    int c = GetChar();
    if (c == EOF) break;
    out[got++] = static_cast<unsigned char>(c);
  }
  return got;
}

bool File::Gets(std::string* line, size_t buffer_size) {
  line->clear();
  if (buffer_size < 2) return false;
  while (line->size() < buffer_size - 1) {
    int c = GetChar();
    if (c == EOF) break;
    line->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line->empty();
}

bool File::Rewind() {
  if (fp_ == nullptr) return false;
  if (std::fseek(fp_, 0, SEEK_SET) != 0) return false;
  std::clearerr(fp_);
  eof_ = false;
  pending_ = -1;
  taken_ = 0;
  cut_ = false;
  return true;
}

std::string File::ReadAll() {
  std::string raw;
  if (fp_ == nullptr || mode_ != OpenMode::Read || eof_) return raw;
  if (pending_ >= 0) raw.push_back(static_cast<char>(std::exchange(pending_, -1)));
  char buf[65536];
  size_t got;
  while (Room() > 0 && (got = std::fread(buf, 1, std::min(sizeof buf, Room()), fp_)) > 0) {
    raw.append(buf, got);
    taken_ += got;
  }
  if (std::ferror(fp_)) failed_ = true;
  NoteCut();
  if (kind_ == FileKind::Binary) return raw;
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == kCtrlZ) {
      eof_ = true;
      break;
    }
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text.push_back(c);
  }
  return text;
}

bool File::Write(std::string_view data) {
  if (fp_ == nullptr || mode_ == OpenMode::Read) return false;
  if (failed_) return false;
  if (!WriteAllowed()) {
    failed_ = true;
    return false;
  }
  auto put = [this](const char* p, size_t n) {
    if (n != 0 && std::fwrite(p, 1, n, fp_) != n) failed_ = true;
  };
  if (kind_ == FileKind::Binary) {
    put(data.data(), data.size());
  } else {
    // Line ends become CR LF in a block of its own, handed over a block at a time:
    // a text of many short lines costs a few large writes, not two per line.
    constexpr size_t kBlock = 32 * 1024;
    char block[kBlock];
    size_t used = 0;
    const char* p = data.data();
    const char* const end = p + data.size();
    while (p < end && !failed_) {
      const size_t room = (kBlock - used) / 2;  // each byte may take two
      const char* stop = end - p > static_cast<ptrdiff_t>(room) ? p + room : end;
      while (p < stop) {
        const void* nl = std::memchr(p, '\n', static_cast<size_t>(stop - p));
        const char* run_end = nl != nullptr ? static_cast<const char*>(nl) : stop;
        std::memcpy(block + used, p, static_cast<size_t>(run_end - p));
        used += static_cast<size_t>(run_end - p);
        p = run_end;
        if (nl != nullptr) {
          block[used++] = '\r';
          block[used++] = '\n';
          ++p;
        }
      }
      if (used >= kBlock / 2 || p == end) {
        put(block, used);
        used = 0;
      }
    }
  }
  return !failed_;
}

bool File::Printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(n));
  }
  va_end(args);
  if (n < 0) {
    failed_ = true;
    return false;
  }
  return Write(text);
}

bool File::PutChar(char c) { return Write(std::string_view(&c, 1)); }

bool File::Flush() {
  if (fp_ == nullptr) return false;
  if (mode_ != OpenMode::Read && std::fflush(fp_) != 0) failed_ = true;
  return !failed_;
}

bool File::Close() {
  if (fp_ == nullptr) return false;
  bool ok = !failed_;
  if (mode_ != OpenMode::Read && std::fflush(fp_) != 0) ok = false;
  if (std::fclose(fp_) != 0 && mode_ != OpenMode::Read) ok = false;
  fp_ = nullptr;
  if (mode_ == OpenMode::Write) {
    // The new file replaces what a symbolic link leads to, and the link stays. When
    // the link itself has been moved away since the open (the backup of the old file
    // is made by renaming its name), the old file stays reachable through it and the
    // new one takes the name instead.
    int place_fd = dir_fd_;
    std::string place = target_name_;
    struct stat st;
    if (!link_name_.empty() && lstat(link_name_.c_str(), &st) != 0 && errno == ENOENT) {
      place_fd = AT_FDCWD;
      place = link_name_;
    }
    // The file being replaced is held open across the move, and let go of in the
    // background: giving its space back can wait for the disk.
    const int replaced = ok ? ::openat(place_fd, place.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (ok && (!MoveAllowed() || renameat(dir_fd_, temp_name_.c_str(), place_fd, place.c_str()) != 0)) ok = false;
    if (ok) {
      temp_name_.clear();
      ReleaseTemporary(std::exchange(temp_slot_, -1));
    }
    if (replaced >= 0) CloseInBackground(replaced);
  }
  Reset();
  return ok;
}

bool ReadWholeFile(std::string_view dos_path, FileKind kind, std::string* out, size_t max_bytes, bool* cut) {
  File f = File::Open(dos_path, OpenMode::Read, kind);
  if (!f) return false;
  f.LimitReads(max_bytes);
  *out = f.ReadAll();
  bool ok = !f.Failed();
  if (f.Cut()) {
    if (cut == nullptr) ok = false;
    else *cut = true;
  }
  return f.Close() && ok;
}

bool WriteWholeFile(std::string_view dos_path, FileKind kind, std::string_view data) {
  File f = File::Open(dos_path, OpenMode::Write, kind);
  if (!f) return false;
  f.Write(data);
  return f.Close();
}

bool ListHostDirectory(const std::string& host_dir, std::vector<HostEntry>* out) {
  out->clear();
  ++testing::PathLookupCounters().listings;
  DIR* d = opendir(host_dir.c_str());
  if (d == nullptr) return false;
  while (dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    bool is_dir = e->d_type == DT_DIR;
    bool is_regular = e->d_type == DT_REG;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      bool is_link = e->d_type == DT_LNK;
      if (!is_link) {
        if (fstatat(dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        is_link = S_ISLNK(st.st_mode);
      }
      if (is_link) {
        if (fstatat(dirfd(d), name, &st, 0) != 0) continue;  // a link that points nowhere
        if (!ResolvesWithinDrives(HostJoin(host_dir, name))) continue;  // or out of the drives
      }
      ++testing::PathLookupCounters().stats;
      is_dir = S_ISDIR(st.st_mode);
      is_regular = S_ISREG(st.st_mode);
    }
    out->push_back(HostEntry{name, is_dir, is_regular});
  }
  closedir(d);
  return true;
}

bool Exists(std::string_view dos_path) {
  auto resolved = ResolvePath(dos_path);
  struct stat st;
  return resolved && resolved->exists && stat(resolved->host.c_str(), &st) == 0;
}

bool IsDirectory(std::string_view dos_path) {
  auto resolved = ResolvePath(dos_path);
  struct stat st;
  return resolved && resolved->exists && stat(resolved->host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(std::string_view dos_path) {
  auto resolved = ResolvePath(dos_path);
  struct stat st;
  return resolved && resolved->exists && stat(resolved->host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         !OnVirtualFileSystem(resolved->host);
}

bool DeleteFile(std::string_view dos_path) {
  auto resolved = ResolvePath(dos_path);
  if (!resolved || !resolved->exists || !ParentWithinDrives(resolved->host)) return false;
  struct stat st;
  if (lstat(resolved->host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (S_ISREG(st.st_mode) && IsReadOnly(st)) return false;
  return unlink(resolved->host.c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
  auto source = ResolvePath(from);
  auto target = ResolvePath(to);
  if (!source || !source->exists || !target || source->drive != target->drive) return false;
  std::string destination = target->host;
  if (target->exists) {
    // Only a change of case of the file itself may land on a name that "exists".
    if (target->host != source->host) return false;
    auto spelled = AbsolutePath(to);
    if (!spelled) return false;
    std::string new_name = spelled->substr(spelled->find_last_of('\\') + 1);
    if (new_name == BaseOf(source->host)) return false;
    destination = HostJoin(ParentOf(source->host), new_name);
  }
  // A rename acts on the two directories' entries (a link is moved, not what it
  // leads to): both must lie in the drive.
  if (!ParentWithinDrives(source->host) || !ParentWithinDrives(destination)) return false;
  return RenameNoReplace(source->host, destination);
}

std::vector<bool> RenameInDirectory(std::string_view dos_dir,
                                    const std::vector<std::pair<std::string, std::string>>& renames) {
  std::vector<bool> done(renames.size(), false);
  auto dir = ResolvePath(dos_dir);
  if (!dir || !dir->exists || !ResolvesWithinDrives(dir->host)) return done;
  const int dir_fd = ::open(dir->host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return done;
  // How many entries fold to each name, from one listing kept true by the renames.
  std::unordered_map<std::string, int> folded;
  if (DIR* d = fdopendir(dup(dir_fd))) {
    while (dirent* e = readdir(d)) {
      if (IsPlainName(e->d_name)) ++folded[ToUpper(e->d_name)];
    }
    closedir(d);
  }
  for (size_t i = 0; i < renames.size(); ++i) {
    const auto& [from, to] = renames[i];
    if (!IsPlainName(from) || !IsPlainName(to)) continue;
    const std::string from_folded = ToUpper(from), to_folded = ToUpper(to);
    // A change of case alone, and a name that is taken, are left to the checks of a
    // single rename.
    if (from_folded == to_folded) {
      done[i] = RenameFile(JoinPath(dos_dir, from), JoinPath(dos_dir, to));
      continue;
    }
    if (auto taken = folded.find(to_folded); taken != folded.end() && taken->second > 0) continue;
    if (!RenameNoReplace(dir_fd, from, dir_fd, to)) continue;
    done[i] = true;
    if (auto gone = folded.find(from_folded); gone != folded.end() && gone->second > 0) --gone->second;
    ++folded[to_folded];
  }
  close(dir_fd);
  return done;
}

FileTime PackFileTime(std::time_t t) {
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return FileTime{};
  int year = tm.tm_year + 1900;
  if (year < 1980) return FileTime{static_cast<uint16_t>((1 << 5) | 1), 0};
  if (year > 2107)
    return FileTime{static_cast<uint16_t>((127 << 9) | (12 << 5) | 31),
                    static_cast<uint16_t>((23 << 11) | (59 << 5) | 29)};
  FileTime out;
  out.date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  out.time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return out;
}

std::time_t UnpackFileTime(FileTime t) {
  std::tm tm{};
  tm.tm_year = ((t.date >> 9) & 0x7F) + 80;
  tm.tm_mon = ((t.date >> 5) & 0x0F) - 1;
  tm.tm_mday = t.date & 0x1F;
  tm.tm_hour = (t.time >> 11) & 0x1F;
  tm.tm_min = (t.time >> 5) & 0x3F;
  tm.tm_sec = (t.time & 0x1F) * 2;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool GetFileTime(std::string_view dos_path, FileTime* out) {
  auto resolved = ResolvePath(dos_path);
  struct stat st;
  if (!resolved || !resolved->exists || stat(resolved->host.c_str(), &st) != 0) return false;
  *out = PackFileTime(st.st_mtime);
  return true;
}

bool SetFileTime(std::string_view dos_path, FileTime t) {
  auto resolved = ResolvePath(dos_path);
  if (!resolved || !resolved->exists || !ResolvesWithinDrives(resolved->host)) return false;
  std::time_t when = UnpackFileTime(t);
  if (when == static_cast<std::time_t>(-1)) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, resolved->host.c_str(), times, 0) == 0;
}

}  // namespace dos
