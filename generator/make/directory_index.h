// Existence tests answered from one listing per directory: the header scan asks for
// the same directories thousands of times, and a failed exact-spelling lookup would
// otherwise list the directory again each time. Answers follow the DOS layer's rule:
// the exact spelling when it exists, else the first name in byte order that equals
// it without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veldo {

class DirectoryIndex {
 public:
  // Whether `path` names an ordinary file (not a directory).
  bool IsOrdinaryFile(std::string_view path);

  struct Located {
    std::string open_path;  // the path with the file's on-disk spelling; "" = use as given
    std::string host_path;  // identifies the file; "" when it was not found here
  };
  // Where the file a path names lies, when a listing knows it.
  Located Locate(std::string_view path);

 private:
  struct Entry {
    std::string name;
    bool is_dir = false;
  };
  struct Listing {
    std::string host_dir;
    std::string open_dir;  // the directory in its on-disk spelling, separator included
    std::unordered_map<std::string, std::vector<Entry>> by_folded_name;
  };
  const Listing& ListingOf(const std::string& dir);
  const Entry* Find(std::string_view path, std::string* dir);

  std::unordered_map<std::string, Listing> listings_;            // by host directory
  std::unordered_map<std::string, const Listing*> listing_of_dir_;  // by directory as written
  std::unordered_map<std::string, bool> direct_tests_;  // paths a listing cannot answer
};

}  // namespace veldo
