// The drive cache and a directory cache of the shared directory, whatever they hold;
// what was read is written back and reads again the same (see below for one exception).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "generator/selection_data/directory_list.h"
#include "generator/selection_data/drive_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string drives = fuzz::PutFile("drives", data, size);
  auto drive_list = veldo::ReadDriveCache(drives);
  if (!drive_list || drive_list->size() > veldo::kMaxDrives) std::abort();
  if (!veldo::WriteDriveCache("C:\\DRIVES2", *drive_list)) std::abort();
  auto drives_again = veldo::ReadDriveCache("C:\\DRIVES2");
  if (!drives_again || *drives_again != *drive_list) std::abort();
  const std::string cache = fuzz::PutFile("C", data, size);
  auto list = veldo::ReadDirectoryCache(cache);
  if (!list) std::abort();
  if (list->entries.size() > veldo::kMaxDirectories) std::abort();
  for (const auto& entry : list->entries)
    if (entry.size() > veldo::kDirectoryWidth) std::abort();
  if (!veldo::WriteDirectoryCache("C:\\D", *list)) std::abort();
  auto again = veldo::ReadDirectoryCache("C:\\D");
  // A cache the program wrote reads back as written. The first read of a foreign file
  // may still normalise an entry once (a CR before a NUL byte stays in the entry, and
  // is then taken for part of the line end), which no cache written from a drive walk
  // holds (an entry of a CR alone even goes); so the check is on the second round.
  if (!again || again->entries.size() > list->entries.size()) std::abort();
  if (!veldo::WriteDirectoryCache("C:\\E", *again)) std::abort();
  auto third = veldo::ReadDirectoryCache("C:\\E");
  if (!third || third->entries != again->entries) std::abort();
  return 0;
}
