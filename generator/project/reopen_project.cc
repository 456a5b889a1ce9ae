/*
 * Rebuilds the list of picked files from an existing make file whose name was typed, and reports
 * how that ended.
 */
#include "generator/project/reopen_project.h"

#include <optional>

#include "generator/selection_data/make_file_names.h"

namespace veldo {

Reopened ReopenPickedFiles(std::string_view typed, NamesState& names, PickedFileList& picked,
                           OmitFlags& omit) {
  Reopened out;
  std::optional<std::string> name = ReopenFileName(typed);
  if (!name) {
    out.end = ReopenEnd::kNotAMakeFile;
    out.outcome = Outcome::Failure(std::string(kNotAMakeFile));
    return out;
  }
  // The name must be set first, because the read below takes its path from names.make_file_path.
  SetMakeFileName(names, *name);
  ClearPickedFiles(picked);
  MakeFileNames read = ReadMakeFileNames(names.make_file_path);
  if (read.result != ReopenResult::kDone) {
    ResetProjectState(omit, names, picked);
    const bool unopened = read.result == ReopenResult::kCannotOpen;
    out.end = unopened ? ReopenEnd::kCannotOpen : ReopenEnd::kTooMany;
    out.outcome = Outcome::Failure(std::string(unopened ? kCannotOpenMakeFile : kTooManyActionBlocks));
    return out;
  }
  // Both flags are replaced even when the file yields no names.
  omit = OmitFlags{read.omit_opath, read.omit_epath};
  if (read.names.empty()) {
    out.end = ReopenEnd::kNoFiles;
    out.outcome = Outcome::Failure("No Files To Process.");
    return out;
  }
  for (const std::string& n : read.names) {
    // Only lack of memory ends the loop; the files added so far stay, and end remains kReopened.
    if (AddPickedFile(picked, n, ViewedDirectory{}) == AddResult::kNoMemory) {
      out.out_of_memory = true;
      break;
    }
  }
  // Counts the names read, including those not added.
  out.names_read = read.names.size();
  return out;
}

}  // namespace veldo
