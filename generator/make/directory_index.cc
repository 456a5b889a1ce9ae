#include "generator/make/directory_index.h"

#include <algorithm>
#include <optional>

#include "common/dos/file.h"
#include "common/dos/host_names.h"
#include "common/dos/paths.h"

namespace veldo {

namespace {

// Splits at the last separator: the directory keeps its separator ("C:\INC\", "\",
// "C:") so that "*.*" or a name can be put after it; "" is the current directory.
bool SplitLeaf(std::string_view path, std::string_view* dir, std::string_view* leaf) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  size_t leaf_start = cut == std::string_view::npos ? 0 : cut + 1;
  *dir = path.substr(0, leaf_start);
  *leaf = path.substr(leaf_start);
  return !leaf->empty() && *leaf != "." && *leaf != "..";
}

}  // namespace

DirectoryIndex::Listing& DirectoryIndex::ListingOf(std::string_view dir_text) {
  if (Listing** known = listing_of_dir_.find(dir_text)) return **known;
  const std::string dir(dir_text);
  // Spellings of one directory ("" and "C:\PROJ\" when that is current) share a listing.
  std::optional<std::string> host = dos::ToHostPath(dir.empty() ? std::string(".") : dir + ".");
  const std::string key = host ? *host : "?" + dir;
  const uint32_t* id = listing_by_host_.find(key);
  if (id == nullptr) {
    Listing& listing = listings_.emplace_back();
    listing.id = static_cast<uint32_t>(listings_.size() - 1);
    listing.host_known = host.has_value();
    // Files are opened by their host path (the directory's, found once, and the name
    // as listed), sparing the DOS layer a case-blind search of every component on
    // each open.
    if (host) listing.host_dir = dos::HostJoin(*host, "");
    // Every entry a search of "*.*" with every attribute finds, with only what the
    // lookups need: names and which are directories (no stat of each entry).
    std::vector<dos::HostEntry> found;
    if (host) dos::ListHostDirectory(*host, &found);
    // Sorted by moving indices, not entries (each holds two strings).
    std::vector<std::string> folded(found.size());
    std::vector<uint32_t> order(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
      folded[i] = dos::ToUpper(found[i].name);
      order[i] = static_cast<uint32_t>(i);
    }
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const int by_folded = folded[a].compare(folded[b]);
      return by_folded != 0 ? by_folded < 0 : found[a].name < found[b].name;
    });
    listing.entries.reserve(found.size());
    for (uint32_t i : order)
      listing.entries.push_back(Entry{std::move(folded[i]), std::move(found[i].name), found[i].is_dir});
    listing.first_file = files_;
    files_ += static_cast<uint32_t>(listing.entries.size());
    id = listing_by_host_.try_emplace(key, listing.id).first;
  }
  Listing* listing = &listings_[*id];
  listing_of_dir_.try_emplace(dir, listing);
  return *listing;
}

int DirectoryIndex::Find(std::string_view path, Listing** listing) {
  std::string_view dir, leaf;
  if (!SplitLeaf(path, &dir, &leaf)) return -1;
  *listing = &ListingOf(dir);
  const std::vector<Entry>& entries = (*listing)->entries;
  const std::string folded = dos::ToUpper(leaf);
  auto first = std::lower_bound(entries.begin(), entries.end(), folded,
                                [](const Entry& e, const std::string& f) { return e.folded < f; });
  // Entries of one folded name stand together in byte order: the exact spelling
  // when it is among them, else the first.
  int best = -1;
  for (auto e = first; e != entries.end() && e->folded == folded; ++e) {
    if (e->gone) continue;
    if (e->name == leaf) return static_cast<int>(e - entries.begin());
    if (best < 0) best = static_cast<int>(e - entries.begin());
  }
  return best;
}

bool DirectoryIndex::IsOrdinaryFile(std::string_view path) {
  std::string_view dir, leaf;
  if (SplitLeaf(path, &dir, &leaf)) {
    Listing* listing = nullptr;
    const int e = Find(path, &listing);
    return e >= 0 && !listing->entries[e].is_dir;
  }
  if (const bool* known = direct_tests_.find(path)) return *known;
  return *direct_tests_.try_emplace(path, dos::Exists(path) && !dos::IsDirectory(path)).first;
}

DirectoryIndex::Located DirectoryIndex::Locate(std::string_view path, std::string* host_path) {
  Listing* listing = nullptr;
  const int e = Find(path, &listing);
  if (listing == nullptr || !listing->host_known) return {};
  Located where;
  where.listed = true;
  if (e < 0) return where;
  host_path->assign(listing->host_dir).append(listing->entries[e].name);
  where.found = true;
  where.is_dir = listing->entries[e].is_dir;
  where.file_id = listing->first_file + static_cast<uint32_t>(e);
  return where;
}

void DirectoryIndex::Forget(std::string_view path) {
  Listing* listing = nullptr;
  const int e = Find(path, &listing);
  if (listing != nullptr && e >= 0) listing->entries[e].gone = true;
}

}  // namespace veldo
