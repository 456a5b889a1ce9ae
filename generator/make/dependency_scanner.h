// The header dependency scan: for each compiled source, the headers it includes,
// directly or through other headers, appended to its dependency line in the make
// file; headers that cannot be found go to MISSING.VF.
//
// Lookups: a quoted or INCLUDE line of a file outside the current directory looks
// first beside that file (a header found there is written by its path, dots
// resolved, without angle brackets, and its own lines look beside it in turn); then
// every line looks for its name relative to the current directory, then as each
// include directory + "\" + name in upper case (include_dir split at ";"; an empty
// one looks at the root of the current drive). Found headers are followed
// breadth-first; each header appears once per dependency line (what is written
// compared without regard to case).
//
// Two implementations give the same bytes (dependency lines, MISSING.VF, notices): the
// plain one reads every file each time a source reaches it; the memoised one (the
// default) reads each file at most once per run and replays what it found, in the
// same order, for every later source. Once a line is full it follows only the headers
// that still record something, so its progress reports may be fewer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/file.h"

namespace veldo {

class DirectoryIndex;

enum class IncludeKind : uint8_t {
  Angle,      // "#include <name>": written " <name>"
  Quoted,     // "#include "name"": written " name"
  Assembler,  // "INCLUDE name", or "%include" with "name", 'name' or <name>: written " <name>"
};

struct HeaderEntry {
  std::string name;  // as written in the include line, not where it was found
  IncludeKind kind = IncludeKind::Quoted;

  bool operator==(const HeaderEntry&) const = default;
};
// The headers found for one source, in the order they were found.
using HeaderList = std::vector<HeaderEntry>;

// Files are read in pieces of at most this many bytes (a longer line is several
// pieces, each examined as a line of its own).
constexpr size_t kIncludePieceLength = 253;
// Header items are written while the running length of the line stays below this.
constexpr size_t kDependencyLineLimit = 750;

constexpr const char* kCantOpenFilePrefix = "Can't open file: ";
constexpr const char* kTooManyHeadersMessage = "Too many headers to fit on a line.";

// Recognises one piece as read (line end kept) as an include line. Text after a NUL
// byte is not looked at. nullopt for any other line, for an angle include without
// its ">", a quoted include with a single double quote, a "%include" whose name lacks
// its closing mark, and an empty name.
std::optional<HeaderEntry> ParseIncludeLine(std::string_view piece);

// Where the scan reports its progress and its status-line notices. The default
// methods ignore everything.
class ScanObserver {
 public:
  virtual ~ScanObserver() = default;
  // A file is being read for include lines (the window's fourth row).
  virtual void ScanningFile(std::string_view path) { (void)path; }
  // A header name, and then the include-directory path when the name was not found
  // in the current directory, is being looked up (the window's fifth row).
  virtual void LookingUp(std::string_view name) { (void)name; }
  // A status-line notice: a file that cannot be opened, a line that is full. No key
  // is awaited for these.
  virtual void Notice(std::string_view text) { (void)text; }
  // False for an observer that only shows the latest rows: it is then told the file
  // and the lookup of the moment every few hundred files and at the end of each
  // source, instead of every one. Notices always come one by one.
  virtual bool WantsEveryReport() const { return true; }
};

struct ScanSettings {
  std::string include_dir;     // the template's *INCLUDE directories, ";" between ("" = drive root)
  int max_include_lines = 150;  // pieces examined per file; 0 or less examines none
};

enum class ScanMethod { Memoised, Plain };

// The directories of the template's *INCLUDE value, split at ";": blanks around each
// trimmed, empty ones passed over. None at all: the one empty directory, whose lookups
// go to the root of the current drive.
std::vector<std::string> IncludeDirectories(std::string_view include_dir);
// An include directory + "\" + name, in upper case (no second "\" after a directory
// that ends in one): where a header is looked for after the current directory.
std::string IncludeDirPath(std::string_view include_dir, std::string_view name);

// One run of the scan (one make file). Not thread-safe; holds its memo for its
// lifetime, so make one per run: files changed on disk during a run are not seen.
class DependencyScanner {
 public:
  // The memoised scan answers its lookups from `listings` when given (listings the
  // caller made in the same run, so that no directory is listed twice), else from
  // listings of its own.
  DependencyScanner(ScanSettings settings, ScanObserver* observer,
                    ScanMethod method = ScanMethod::Memoised, DirectoryIndex* listings = nullptr);
  ~DependencyScanner();
  DependencyScanner(const DependencyScanner&) = delete;
  DependencyScanner& operator=(const DependencyScanner&) = delete;

  // Appends the header items of the source at `source_path` (the path as held in the
  // picked-file list) to `line`. The running length starts at the length of
  // source_path; once it reaches the limit the notice is given and no further items
  // are written.
  void ScanDependencies(std::string_view source_path, std::string* line);

  // The headers `path` includes, added to `list` the way a scan does (found headers
  // only, no duplicates). Lines for missing headers are recorded as by a scan.
  void ScanFileForIncludes(std::string_view path, HeaderList* list);

  // Opens the file at `path` for reading in binary mode, with the answer
  // dos::File::Open would give; the memoised scan looks it up in its listings, which
  // its later lookups in the same directory then reuse.
  dos::File OpenForReading(std::string_view path);

  // Whether a MISSING.VF line has been recorded in this run.
  bool missing_headers() const;
  // Whether MISSING.VF could not take the lines recorded (it cannot be opened, or a
  // write failed). The notice "Can't open file: MISSING.VF" is then given, once: by
  // the plain scan at the first failed line, by the memoised one when it writes its
  // lines.
  bool missing_list_failed() const { return missing_list_failed_; }
  // The notices given in this run, in order (each was also passed to the observer).
  const std::vector<std::string>& notices() const { return notices_; }

  // Appends the MISSING.VF lines gathered and not yet written (the memoised scan
  // gathers them; the plain one appends each at once). A file that cannot be opened
  // records nothing, as a plain append would.
  void FlushMissingList();

 private:
  struct Plain;
  struct Memo;
  void Note(std::string text);
  void AppendMissing(std::string_view text);
  // The plain scan of one file; `plain` for a header found through an include
  // directory, whose lines never look beside it.
  void PlainScan(std::string_view path, bool plain, HeaderList* list);
  ScanSettings settings_;
  std::vector<std::string> include_dirs_;
  std::string current_dir_;  // where a run writes its files; lookups by name start here
  ScanObserver* observer_;
  std::vector<std::string> notices_;
  bool missing_list_failed_ = false;
  std::unique_ptr<Plain> plain_;
  std::unique_ptr<Memo> memo_;
};

// Deletes MISSING.VF in the current directory, as a run of the writers begins. The
// file is looked up in `listings`, which then knows it is gone.
void DeleteMissingList(DirectoryIndex* listings);

}  // namespace veldo
