// The project macros: for each of the five tools eleven short texts (commands,
// switches, flags, extensions), at most 40 characters each. LASTMACS.VF holds them on
// disk; the make file writer reads that file each time it writes a make file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/tool_slots.h"

namespace veldo {

struct MacroTable {
  // fields[slot][field] (MacroField order); every text at most kMacroFieldWidth
  // characters.
  ToolMacros fields;

  // Empty text for an invalid slot or field.
  const std::string& Get(int slot, int field) const;
  const std::string& Get(ToolSlot slot, MacroField field) const {
    return Get(static_cast<int>(slot), static_cast<int>(field));
  }
  // Stores a text cut to 40 characters; an invalid slot or field changes nothing.
  void Set(int slot, int field, std::string_view text);
  void Set(ToolSlot slot, MacroField field, std::string_view text) {
    Set(static_cast<int>(slot), static_cast<int>(field), text);
  }
  // The buffer the macro editor's form edits in place (nullptr when invalid).
  std::string* Buffer(int slot, int field);

  void Clear();
  void ClearSlot(int slot);
  // NormaliseMacroText on all 55 fields, and the 40-character limit.
  void Normalise();
};

// A text made only of blanks becomes empty; otherwise every leading and trailing byte
// below 33 (blank, tab, line ends, other control characters) is removed. Bytes of 128
// and above are ordinary characters.
void NormaliseMacroText(std::string* text);

// The labels the two editors show for each field (memory order).
std::string_view MacroEditorLabel(int field);      // "[comp name]" ... " [dept ext]"
std::string_view DefinitionEditorLabel(int line);  // file order: "Comp Comd:  " ...

}  // namespace veldo
