/*
 * Sets, checks and forgets the name a project is known by. The path and the bare file name are set
 * together from one text, and the output names follow only when a picked file is chosen as the
 * source.
 */
#include "generator/selection_data/project_names.h"

#include "common/dos/paths.h"

namespace veldo {

void SetMakeFileName(NamesState& names, std::string_view text) {
  names.make_file_path = dos::Trim(text);
  names.make_file_name = PickedFileName(names.make_file_path);
}

void ChooseMakeFileNameFrom(NamesState& names, std::string_view path, const SetupRecord& setup) {
  // Copied first because SetMakeFileName overwrites it, and DeriveOutputNames needs both the old
  // and the new name.
  const std::string previous = names.make_file_name;
  SetMakeFileName(names, path);
  DeriveOutputNames(1, previous, names.make_file_name, setup, &names.names);
}

std::optional<std::string> ReopenFileName(std::string_view typed) {
  std::string name = dos::Trim(typed);
  if (name.empty()) return std::nullopt;
  // The extension is that of the file name: a point in a directory does not count.
  std::string base, ext;
  dos::SplitAtFirstPoint(PickedFileName(name), &base, &ext, 3);
  // A name ending in a point gets only the letters, so "prog." and "prog" both become "prog.vff".
  if (ext.empty()) return name + (name.back() == '.' ? "vff" : ".vff");
  if (!dos::EqualsNoCase(ext, "vff")) return std::nullopt;
  return name;
}

bool IsCurrentWord(std::string_view typed) { return dos::EqualsNoCase(dos::Trim(typed), "CURRENT"); }

void ResetProjectState(OmitFlags& flags, NamesState& names, PickedFileList& picked) {
  flags = OmitFlags{};
  OutputNames& n = names.names;
  for (std::string* s : {&n.make_name, &n.exe_name, &n.map_name, &n.link_response_name,
                         &n.lib_response_name, &n.lint_name, &n.clear_name, &names.make_file_name}) {
    s->clear();
  }
  ClearPickedFiles(picked);
}

}  // namespace veldo
