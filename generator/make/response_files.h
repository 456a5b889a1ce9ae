// The linker response files, one per memory model (.LR1 .. .LR3), whose lines come from
// the *LINKON ... *LINKOFF section of the template.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"
#include "generator/make/template_script.h"

namespace veldo {

constexpr const char* kResponseNoNameMessage =
    "Can't Make Make File Name.  File Not Made.  Press a Key";
constexpr const char* kResponseOpenMessage = "VF405: Can't open Link Res File.  File Not Made.";
constexpr const char* kResponseWriteMessage =
    "VF405: Can't write Link Res File.  File Not Made.";

// What the Name fields of *E, *M and *D lines stand for.
struct ResponseNames {
  std::string exe, map, def;
};
// The lines of the template's sections that begin with `on` (*LINKON or *LIBON) and
// end with `off`: *E, *M, *D one line each, *C one line per object, *L one per
// library (or *LN when there is none), *T each field as a line; "\n" after each.
std::string ResponseSectionText(const TemplateList& list, DirectiveKind on, DirectiveKind off,
                                const std::vector<std::string>& objects,
                                const std::vector<std::string>& libraries, const ResponseNames& names);

// The library list of memory model m (1..3): the leading run of non-empty library
// entries, stopping at the first empty one.
std::vector<std::string> ResponseLibraries(const SetupRecord& setup, int model);

// The object path of a picked file: its name cut at the first ".", after obj_dir and a
// "\" unless obj_dir is empty or already ends in "\" or "/".
std::string ObjectPath(const PickedFile& file, std::string_view obj_dir);

// Writes link_response_name + ".LR1", ".LR2", ".LR3" in the current directory. Each is
// written beside the old file and takes its name only when complete, the old one being
// backed up (BackupBeforeWrite) just before. obj_dir is trimmed and stored back into the
// setup. Fails with the message to show when the names are not chosen or a file
// cannot be opened or written; files of earlier models stay as written, and a file
// that failed keeps its previous content under its own name.
// The lines come from the template's list; the libraries and obj_dir from *in.setup.
Outcome WriteLinkResponseFiles(const ProjectInputs& in);

}  // namespace veldo
