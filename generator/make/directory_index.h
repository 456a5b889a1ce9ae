// Existence tests answered from one listing per directory: the header scan asks for
// the same directories thousands of times, and a failed exact-spelling lookup would
// otherwise list the directory again each time. Answers follow the DOS layer's rule:
// the exact spelling when it exists, else the first name in byte order that equals
// it without regard to case.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/host_file_reader.h"
#include "generator/make/string_map.h"

namespace veldo {

class DirectoryIndex {
 public:
  // Whether `path` names an ordinary file (not a directory).
  bool IsOrdinaryFile(std::string_view path);

  struct Located {
    bool found = false;
    bool is_dir = false;
    bool is_regular = false;  // a regular file (through links): what a read opens
    uint32_t file_id = 0;  // the same for every spelling of one file: 0, 1, 2... in
                           // the order the listings were made
    bool listed = false;   // a listing answered: when not found, the file is absent
    uint32_t listing = 0, entry = 0;  // where the listings hold it, when found
  };
  // Where the file a path names lies, when a listing knows it.
  Located Locate(std::string_view path);
  // The same, and `host_path` is set to the host path of a file found, which
  // dos::File::OpenHost opens.
  Located Locate(std::string_view path, std::string* host_path);
  // Opens for reading a file a lookup found (not a directory): by name within its
  // directory, which the listing holds open, or by its host path when it could not
  // be held.
  dos::HostFileReader OpenFound(const Located& where) const;
  // The absolute DOS path of a file a lookup found, each component in its spelling on
  // disk ("C:\PROJ\Main.c"), as dos::ResolvePath gives it.
  std::string DosPathOf(const Located& where) const;

  // Tells the index that the file a path names is gone (the caller deleted it):
  // later lookups of it answer as for an absent file.
  void Forget(std::string_view path);

 private:
  static constexpr uint32_t kNoEntry = ~0u;
  struct Entry {
    std::string name;
    bool is_dir = false;
    bool is_regular = false;
    bool gone = false;               // deleted since the directory was listed
    uint32_t next_same = kNoEntry;   // the next entry whose name folds alike
  };
  struct Listing {
    uint32_t id = 0;
    uint32_t first_file = 0;  // the file number of its first entry
    bool host_known = false;
    std::string host_dir;  // the directory's host path, separator included
    std::string dos_dir;   // its absolute DOS path in the spelling on disk
    dos::HostDirectory handle;  // the directory held open, when it could be
    std::vector<Entry> entries;
    StringMap<uint32_t> first_of;  // name in upper case -> the first entry of that name
  };
  Listing& ListingOf(std::string_view dir);
  // The entry the DOS rule picks for the path's last component, or -1.
  int Find(std::string_view path, Listing** listing);

  std::deque<Listing> listings_;
  uint32_t files_ = 0;  // entries in all listings so far
  std::string folded_;  // the name being looked up, in upper case
  StringMap<uint32_t> listing_by_host_;              // drive and host directory -> listing
  StringMap<Listing*> listing_of_dir_;         // directory as written -> listing
  StringMap<bool> direct_tests_;                     // paths a listing cannot answer
};

}  // namespace veldo
