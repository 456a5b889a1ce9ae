/*
 * Moves the project macros between LASTMACS.VF, the definition files and the table in memory.
 * Loading and saving both pass through CopyCodeExtensions, which keeps the setup's three source
 * extensions equal to the compiler slots' dependency extensions. A reset rebuilds one slot and
 * then saves the whole table.
 */
#include "generator/definitions/project_macros.h"

#include <optional>
#include <utility>

#include "common/definition_file.h"

namespace veldo {

bool ReadLastmacs(std::string_view dos_path, MacroTable* table) {
  // Clearing first means a failed read leaves no macros of the previous project behind.
  table->Clear();
  std::optional<ToolMacros> read = ReadLastmacsFile(dos_path);
  if (!read) return false;
  table->fields = std::move(*read);
  table->Normalise();
  return true;
}

bool WriteLastmacs(std::string_view dos_path, const MacroTable& table) {
  return WriteLastmacsFile(dos_path, table.fields);
}

void CopyCodeExtensions(const MacroTable& table, SetupRecord* setup) {
  const int dep = FieldIndex(MacroField::dep_ext);
  SetSlot(setup->source_ext_1, table.Get(0, dep));
  SetSlot(setup->source_ext_2, table.Get(1, dep));
  SetSlot(setup->source_ext_3, table.Get(2, dep));
}

bool LoadProjectMacros(MacroTable* table, SetupRecord* setup, const DefinitionPlace& place) {
  bool read = ReadLastmacs(DefinitionFilePath(kLastmacsBaseName, place), table);
  // Runs after a failed read too, so the setup's source extensions then become empty like the
  // table.
  CopyCodeExtensions(*table, setup);
  return read;
}

SaveMacrosResult SaveProjectMacros(MacroTable* table, SetupRecord* setup,
                                   const DefinitionPlace& place) {
  // Normalising comes first so that the setup and the file both receive the trimmed texts.
  table->Normalise();
  CopyCodeExtensions(*table, setup);
  SaveMacrosResult result;
  result.lastmacs_written = WriteLastmacs(DefinitionFilePath(kLastmacsBaseName, place), *table);
  return result;
}

ResetResult ResetLanguageMacros(int slot, MacroTable* table, SetupRecord* setup,
                                const DefinitionPlace& place) {
  ResetResult result;
  if (!IsValidToolSlot(slot)) return result;
  // An invalid slot has already returned with the table untouched; from here on the old texts are
  // lost even if the definition file is missing.
  table->ClearSlot(slot);
  auto lines = ReadDefinitionLinesForReset(DefinitionFilePath(ToolSlotBaseName(slot), place));
  if (!lines) return result;
  result.definition_found = true;
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string& text = (*lines)[i];
    // The file's line order differs from the field order, so kDefinitionLineField gives the field
    // for each line.
    if (!text.empty()) table->Set(slot, kDefinitionLineField[i], text);
  }
  result.saved = SaveProjectMacros(table, setup, place);
  return result;
}

}  // namespace veldo
