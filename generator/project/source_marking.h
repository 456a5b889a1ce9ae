// Marking a source file into the picked-file list as the file view of its directory
// marks it: which directory the view stands for (the code directory when one
// directory only is picked from, else the directory list's entry, relative paths
// applied), and the entry the view's mark adds. VFE's file views and the program that
// writes the build files from a script share these rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/dos/outcome.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/directory_index.h"
#include "generator/make/output_names.h"

namespace veldo {

// The file view of the code directory (all_dirs off): its first 78 characters.
ViewedDirectory CodeDirectoryView(const SetupRecord& setup);

// The file view opened from entry `index` of the directory list: an entry with a
// drive, or the root "\", stands for itself; "CURRENT" for the start directory (names
// stay relative); any other entry is relative to start_dir.
ViewedDirectory ListedDirectoryView(std::string_view entry, int index, std::string_view start_dir);

// The directory list's entry for a directory ("C:\SRC\LIB", "\" for a drive's root),
// as a walk of its drive stores it, with relative_paths applied against start_dir.
std::string DirectoryListEntry(std::string_view dos_dir, const SetupRecord& setup,
                               std::string_view start_dir);

// Marks the source named by `source` (a host path, or a DOS path with a drive or a
// backslash) into the list, as the file view of its directory would: the view of the
// code directory (all_dirs off) or of the directory list's entry for its directory
// (all_dirs on), and the file's name as the view lists it (its spelling on disk). A
// file the list holds already is passed over, as a second "+" is. Fails, with the
// message naming the source, when the source does not exist, is no regular file,
// lies outside every mapped drive, or is a file no view of VFE lists (a hidden name,
// a directory the list cuts, a file outside the code directory with all_dirs off).
// The current drive and directories must be those of the start directory.
// Existence, kind and spelling come from the run's lookups: many sources of one
// directory cost one listing of it, not a look at the disk each. Without them the
// call looks up for itself.
struct MarkingLookups;
Outcome MarkSource(PickedFileList& list, std::string_view source, const SetupRecord& setup,
                   std::string_view start_dir, MarkingLookups* lookups = nullptr);

// What a run of marking looks up once for all its sources: the directory listings
// (which the run's writers go on with, ProjectInputs::listings) and the host working
// directory that relative host paths start from.
struct MarkingLookups {
  DirectoryIndex listings;
  std::optional<std::string> host_cwd;  // asked at the first relative host path
};

// The picked file "Default Names" takes the project's name from when no one chooses:
// the first code file (source_ext_1..3) among those the chooser offers, else the first
// of them. "" for an empty list.
std::string DefaultNameSource(const PickedFileList& list, const SetupRecord& setup);

}  // namespace veldo
