// The drive cache and a directory cache of the shared directory, whatever they hold;
// what was read can be written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "generator/selection/directory_list.h"
#include "generator/selection/drive_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string drives = fuzz::PutFile("drives", data, size);
  if (!veldo::ReadDriveCache(drives)) std::abort();
  const std::string cache = fuzz::PutFile("C", data, size);
  auto list = veldo::ReadDirectoryCache(cache);
  if (!list) std::abort();
  if (list->entries.size() > veldo::kMaxDirectories) std::abort();
  for (const auto& entry : list->entries)
    if (entry.size() > veldo::kDirectoryWidth) std::abort();
  if (!veldo::WriteDirectoryCache("C:\\D", *list)) std::abort();
  auto again = veldo::ReadDirectoryCache("C:\\D");
  if (!again) std::abort();
  return 0;
}
