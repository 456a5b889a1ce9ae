// The project's make file, make_name + ".VFF": statements, response-file information,
// macro definitions, the dependents of the link step, one compile action block per
// source (with the headers it includes), the special blocks of the template and the
// link or librarian block. Plain function over plain data; the caller shows the
// message of the outcome it returns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"
#include "common/setup_record.h"
#include "common/tool_slots.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/dependency_scanner.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"
#include "generator/make/template_script.h"

namespace veldo {

constexpr const char* kMakeNoNameMessage =
    "Can't Make Executable File Name.  File Not Made.  Press a key.";
constexpr const char* kMakeMacroFileMessage =
    "VF418: Can't Open Macro File.  Can't construct VELDO-FORGE Make File.";
constexpr const char* kMakeOpenMessage = "Can't Open Make File.  Can't Save The File. Press a key.";
constexpr const char* kMakeWriteMessage = "Can't Write Make File.  File Not Made. Press a key.";

// The project macros as the make file writer reads them from LASTMACS: the tool slots'
// macros (common/tool_slots.h), read by the writer's own rule: a line longer than
// kWriterMacroWidth characters runs on into the next field.
constexpr size_t kWriterMacroWidth = 30;
using WriterMacros = ToolMacros;

// Fills the table from the text of a LASTMACS file (line ends as "\n").
WriterMacros ParseWriterMacros(std::string_view text);

// Where the writer reads LASTMACS: the current directory when veldo_dir is empty or
// the setup's use_local_setup is 1, else veldo_dir.
std::string WriterMacroPath(const SetupRecord& setup, std::string_view veldo_dir);
// Where SPECLIBS is read: the current directory when the local setup is in force,
// else veldo_dir.
std::string SpecialLibrariesPath(const SetupRecord& setup, bool local_setup_active,
                                 std::string_view veldo_dir);

// Whether each slot takes part in the make file (language_used).
std::array<bool, kToolSlotCount> LanguagesUsed(const WriterMacros& macros, const PickedFileList& picked,
                                             const TemplateList& list, int target_kind);

// The target of a compiled source in a library build without object dependents:
// exe_dir (trimmed, with one "\") unless the EPATH statement is omitted, then
// "$(*LIBNAME)" or the executable's base, "." and the link slot's target extension.
std::string LibraryTarget(const SetupRecord& setup, const WriterMacros& macros,
                          const OutputNames& names, bool omit_epath);

// Progress of a make file being written: the source whose headers are being looked up
// (the window's third row), then the scanner's rows and notices.
class MakeFileProgress : public ScanObserver {
 public:
  virtual void CompilingSource(std::string_view path) { (void)path; }
};

struct MakeFileResult {
  Outcome outcome;                // written, or the status-line message to show
  bool missing_headers = false;   // a MISSING.VF line was recorded
  bool missing_list_failed = false;  // ...but MISSING.VF could not take it (a notice says so)
  std::vector<std::string> notices;  // the scan's notices, in order (also given to progress)
};

// Writes the make file in the current directory. The file is written beside the old
// one and moved into place only when every byte was written; the old file is backed
// up (BackupBeforeWrite) just before that move, so a failure leaves it untouched.
MakeFileResult WriteMakeFile(const ProjectInputs& in, MakeFileProgress* progress);

}  // namespace veldo
