#include "generator/make/directory_index.h"

#include <optional>

#include "common/dos/directory_search.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"

namespace veldo {

namespace {

// Splits at the last separator: the directory keeps its separator ("C:\INC\", "\",
// "C:") so that "*.*" or a name can be put after it; "" is the current directory.
bool SplitLeaf(std::string_view path, std::string* dir, std::string_view* leaf) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  size_t leaf_start = cut == std::string_view::npos ? 0 : cut + 1;
  *dir = std::string(path.substr(0, leaf_start));
  *leaf = path.substr(leaf_start);
  return !leaf->empty() && *leaf != "." && *leaf != "..";
}

}  // namespace

const DirectoryIndex::Listing& DirectoryIndex::ListingOf(const std::string& dir) {
  auto known = listing_of_dir_.find(dir);
  if (known != listing_of_dir_.end()) return *known->second;
  // Spellings of one directory ("" and "C:\PROJ\" when that is current) share a listing.
  std::optional<std::string> host = dos::ToHostPath(dir.empty() ? std::string(".") : dir + ".");
  const std::string key = host ? *host : "?" + dir;
  auto it = listings_.find(key);
  if (it == listings_.end()) {
    Listing listing;
    listing.open_dir = dir;
    if (host) {
      listing.host_dir = *host;
      // Opening by the on-disk spelling spares the DOS layer a case-blind search of
      // every component on each open.
      if (std::optional<std::string> exact = dos::ToDosPath(*host)) listing.open_dir = dos::JoinPath(*exact, "");
    }
    const uint8_t every = dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory |
                          dos::kAttrArchive;
    for (dos::DirEntry& e : dos::FindFiles(dir + "*.*", every)) {
      if (e.name == "." || e.name == "..") continue;
      bool is_dir = (e.attrib & dos::kAttrDirectory) != 0;
      listing.by_folded_name[dos::ToUpper(e.name)].push_back(Entry{std::move(e.name), is_dir});
    }
    it = listings_.emplace(key, std::move(listing)).first;
  }
  listing_of_dir_.emplace(dir, &it->second);
  return it->second;
}

const DirectoryIndex::Entry* DirectoryIndex::Find(std::string_view path, std::string* dir) {
  std::string_view leaf;
  if (!SplitLeaf(path, dir, &leaf)) return nullptr;
  const Listing& listing = ListingOf(*dir);
  auto it = listing.by_folded_name.find(dos::ToUpper(leaf));
  if (it == listing.by_folded_name.end()) return nullptr;
  const Entry* best = nullptr;
  for (const Entry& e : it->second) {
    if (e.name == leaf) return &e;
    if (best == nullptr || e.name < best->name) best = &e;
  }
  return best;
}

bool DirectoryIndex::IsOrdinaryFile(std::string_view path) {
  std::string dir;
  std::string_view leaf;
  if (SplitLeaf(path, &dir, &leaf)) {
    const Entry* e = Find(path, &dir);
    return e != nullptr && !e->is_dir;
  }
  auto [it, inserted] = direct_tests_.try_emplace(std::string(path), false);
  if (inserted) it->second = dos::Exists(path) && !dos::IsDirectory(path);
  return it->second;
}

DirectoryIndex::Located DirectoryIndex::Locate(std::string_view path) {
  std::string dir;
  const Entry* e = Find(path, &dir);
  if (e == nullptr) return {};
  const Listing& listing = *listing_of_dir_.at(dir);
  if (listing.host_dir.empty()) return {};
  return Located{listing.open_dir + e->name, listing.host_dir + "/" + e->name};
}

}  // namespace veldo
