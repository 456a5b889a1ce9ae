/*
 * Derives the base names of the generated files from the make-file name, adds their extensions,
 * and backs up an old file before a new one replaces it. The names live in one OutputNames that
 * the callers own and these functions edit in place. PrepareUniqueNames loads the setup's defaults
 * into it for the form; AcceptUniqueNames stores the edited names back, then has DeriveOutputNames
 * fill the gaps. BackUpAndMoveIntoPlace runs BackupBeforeWrite, which takes its target from
 * BackupName.
 */
#include "generator/make/output_names.h"

#include "common/dos/file.h"
#include "common/dos/paths.h"

namespace veldo {

namespace {

bool DefFilesWanted(const SetupRecord& setup) {
  return dos::ToUpper(SlotText(setup.use_def_files)) == "Y";
}

// Where the file-name part of a path begins (after the last '\', '/' or ':').
size_t NameStart(std::string_view path) {
  size_t pos = path.find_last_of("\\/:");
  return pos == std::string_view::npos ? 0 : pos + 1;
}

}  // namespace

void DeriveOutputNames(int mode, std::string_view previous, std::string_view make_file_name,
                       const SetupRecord& setup, OutputNames* names) {
  const std::string fresh = dos::CutAtFirstPoint(make_file_name);
  if (mode == 1) {
    // Going from APP.VFF to TOOL.VFF turns an exe_name of "app" into "TOOL" but leaves "DEMO"
    // alone.
    const std::string old = dos::CutAtFirstPoint(previous);
    for (std::string* name : {&names->make_name, &names->exe_name, &names->map_name,
                              &names->link_response_name, &names->lib_response_name,
                              &names->lint_name, &names->clear_name}) {
      if (dos::EqualsNoCase(*name, old)) *name = fresh;
    }
    if (dos::EqualsNoCase(names->def_name, old)) {
      names->def_name = dos::ToUpper(SlotText(setup.use_def_files)) == "N" ? "" : fresh;
    }
  }
  // make_name must be filled first, since the loop below copies it into the other empty names.
  if (names->make_name.empty()) names->make_name = fresh;
  for (std::string* name : {&names->exe_name, &names->map_name, &names->link_response_name,
                            &names->def_name, &names->lib_response_name, &names->lint_name,
                            &names->clear_name}) {
    if (name->empty()) *name = names->make_name;
  }
  // Comes last because the loop above would fill an emptied def_name again.
  if (!DefFilesWanted(setup)) names->def_name.clear();
}

void PrepareUniqueNames(NamesState* state, const SetupRecord& setup) {
  OutputNames& n = state->names;
  if (n.make_name.empty()) n.make_name = dos::CutAtFirstPoint(state->make_file_name);
  const std::string map = SlotText(setup.default_map_name);
  const std::string def = SlotText(setup.default_def_name);
  // NONE keeps the name already held, while a blank default empties it until AcceptUniqueNames
  // fills it.
  if (!dos::EqualsNoCase(map, "NONE")) n.map_name = map;
  if (!dos::EqualsNoCase(def, "NONE")) n.def_name = def;
}

bool AcceptUniqueNames(NamesState* state, SetupRecord* setup) {
  OutputNames& n = state->names;
  for (std::string* name : {&n.make_name, &n.exe_name, &n.map_name, &n.def_name,
                            &n.lib_response_name, &n.lint_name, &n.clear_name}) {
    *name = dos::Trim(*name);
  }
  // Compared before the slots are overwritten. The slots in turn are set before DeriveOutputNames
  // runs, so a name left blank is saved blank and not as the make name.
  const bool changed = SlotText(setup->default_map_name) != n.map_name ||
                       SlotText(setup->default_def_name) != n.def_name;
  SetSlot(setup->default_map_name, n.map_name);
  SetSlot(setup->default_def_name, n.def_name);
  DeriveOutputNames(0, "", state->make_file_name, *setup, &n);
  return changed;
}

std::string MakeFileOutputName(const OutputNames& names) { return names.make_name + ".VFF"; }

std::string LinkResponseFileName(const OutputNames& names, int model) {
  return names.link_response_name + ".LR" + std::to_string(model);
}

std::string LintListFileName(const OutputNames& names) { return names.lint_name + ".lnt"; }

std::string ClearListFileName(const OutputNames& names) { return names.clear_name + ".l"; }

std::string BackupName(std::string_view file_name) {
  const size_t start = NameStart(file_name);
  const std::string_view name = file_name.substr(start);
  // The extension starts after the last point but the base ends at the first, so A.B.VFF becomes
  // A.b-s, and A.C.VFF would share that backup name.
  const size_t last_point = name.rfind('.');
  if (last_point == std::string_view::npos) return "";
  const std::string ext = dos::ToLower(name.substr(last_point + 1));
  std::string letter;
  if (ext == "vff") {
    letter = "s";
  } else if (ext == "lr1" || ext == "lr2" || ext == "lr3") {
    // Keeps the digit: lr2 gives 2.
    letter = ext.substr(2);
  } else if (ext == "l") {
    letter = "c";
  } else if (ext == "lnt") {
    letter = "p";
  } else {
    return "";
  }
  return std::string(file_name.substr(0, start)) + dos::CutAtFirstPoint(name) + ".b-" + letter;
}

BackupOutcome BackupBeforeWrite(std::string_view file_name, const SetupRecord& setup) {
  if (setup.backups == 0) return BackupOutcome::Off;
  if (!dos::Exists(file_name) || dos::IsDirectory(file_name)) return BackupOutcome::NoFile;
  const std::string backup = BackupName(file_name);
  if (backup.empty()) return BackupOutcome::NotMoved;
  return dos::RenameFile(file_name, backup) ? BackupOutcome::Moved : BackupOutcome::NotMoved;
}

bool BackUpAndMoveIntoPlace(dos::File* file, std::string_view file_name, const SetupRecord& setup) {
  const BackupOutcome backup = BackupBeforeWrite(file_name, setup);
  if (file->Close()) return true;
  // The old file gets its name back only if this call moved it away and nothing holds the name
  // now.
  if (backup == BackupOutcome::Moved && !dos::Exists(file_name)) dos::RenameFile(BackupName(file_name), file_name);
  return false;
}

}  // namespace veldo
