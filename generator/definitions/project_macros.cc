#include "generator/definitions/project_macros.h"

#include "common/definition_file.h"
#include "common/dos/file.h"

namespace veldo {

namespace {

constexpr std::string_view kLastmacsBase = "lastmacs";

}  // namespace

bool ReadLastmacs(std::string_view dos_path, MacroTable* table) {
  table->Clear();
  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Read, dos::FileKind::Text);
  if (!file) return false;
  std::string line;
  for (int i = 0; i < kLanguageSlotCount * kMacroFieldCount; ++i) {
    if (!file.Gets(&line, kLastmacsLineBuffer)) break;
    table->Set(i / kMacroFieldCount, i % kMacroFieldCount,
               CutAtZeroByte(std::string_view(line).substr(0, kMacroFieldWidth)));
  }
  file.Close();
  table->Normalise();
  return true;
}

bool WriteLastmacs(std::string_view dos_path, const MacroTable& table) {
  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Write, dos::FileKind::Text);
  if (!file) return false;
  for (const auto& slot : table.fields) {
    for (const std::string& field : slot) {
      file.Write(field);
      file.Write("\n");
    }
  }
  return file.Close();
}

void CopyCodeExtensions(const MacroTable& table, SetupRecord* setup) {
  const int dep = static_cast<int>(MacroField::dep_ext);
  SetSlot(setup->source_ext_1, table.Get(0, dep));
  SetSlot(setup->source_ext_2, table.Get(1, dep));
  SetSlot(setup->source_ext_3, table.Get(2, dep));
}

bool LoadProjectMacros(MacroTable* table, SetupRecord* setup, const DefinitionPlace& place) {
  bool read = ReadLastmacs(DefinitionFilePath(kLastmacsBase, place), table);
  CopyCodeExtensions(*table, setup);
  return read;
}

SaveMacrosResult SaveProjectMacros(MacroTable* table, SetupRecord* setup,
                                   const DefinitionPlace& place) {
  table->Normalise();
  CopyCodeExtensions(*table, setup);
  SaveMacrosResult result;
  result.lastmacs_written = WriteLastmacs(DefinitionFilePath(kLastmacsBase, place), *table);
  return result;
}

ResetResult ResetLanguageMacros(int slot, MacroTable* table, SetupRecord* setup,
                                const DefinitionPlace& place) {
  ResetResult result;
  if (!IsValidSlot(slot)) return result;
  table->ClearSlot(slot);
  auto lines = ReadDefinitionLinesForReset(DefinitionFilePath(SlotBaseName(slot), place));
  if (!lines) return result;
  result.definition_found = true;
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::string& text = (*lines)[i];
    if (!text.empty()) table->Set(slot, kDefinitionLineField[i], text);
  }
  result.saved = SaveProjectMacros(table, setup, place);
  return result;
}

}  // namespace veldo
