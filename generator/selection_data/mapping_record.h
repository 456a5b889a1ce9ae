// Beside each list cached in the shared directory, the host directories it was made
// from: the drive list "drives" gets "drives.HST" with the whole drive map (one
// "C:=/home/me" line per mapped letter, CR LF), the directory list of a drive ("C")
// gets "C.HST" with that drive's host root. A list whose record names other host
// directories than the drive table does now (another VELDO_DRIVES, a letter mapped
// or dropped) is made again before it is shown, as a reread would make it. The lists
// keep their own format; a list without a record (written before records were kept)
// is taken as it is.
#pragma once

#include <string>
#include <string_view>

namespace veldo {

// The record beside a cache file: its path with ".HST" added.
std::string MappingRecordPath(std::string_view cache_path);

// The record of the drive list: every mapped letter and its host root, in letter order.
std::string DriveMapRecord();
// The record of a drive's directory list: the drive's host root ("" when unmapped).
std::string DriveRootRecord(char letter);

// Whether the list at `cache_path` has a record and the record differs from `record`.
bool MappingChanged(std::string_view cache_path, std::string_view record);

// Writes the record beside the list; false when it cannot be written (then the next
// reading takes the list as it is, as before records were kept).
bool WriteMappingRecord(std::string_view cache_path, std::string_view record);

}  // namespace veldo
