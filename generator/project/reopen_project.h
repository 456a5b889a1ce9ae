// "Edit Old File" for a typed name, without its screens: the make file's name taken
// as the project's name source, the picked files read back from its action blocks,
// and the statements it lacked noted for the next make file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/dos/outcome.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/selection_data/project_names.h"

namespace veldo {

// How the reopening ended, and what its failure left (the message is the outcome's).
enum class ReopenEnd {
  kReopened,      // the files are picked again
  kNotAMakeFile,  // kNotAMakeFile: nothing changed
  kCannotOpen,    // kCannotOpenMakeFile: the project is reset
  kTooMany,       // kTooManyActionBlocks: the project is reset
  kNoFiles,       // "No Files To Process.": the list is empty, the name set
};

struct Reopened {
  Outcome outcome;             // reopened, or the status-line message of the failure
  ReopenEnd end = ReopenEnd::kReopened;
  size_t names_read = 0;       // names the make file gave (a repeated bare name counts twice)
  bool out_of_memory = false;  // kMemoryLimitMessage: the names after it were not added
};

// For a typed name (not "CURRENT"): ".vff" is added to a name without extension and a
// name with another extension is refused; the name becomes make_file_path and
// make_file_name (the output names are not touched); the picked-file list is emptied
// and filled with the first dependency of each action block, in file order, with no
// directory view open (so a repeated bare name is added once, a repeated path with a
// directory twice); the omit flags follow the file's OPATH and EPATH statements.
Reopened ReopenPickedFiles(std::string_view typed, NamesState& names, PickedFileList& picked,
                           OmitFlags& omit);

}  // namespace veldo
