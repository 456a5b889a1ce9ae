// An old make file read back for its source names: never more than the limit, never
// a name longer than the longest one taken, never a word the file does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "generator/selection_data/make_file_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("PROJ.VFF", data, size);
  veldo::MakeFileNames names = veldo::ReadMakeFileNames(path);
  if (names.result == veldo::ReopenResult::kCannotOpen) std::abort();
  if (names.names.size() > veldo::kMaxReopenNames) std::abort();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& name : names.names) {
    if (name.empty() || name.size() > veldo::kReopenNameWidth) std::abort();
    // A name is a word of the file, never the link or library block's "$(...)".
    if (name[0] == '$' || text.find(name) == std::string_view::npos) std::abort();
  }
  return 0;
}
