// The project as a whole: the file it is named after, the names "Edit Old File"
// accepts, and forgetting the project ("Reset").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"

namespace veldo {

inline constexpr std::string_view kNotAMakeFile = "You must specify a VELDO-FORGE file.";
inline constexpr std::string_view kResetDone = "VELDO-FORGE has been Reset.";

// Trims the text; it becomes make_file_path, and its name and extension without drive
// and directory become make_file_name. The output names are not touched.
void SetMakeFileName(NamesState& names, std::string_view text);

// A picked file chosen as the project's name source: SetMakeFileName, then the output
// names follow the change from the previous make_file_name (DeriveOutputNames mode 1).
void ChooseMakeFileNameFrom(NamesState& names, std::string_view path, const SetupRecord& setup);

// The make file "Edit Old File" opens for a typed name: trimmed, ".vff" added when the
// name has no extension. nullopt (report kNotAMakeFile) for an empty name or one with
// another extension than vff (at most three characters after the first point, compared
// without regard to case).
std::optional<std::string> ReopenFileName(std::string_view typed);

// Whether a typed name is the word CURRENT (the files picked so far).
bool IsCurrentWord(std::string_view typed);

// The omit flags of the make file writer, cleared; every output name but def_name and
// make_file_name emptied (make_file_path stays); the picked-file list emptied.
void ResetProjectState(OmitFlags& flags, NamesState& names, PickedFileList& picked);

}  // namespace veldo
