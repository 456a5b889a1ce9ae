#include "common/dos/paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "common/dos/drive_boundary.h"
#include "common/dos/drive_table.h"
#include "common/dos/host_names.h"

namespace dos {

namespace {

std::vector<std::string> SplitComponents(std::string_view text) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsPathSeparator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsPathSeparator(text[i])) ++i;
    if (i > start) parts.emplace_back(text.substr(start, i - start));
  }
  return parts;
}

// Applies "." and ".." to a list of components; ".." at the root stays there.
void Normalise(std::vector<std::string>* parts) {
  std::vector<std::string> out;
  for (auto& p : *parts) {
    if (p == ".") continue;
    if (p == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(std::move(p));
  }
  *parts = std::move(out);
}

// The drive letter and the normalised components of a DOS path, or nullopt when the
// drive is not mapped.
struct AbsoluteParts {
  char drive;
  std::vector<std::string> parts;
};

std::optional<AbsoluteParts> MakeAbsolute(std::string_view dos_path) {
  const DriveTable& table = DriveState();
  char drive = table.current;
  std::string_view rest = dos_path;
  if (HasDriveLetter(dos_path)) {
    drive = FoldLetter(dos_path[0]);
    rest = dos_path.substr(2);
  }
  auto it = table.drives.find(drive);
  if (it == table.drives.end()) return std::nullopt;
  std::vector<std::string> parts;
  if (rest.empty() || !IsPathSeparator(rest[0])) parts = SplitComponents(it->second.cwd);
  for (auto& p : SplitComponents(rest)) parts.push_back(std::move(p));
  Normalise(&parts);
  return AbsoluteParts{drive, std::move(parts)};
}

// Folded listings of directories that have not changed lately. A directory's
// modification and change times move whenever an entry is added, removed or renamed
// (and the change time also when the times are set), so a listing stays valid while
// both are the same; a directory changed within the last few seconds is not cached,
// because a second change in the same clock tick would leave its times as they were.
struct ListingCache {
  struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {}, ctime {};
    struct Name {
      std::string name;  // the first name in byte order that folds so
      bool maybe_link;   // a symbolic link, or of a kind the listing did not tell
    };
    std::unordered_map<std::string, Name> by_folded;
  };
  std::unordered_map<std::string, Listing> dirs;
};

constexpr size_t kMaxCachedDirectories = 512;

ListingCache& Listings() {
  static ListingCache cache;
  return cache;
}

time_t& SettledSeconds() {
  static time_t seconds = testing::kNormalListingSettleSeconds;
  return seconds;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool MaybeLink(unsigned char d_type) { return d_type == DT_LNK || d_type == DT_UNKNOWN; }

// The entry of `dir` whose name equals `name` without regard to case: the exact
// spelling when it exists, else the first case-folded match in byte order. *maybe_link
// tells whether that entry may be a symbolic link.
std::optional<std::string> FindComponent(const std::string& dir, const std::string& name, bool* maybe_link) {
  auto& counters = testing::PathLookupCounters();
  struct stat st;
  ++counters.stats;
  if (lstat(HostJoin(dir, name).c_str(), &st) == 0) {
    *maybe_link = S_ISLNK(st.st_mode);
    return name;
  }

  struct stat dir_st;
  ++counters.stats;
  if (stat(dir.c_str(), &dir_st) != 0 || !S_ISDIR(dir_st.st_mode)) return std::nullopt;
  ListingCache& cache = Listings();
  std::string folded = ToUpper(name);
  auto cached = cache.dirs.find(dir);
  if (cached != cache.dirs.end()) {
    const auto& listing = cached->second;
    if (listing.dev == dir_st.st_dev && listing.ino == dir_st.st_ino && SameTime(listing.mtime, dir_st.st_mtim) &&
        SameTime(listing.ctime, dir_st.st_ctim)) {
      ++counters.cached;
      auto hit = listing.by_folded.find(folded);
      if (hit == listing.by_folded.end()) return std::nullopt;
      *maybe_link = hit->second.maybe_link;
      return hit->second.name;
    }
    cache.dirs.erase(cached);
  }

  ++counters.listings;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return std::nullopt;
  bool settled = std::max(dir_st.st_mtim.tv_sec, dir_st.st_ctim.tv_sec) + SettledSeconds() < std::time(nullptr);
  if (!settled) {
    // Not worth keeping: one pass for this name only.
    std::optional<std::string> found;
    while (dirent* e = readdir(d)) {
      std::string_view candidate = e->d_name;
      if (candidate == "." || candidate == "..") continue;
      if (EqualsNoCase(candidate, name) && (!found || candidate < *found)) {
        found = std::string(candidate);
        *maybe_link = MaybeLink(e->d_type);
      }
    }
    closedir(d);
    return found;
  }
  ListingCache::Listing listing;
  listing.dev = dir_st.st_dev;
  listing.ino = dir_st.st_ino;
  listing.mtime = dir_st.st_mtim;
  listing.ctime = dir_st.st_ctim;
  while (dirent* e = readdir(d)) {
    std::string_view candidate = e->d_name;
    if (candidate == "." || candidate == "..") continue;
    const bool link = MaybeLink(e->d_type);
    auto [it, inserted] = listing.by_folded.try_emplace(ToUpper(candidate), ListingCache::Listing::Name{std::string(candidate), link});
    if (!inserted && candidate < it->second.name) it->second = {std::string(candidate), link};
  }
  closedir(d);
  std::optional<std::string> found;
  if (auto hit = listing.by_folded.find(folded); hit != listing.by_folded.end()) {
    found = hit->second.name;
    *maybe_link = hit->second.maybe_link;
  }
  if (cache.dirs.size() >= kMaxCachedDirectories) cache.dirs.clear();
  cache.dirs.emplace(dir, std::move(listing));
  return found;
}

}  // namespace

namespace testing {
LookupCounters& PathLookupCounters() {
  static LookupCounters counters;
  return counters;
}
void SetListingSettleSeconds(long seconds) {
  SettledSeconds() = static_cast<time_t>(seconds);
  Listings().dirs.clear();
}
}  // namespace testing

std::optional<std::string> AbsolutePath(std::string_view dos_path) {
  auto abs = MakeAbsolute(dos_path);
  if (!abs) return std::nullopt;
  std::string out{abs->drive, ':', '\\'};
  for (size_t i = 0; i < abs->parts.size(); ++i) {
    if (i) out += '\\';
    out += abs->parts[i];
  }
  return out;
}

std::optional<ResolvedPath> ResolvePath(std::string_view dos_path) {
  auto abs = MakeAbsolute(dos_path);
  if (!abs) return std::nullopt;
  ResolvedPath result;
  result.drive = abs->drive;
  result.host = DriveState().drives.at(abs->drive).root;
  result.dos = std::string{abs->drive, ':', '\\'};
  bool present = true;
  bool through_link = false;
  for (size_t i = 0; i < abs->parts.size(); ++i) {
    std::string name = abs->parts[i];
    if (present) {
      bool maybe_link = false;
      auto found = FindComponent(result.host, name, &maybe_link);
      if (found) {
        name = *found;
        through_link = through_link || maybe_link;
      } else {
        present = false;
      }
    }
    result.host = HostJoin(result.host, name);
    if (i) result.dos += '\\';
    result.dos += name;
  }
  // Without a symbolic link on the way the path lies below the drive's root, which is
  // kept in its real form. Through one it is what it leads to that counts: a file or
  // directory out of every drive is missing. (A last link that points nowhere stays:
  // it is an entry of its directory, which a write may replace and a delete remove.)
  if (present && through_link) {
    if (char* real = realpath(result.host.c_str(), nullptr)) {
      present = RealPathWithinDrives(real);
      free(real);
    } else {
      struct stat st;
      present = lstat(result.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ParentWithinDrives(result.host);
    }
  }
  result.exists = present;
  return result;
}

std::optional<std::string> ToHostPath(std::string_view dos_path) {
  auto resolved = ResolvePath(dos_path);
  if (!resolved) return std::nullopt;
  return resolved->host;
}

std::optional<std::string> ToDosPath(std::string_view host_path) {
  std::string path(host_path);
  if (path.empty()) return std::nullopt;
  if (path[0] != '/') {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf) == nullptr) return std::nullopt;
    path = HostJoin(buf, path);
  }
  auto try_map = [](const std::string& p) -> std::optional<std::string> {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < p.size()) {
      while (i < p.size() && p[i] == '/') ++i;
      size_t start = i;
      while (i < p.size() && p[i] != '/') ++i;
      if (i > start) parts.push_back(p.substr(start, i - start));
    }
    Normalise(&parts);
    std::string normal(1, '/');
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k) normal += '/';
      normal += parts[k];
    }
    char best = 0;
    size_t best_len = 0;
    for (const auto& [letter, drive] : DriveState().drives) {
      if (!HostPathWithin(normal, drive.root)) continue;
      size_t len = drive.root == "/" ? 0 : drive.root.size();
      if (best == 0 || len > best_len) {
        best = letter;
        best_len = len;
      }
    }
    if (best == 0) return std::nullopt;
    std::string out{best, ':', '\\'};
    std::string rest = normal.substr(best_len);
    bool first = true;
    for (char c : rest) {
      if (c == '/') {
        if (first) {
          first = false;
          continue;
        }
        out += '\\';
      } else {
        first = false;
        out += c;
      }
    }
    return out;
  };
  if (auto mapped = try_map(path)) return mapped;
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string canonical = real;
    free(real);
    return try_map(canonical);
  }
  return std::nullopt;
}

bool LooksLikeDosPath(std::string_view arg) {
  return HasDriveLetter(arg) || arg.find('\\') != std::string_view::npos;
}

}  // namespace dos
