/*
 * Collects the old and new names of the matching files first, then renames them in one call whose
 * answers decide what is printed and counted. NewName picks the files: an empty answer leaves a
 * file out.
 */
#include "rfconv/response_file_conversion.h"

#include <utility>
#include <vector>

#include "common/dos/directory_search.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/terminal_text.h"

namespace rfconv {

namespace {

struct Conversion {
  const char* old_ext;
  const char* new_ext;
};

// The old extensions have no point because they are compared with the split-off part; the new ones
// bring the point back, so prog.lrs becomes PROG.LR1.
constexpr Conversion kConversions[] = {{"LRS", ".LR1"}, {"LRM", ".LR2"}, {"LRL", ".LR3"}};

}  // namespace

std::string NewName(const std::string& found) {
  std::string base, ext;
  dos::SplitAtFirstPoint(dos::ToUpper(found), &base, &ext, 0);
  for (const auto& c : kConversions)
    if (ext == c.old_ext) return base + c.new_ext;
  return "";
}

int ConvertResponseFiles(std::FILE* out) {
  std::vector<std::pair<std::string, std::string>> renames;
  for (const auto& entry : dos::FindFiles("*.*", 0)) {
    // A host name holding a DOS separator cannot be named in this directory.
    if (entry.name.find_first_of("\\:") != std::string::npos) continue;
    std::string new_name = NewName(entry.name);
    if (!new_name.empty()) renames.emplace_back(entry.name, std::move(new_name));
  }
  // done[i] answers for renames[i], so the two must keep the same order.
  const std::vector<bool> done = dos::RenameInDirectory(".", renames);
  int changed = 0;
  for (size_t i = 0; i < renames.size(); ++i) {
    if (!done[i]) continue;
    std::fprintf(out, "\n%s changed to %s", dos::TextForStream(out, renames[i].first).c_str(),
                 dos::TextForStream(out, renames[i].second).c_str());
    ++changed;
  }
  return changed;
}

}  // namespace rfconv
