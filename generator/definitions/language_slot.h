// The five tools the generator knows, in their fixed order: the order of the macro
// table's slots and of LASTMACS.VF.
#pragma once

#include <string_view>

namespace veldo {

enum class LanguageSlot : int {
  kLang1 = 0,
  kLang2 = 1,
  kLang3 = 2,
  kLinker = 3,
  kLibrarian = 4,
};

constexpr int kLanguageSlotCount = 5;
// The slots that hold compilers or assemblers (their dependency extensions are the
// code-file extensions).
constexpr int kCompilerSlotCount = 3;

constexpr bool IsValidSlot(int slot) { return slot >= 0 && slot < kLanguageSlotCount; }

// "lang1", "lang2", "lang3", "linker", "lib"; "" for an invalid slot.
std::string_view SlotBaseName(int slot);
// "Lang 1", "Lang 2", "Lang 3", "Linker", "Librarian"; "" for an invalid slot.
std::string_view SlotMenuLabel(int slot);

}  // namespace veldo
