// The base names of every generated file, the rule that keeps them following the
// make-file name, the fixed extensions, and the backup of a file about to be replaced.
#pragma once

#include <string>
#include <string_view>

#include "common/dos/file.h"
#include "common/setup_record.h"

namespace veldo {

// Eight base names without extension; all empty at start-up.
struct OutputNames {
  std::string make_name;           // the make file; the default for all others
  std::string exe_name;            // the executable or library the make file builds
  std::string map_name;            // the *M lines and the map-file line
  std::string link_response_name;  // the linker response files (not in the form)
  std::string def_name;            // the definitions-file line; "" without def files
  std::string lib_response_name;   // collected in the form; no writer uses it
  std::string lint_name;           // the lint list
  std::string clear_name;          // the documentation list

  bool operator==(const OutputNames&) const = default;
};

// The output names and the file the project is currently named after.
struct NamesState {
  OutputNames names;
  std::string make_file_name;  // name with extension, no directory
  std::string make_file_path;  // its full path
};

// mode 1: the make-file name has just changed from `previous` (a name with extension)
// to `make_file_name`; every name that equalled the old base (without regard to case)
// follows to the new one. mode 0: only fill the empty names. In both modes empty
// names take the make name, and def_name is "" unless use_def_files is "Y".
void DeriveOutputNames(int mode, std::string_view previous, std::string_view make_file_name,
                       const SetupRecord& setup, OutputNames* names);

// The unique-names form, before and after it runs. Before: an empty make name takes
// the make-file name's base; a default map or def name that is not "NONE" is offered.
// After (however the form was left): the seven names are trimmed, the map and def
// names become the setup's defaults for the next use, and the empty names are filled.
// Returns true when the setup record changed.
void PrepareUniqueNames(NamesState* state, const SetupRecord& setup);
bool AcceptUniqueNames(NamesState* state, SetupRecord* setup);

// Names of the generated files (all in the current directory).
constexpr const char* kMissingHeadersFile = "MISSING.VF";
std::string MakeFileOutputName(const OutputNames& names);               // make_name + ".VFF"
std::string LinkResponseFileName(const OutputNames& names, int model);  // + ".LR1".."LR3"
std::string LintListFileName(const OutputNames& names);                 // lint_name + ".lnt"
std::string ClearListFileName(const OutputNames& names);                // clear_name + ".l"

// The backup name of a generated file: its name cut at the first "." plus ".b-" and a
// letter chosen by its extension (vff: s, lr1..lr3: 1..3, l: c, lnt: p; case-blind).
// A point in a directory part does not cut. "" for any other extension.
std::string BackupName(std::string_view file_name);

enum class BackupOutcome {
  Off,        // backups switched off
  NoFile,     // no ordinary file of that name
  Moved,      // the file now has its backup name
  NotMoved,   // the rename failed (the backup exists already): the old backup is kept
};

// Called by every writer just before its new file takes the name. With backups on and
// the file present, renames it to its backup name without ever replacing a file. A
// failed rename is not reported to the user; the outcome is for tests.
BackupOutcome BackupBeforeWrite(std::string_view file_name, const SetupRecord& setup);

// Ends every writer's file: backs the old file up (BackupBeforeWrite), then moves the
// complete new one into place. When that move fails, a backup just made takes the
// file's name again, so the old file is still found under it. False when the new
// file did not take the name.
bool BackUpAndMoveIntoPlace(dos::File* file, std::string_view file_name, const SetupRecord& setup);

}  // namespace veldo
