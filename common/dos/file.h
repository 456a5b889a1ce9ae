// Files opened by DOS path, in text mode (CR LF on disk, Ctrl-Z ends a read) or binary.
// Writing (not appending) goes to a temporary file beside the target that Close()
// moves into place, so a failed write never leaves a truncated file behind, and one
// ended by a signal leaves no temporary file either (temporary_files.h).
// Only regular files are read or written: a FIFO, socket or device under the name is
// a file that cannot be opened, and opening one never waits. Nothing outside the
// mapped drives is read or changed, also not through a symbolic link (drive_boundary.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

enum class OpenMode { Read, Write, Append };
enum class FileKind { Text, Binary };

class File {
 public:
  File() = default;
  File(File&&) noexcept;
  File& operator=(File&&) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();  // closes; an uncommitted write is discarded (the old file stays)

  // Opens by DOS path. Write fails like DOS would on a read-only file or a directory,
  // and also when the name is a FIFO, socket or device, or when the file (or the
  // directory it would be made in) lies outside every mapped drive. A write through a
  // symbolic link replaces the file the link leads to, and the link stays.
  static File Open(std::string_view dos_path, OpenMode mode, FileKind kind);
  // Opens for reading a file whose host path the DOS layer has already found (a
  // ResolvePath result, or a directory's host path joined to a name its listing gave),
  // without finding each component again. The caller has also made Open's other test:
  // a directory opens here, and its first read fails and sets Failed(). A missing
  // file, a FIFO, socket or device, and a symbolic link that leads out of the drives
  // do not open. The stream gets a buffer of its own, so opening and reading a small
  // file costs open, fstat, read and close, nothing more.
  static File OpenHost(const std::string& host_path, FileKind kind);

  bool IsOpen() const { return fp_ != nullptr; }
  explicit operator bool() const { return IsOpen(); }

  // Ends every read at `max_bytes` bytes of the file as it lies on disk, as if the file
  // ended there: what a reader takes in is bounded by what its format can hold
  // (read_caps.h), whatever the file holds. Cut() then says that there was more.
  void LimitReads(size_t max_bytes) { limit_ = max_bytes; }
  bool Cut() const { return cut_; }

  // Binary or text read of up to n bytes (text: CR LF -> '\n', stops at Ctrl-Z).
  size_t Read(void* buf, size_t n);
  // fgets semantics: reads until '\n' (kept) or buffer_size-1 bytes; false at end.
  bool Gets(std::string* line, size_t buffer_size);
  int GetChar();  // EOF (-1) at end
  bool Rewind();
  // Whole remaining content (text translation applied in text mode).
  std::string ReadAll();

  // Returns false on a write error; the error sticks and Close() reports it too.
  bool Write(std::string_view data);
  bool Printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  bool PutChar(char c);
  bool Flush();
  bool Failed() const { return failed_; }

  // Closes; for a write, moves the new file into place. False when anything failed
  // (then the previous file, if any, is untouched).
  bool Close();

 private:
  std::FILE* fp_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer when OpenHost gave it one
  FileKind kind_ = FileKind::Binary;
  OpenMode mode_ = OpenMode::Read;
  bool failed_ = false;
  bool eof_ = false;       // text mode hit Ctrl-Z
  int pending_ = -1;       // one byte of look-ahead in text reads
  size_t limit_ = SIZE_MAX;  // reads end after this many bytes from the file
  size_t taken_ = 0;         // bytes read from the file so far
  bool cut_ = false;         // the file held more than limit_
  int RawGet();
  size_t Room() const { return limit_ - taken_; }
  // After a read that stopped at the limit: whether the file goes on.
  void NoteCut();
  int dir_fd_ = -1;          // the directory written in, held open (O_PATH)
  std::string target_name_;  // the name in it the temporary file is moved to
  std::string temp_name_;    // the temporary file's name in it
  int temp_slot_ = -1;       // its registration for removal on a signal
  std::string link_name_;  // the name written through, when it is a symbolic link
  void Reset();
};

// Whole-file helpers. The read takes at most `max_bytes` of the file (read_caps.h
// says how much each reader takes): a file that holds more fails the read, or, with
// `cut` given, gives its first `max_bytes` and sets *cut.
bool ReadWholeFile(std::string_view dos_path, FileKind kind, std::string* out, size_t max_bytes = SIZE_MAX,
                   bool* cut = nullptr);
bool WriteWholeFile(std::string_view dos_path, FileKind kind, std::string_view data);

// The entries of a host directory (one the DOS layer has resolved), unsorted, without
// "." and "..": each name as on disk, whether it is a directory and whether a regular
// file (a symbolic link counts as what it points to; one that points nowhere, or out
// of every mapped drive, is left out, as a directory search leaves it out). The kind
// comes from the listing itself where the file system gives it, so most entries cost
// no stat. False when the directory cannot be read.
struct HostEntry {
  std::string name;
  bool is_dir = false;
  bool is_regular = false;  // what File::Open reads: not a FIFO, socket or device
};
bool ListHostDirectory(const std::string& host_dir, std::vector<HostEntry>* out);

bool Exists(std::string_view dos_path);          // a file or directory of that name
bool IsDirectory(std::string_view dos_path);
// A regular file (through links): what File::Open reads; not a directory, FIFO, socket
// or device, nor a file of the kernel's virtual file systems.
bool IsRegularFile(std::string_view dos_path);
// Deletes, and renames, entries in directories that lie in a mapped drive only.
bool DeleteFile(std::string_view dos_path);
// Never replaces an existing target, also not one that differs only in case.
bool RenameFile(std::string_view from, std::string_view to);
// Renames entries of the directory `dos_dir`, each to a new name in it, as RenameFile
// renames one (never onto an existing entry, also not one whose name differs only in
// case), with the directory listed once for all of them: the cost grows with the
// number of renames, not with its square. The names are plain names, as the
// directory's listing spells them. Says of each rename whether it was made.
std::vector<bool> RenameInDirectory(std::string_view dos_dir,
                                    const std::vector<std::pair<std::string, std::string>>& renames);

// DOS packed date and time (date: (year-1980)<<9 | month<<5 | day; time:
// hour<<11 | minute<<5 | seconds/2), through the host's modification time.
struct FileTime {
  uint16_t date = 0, time = 0;
};
bool GetFileTime(std::string_view dos_path, FileTime* out);
// Sets the time of a file that lies in a mapped drive (a link's target too).
bool SetFileTime(std::string_view dos_path, FileTime t);
// The packed form of a host time in local time (clamped to 1980..2107), and back.
FileTime PackFileTime(std::time_t t);
std::time_t UnpackFileTime(FileTime t);

namespace testing {
// Fault injection for tests: after `writes_ok` more successful File::Write calls
// (counting every write of every file), every further write fails until cleared.
void FailWritesAfter(long writes_ok);
// The same for the moves into place that Close makes of written files: after
// `moves_ok` more, every move fails (the new file is discarded) until cleared.
void FailMovesAfter(long moves_ok);
// Clears every injected failure.
void ClearWriteFailure();
}  // namespace testing

}  // namespace dos
