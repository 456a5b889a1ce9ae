/*
 * Holds the macro texts by slot and field and keeps them trimmed and within 40 characters. Get,
 * Set and Buffer check both indexes before touching the table, while Normalise restores the rules
 * after texts were changed in place or read from a file.
 */
#include "generator/definitions/macro_table.h"

#include "common/dos/paths.h"

namespace veldo {

namespace {

constexpr std::array<std::string_view, kMacroFieldCount> kMacroEditorLabels = {
    "[comp name]", "[comp only]", "    [mem 1]", "    [mem 2]", "    [mem 3]", "  [nodebug]",
    "    [debug]", "   [flags1]", "   [flags2]", " [targ ext]", " [dept ext]"};

// These follow the definition file's line order, not the memory order above: index 1 is the target
// extension here but "[comp only]" there.
constexpr std::array<std::string_view, kMacroFieldCount> kDefinitionEditorLabels = {
    "Comp Comd:  ", "Targ Ext:   ", "Dep Ext:    ", "Comp no Lnk:", "Mem Model 1:", "Mem Model 2:",
    "Mem Model 3:", "NoDebug Cmd:", "Debug Cmd:  ", "Flags1:     ", "Flags2:     "};

bool ValidField(int field) { return field >= 0 && field < kMacroFieldCount; }

// Get returns a reference, so its empty answer must be an object that outlives the call.
const std::string kEmpty;

}  // namespace

const std::string& MacroTable::Get(int slot, int field) const {
  if (!IsValidToolSlot(slot) || !ValidField(field)) return kEmpty;
  return fields[slot][field];
}

void MacroTable::Set(int slot, int field, std::string_view text) {
  if (!IsValidToolSlot(slot) || !ValidField(field)) return;
  fields[slot][field] = std::string(text.substr(0, kMacroFieldWidth));
}

// Edits made through this pointer bypass the cut in Set; Normalise brings them back to the limit.
std::string* MacroTable::Buffer(int slot, int field) {
  if (!IsValidToolSlot(slot) || !ValidField(field)) return nullptr;
  return &fields[slot][field];
}

void MacroTable::Clear() {
  for (int s = 0; s < kToolSlotCount; ++s) ClearSlot(s);
}

void MacroTable::ClearSlot(int slot) {
  if (!IsValidToolSlot(slot)) return;
  for (std::string& f : fields[slot]) f.clear();
}

void MacroTable::Normalise() {
  for (auto& slot : fields) {
    for (std::string& f : slot) {
      NormaliseMacroText(&f);
      if (f.size() > kMacroFieldWidth) {
        f.resize(kMacroFieldWidth);
        // The cut can expose a new trailing blank: 39 letters, a blank and a letter make 41
        // characters, are cut to 40, then trimmed to 39.
        NormaliseMacroText(&f);
      }
    }
  }
}

void NormaliseMacroText(std::string* text) { *text = dos::Trim(*text); }

std::string_view MacroEditorLabel(int field) {
  return ValidField(field) ? kMacroEditorLabels[field] : "";
}

std::string_view DefinitionEditorLabel(int line) {
  return ValidField(line) ? kDefinitionEditorLabels[line] : "";
}

}  // namespace veldo
