// An old make file read back for its source names: never more than the limit, never
// a name longer than the longest one taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "generator/selection/make_file_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("PROJ.VFF", data, size);
  veldo::MakeFileNames names = veldo::ReadMakeFileNames(path);
  if (names.result == veldo::ReopenResult::kCannotOpen) std::abort();
  if (names.names.size() > veldo::kMaxReopenNames) std::abort();
  for (const auto& name : names.names)
    if (name.size() > veldo::kReopenNameWidth) std::abort();
  return 0;
}
