// Loading, saving and resetting the project macros in LASTMACS.VF (its format:
// common/lastmacs_file.h). After every load and save the dependency extensions of the
// three compiler slots are copied into the setup's source_ext_1..3 (the code-file
// extensions of the file views).
#pragma once

#include <string_view>

#include "common/lastmacs_file.h"
#include "common/setup_record.h"
#include "generator/definitions/definition_path.h"
#include "generator/definitions/macro_table.h"

namespace veldo {

// Reads a LASTMACS.VF into a table: all fields emptied, then one field per line (its
// first 40 characters), at most 55 lines, then normalised. A file that cannot be
// opened leaves the table empty; false then.
bool ReadLastmacs(std::string_view dos_path, MacroTable* table);
// Writes the table's 55 fields as 55 lines. False when the file cannot be created or
// written (the old file, if any, stays as it was).
bool WriteLastmacs(std::string_view dos_path, const MacroTable& table);

// source_ext_1..3 = dep_ext of slots 0..2 (at most 16 characters each).
void CopyCodeExtensions(const MacroTable& table, SetupRecord* setup);

// Replaces the whole table from the place's LASTMACS.VF (a missing file is no error:
// every macro empty), then refreshes the code extensions. True when the file was read.
bool LoadProjectMacros(MacroTable* table, SetupRecord* setup, const DefinitionPlace& place);

struct SaveMacrosResult {
  bool lastmacs_written = false;  // a LASTMACS.VF that cannot be written is not reported
  // Always true: the caller saves the configuration record next (SaveSetup), so the
  // refreshed code extensions reach veldo.ini at once.
  bool save_setup = true;
};
// Normalises the table, refreshes the code extensions and writes LASTMACS.VF.
SaveMacrosResult SaveProjectMacros(MacroTable* table, SetupRecord* setup,
                                   const DefinitionPlace& place);

struct ResetResult {
  // False when the slot's definition file could not be opened: the slot is then
  // empty in memory, nothing is saved and LASTMACS.VF keeps its content.
  bool definition_found = false;
  SaveMacrosResult saved;  // meaningful when definition_found
};
// Empties the slot and fills it from the slot's definition file (the first eleven
// lines, with the reset reader's 30-character cut; empty lines leave their field
// empty), then SaveProjectMacros.
ResetResult ResetLanguageMacros(int slot, MacroTable* table, SetupRecord* setup,
                                const DefinitionPlace& place);

}  // namespace veldo
