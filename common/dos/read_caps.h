// How much of a file each reader of the programs takes in at most: what the file's
// format can hold, with room to spare, so that no file (a huge one, or one that grows
// while it is read) makes a reader grow without bound. A file that holds more is cut
// there: the reader sees it end at the cap (File::LimitReads, ReadWholeFile). The
// kernel's own files (proc, sys and the like), whose reads may never end, are not read
// at all: they do not open (drive_boundary.h).
#pragma once

#include <cstddef>

namespace dos::read_cap {

inline constexpr size_t kKiB = 1024, kMiB = 1024 * kKiB;

// A language definition file: the definition's lines and its help text.
inline constexpr size_t kDefinitionFile = 1 * kMiB;
// LASTMACS.VF: one line of at most 100 characters per macro of the five tools.
inline constexpr size_t kLastmacs = 64 * kKiB;
// veldo.ini: one setup record (1810 bytes); rewriting its scope word keeps what
// follows the record, up to this much.
inline constexpr size_t kSetupFile = 64 * kKiB;
// The template (lines of at most 99 characters).
inline constexpr size_t kTemplate = 1 * kMiB;
// The help file veldo.hlp, every topic of it.
inline constexpr size_t kHelpFile = 4 * kMiB;
// A make file read back: the names of an old make file to reopen, the special
// libraries' list, MISSING.VF counted after its write; the make file vfmake builds
// from, and a linker response file it copies.
inline constexpr size_t kMakeFile = 16 * kMiB;
// The make file writer's macros file.
inline constexpr size_t kWriterMacros = 1 * kMiB;
// What a command vfmake ran in DOSBox wrote (its output and its exit code's file):
// the first part is shown.
inline constexpr size_t kCommandOutput = 1 * kMiB;
// The drive and directory caches (at most 20 drives, 748 directories).
inline constexpr size_t kSelectionCache = 1 * kMiB;
// A text file the installer shows (it keeps 1000 lines), and AUTOEXEC.BAT, rewritten.
inline constexpr size_t kViewedFile = 4 * kMiB;
inline constexpr size_t kAutoexec = 1 * kMiB;
// The user's login file (~/.profile), to which the installer adds its lines: it is
// rewritten whole, so a larger one is refused, not cut.
inline constexpr size_t kLoginFile = 1 * kMiB;

}  // namespace dos::read_cap
