// The translation of DOS paths to host paths and back, through the drive table and
// the disk (case-blind lookup). The pure text rules of paths come with it
// (path_text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/dos/path_text.h"

namespace dos {

// An absolute, normalised DOS path: drive letter, ':', '\'-separated components, no
// "." or ".." ("..". at a root stays at the root). '/' accepted as a separator.
// Relative paths are taken from the drive's current directory. nullopt when the drive
// is not mapped.
std::optional<std::string> AbsolutePath(std::string_view dos_path);

// Host path of a DOS path. Each existing component is found without regard to case
// (exact spelling first); components that do not exist are kept as spelled, so the
// result names where a new file would be created. nullopt for an unmapped drive.
std::optional<std::string> ToHostPath(std::string_view dos_path);
// The DOS path of a host path through the drive table ("C:\DIR\FILE.C"); nullopt when
// no mapped drive holds it.
std::optional<std::string> ToDosPath(std::string_view host_path);
// Whether the text looks like a DOS path argument (has a drive, or a backslash).
bool LooksLikeDosPath(std::string_view arg);

// A DOS path resolved on disk: its drive, its host path (as ToHostPath), the absolute
// DOS path with each existing component in its on-disk spelling, and whether every
// component exists. A path that a symbolic link leads out of every mapped drive does
// not exist (it is resolved to its real path only when a link is on the way, so an
// ordinary lookup costs nothing more).
struct ResolvedPath {
  char drive = 0;
  std::string host;
  std::string dos;
  bool exists = false;
};
std::optional<ResolvedPath> ResolvePath(std::string_view dos_path);

namespace testing {
// How often the case-blind lookup asked the disk: one stat per component tried (and
// one of its directory when the exact spelling is not there), one listing per such
// component unless the directory's listing was still valid in the cache (`cached`).
// A whole listing of a host directory (ListHostDirectory) counts as a listing too, and
// each entry it had to stat (a symbolic link) as a stat.
struct LookupCounters {
  uint64_t stats = 0;
  uint64_t listings = 0;
  uint64_t cached = 0;
};
LookupCounters& PathLookupCounters();
// How long a directory must have been unchanged before its listing is kept (tests: a
// negative value keeps every listing; kNormalListingSettleSeconds restores the normal
// rule). Also empties the cache.
constexpr long kNormalListingSettleSeconds = 3;
void SetListingSettleSeconds(long seconds);
}  // namespace testing

}  // namespace dos
