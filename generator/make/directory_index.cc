#include "generator/make/directory_index.h"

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
  const std::optional<dos::ResolvedPath> resolved = dos::ResolvePath(dir.empty() ? std::string(".") : dir + ".");
  std::optional<std::string> host;
  if (resolved) host = resolved->host;
  // A directory that is missing, or lies out of the drives, lists nothing.
  const bool readable = resolved && resolved->exists;
  // Keyed by drive too: two drives over one host directory spell its DOS path apart.
  const std::string key = host ? std::string{resolved->drive, ':'} + *host : "?" + dir;
  const uint32_t* id = listing_by_host_.find(key);
  if (id == nullptr) {
    Listing& listing = listings_.emplace_back();
    listing.id = static_cast<uint32_t>(listings_.size() - 1);
    listing.host_known = host.has_value();
    // Files are opened by their host path (the directory's, found once, and the name
    // as listed), sparing the DOS layer a case-blind search of every component on
    // each open.
    if (host) listing.host_dir = dos::HostJoin(*host, "");
    if (resolved) listing.dos_dir = resolved->dos;
    if (readable) listing.handle = dos::HostDirectory::Open(*host);
    // Every entry a search of "*.*" with every attribute finds, with only what the
    // lookups need: names and which are directories (no stat of each entry).
    std::vector<dos::HostEntry> found;
    if (readable) dos::ListHostDirectory(*host, &found);
    // Entries stay in listing order; names that fold alike are chained from the first.
    listing.entries.reserve(found.size());
    for (dos::HostEntry& f : found) {
      const auto index = static_cast<uint32_t>(listing.entries.size());
      dos::ToUpperInto(f.name, &folded_);
      listing.entries.push_back(Entry{std::move(f.name), f.is_dir, f.is_regular});
      const auto [head, inserted] = listing.first_of.try_emplace(folded_, index);
      if (!inserted) {
        listing.entries[index].next_same = listing.entries[*head].next_same;
        listing.entries[*head].next_same = index;
      }
    }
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
  dos::ToUpperInto(leaf, &folded_);
  const uint32_t* head = (*listing)->first_of.find(folded_);
  if (head == nullptr) return -1;
  // The exact spelling when it is among the names that fold alike, else the first of
  // them in byte order.
  int best = -1;
  for (uint32_t i = *head; i != kNoEntry; i = entries[i].next_same) {
    const Entry& e = entries[i];
    if (e.gone) continue;
    if (e.name == leaf) return static_cast<int>(i);
    if (best < 0 || e.name < entries[best].name) best = static_cast<int>(i);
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

DirectoryIndex::Located DirectoryIndex::Locate(std::string_view path) {
  Listing* listing = nullptr;
  const int e = Find(path, &listing);
  if (listing == nullptr || !listing->host_known) return {};
  Located where;
  where.listed = true;
  if (e < 0) return where;
  where.found = true;
  where.is_dir = listing->entries[e].is_dir;
  where.is_regular = listing->entries[e].is_regular;
  where.file_id = listing->first_file + static_cast<uint32_t>(e);
  where.listing = listing->id;
  where.entry = static_cast<uint32_t>(e);
  return where;
}

DirectoryIndex::Located DirectoryIndex::Locate(std::string_view path, std::string* host_path) {
  const Located where = Locate(path);
  if (where.found) {
    const Listing& listing = listings_[where.listing];
    host_path->assign(listing.host_dir).append(listing.entries[where.entry].name);
  }
  return where;
}

dos::HostFileReader DirectoryIndex::OpenFound(const Located& where) const {
  if (!where.found || where.is_dir) return {};
  const Listing& listing = listings_[where.listing];
  const std::string& name = listing.entries[where.entry].name;
  if (listing.handle) return dos::HostFileReader::OpenIn(listing.handle, name);
  return dos::HostFileReader::Open(listing.host_dir + name);
}

std::string DirectoryIndex::DosPathOf(const Located& where) const {
  if (!where.found) return {};
  const Listing& listing = listings_[where.listing];
  return dos::JoinPath(listing.dos_dir, listing.entries[where.entry].name);
}

void DirectoryIndex::Forget(std::string_view path) {
  Listing* listing = nullptr;
  const int e = Find(path, &listing);
  if (listing != nullptr && e >= 0) listing->entries[e].gone = true;
}

}  // namespace veldo
