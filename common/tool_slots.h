// The five tools a project is built with, in their fixed order: three languages
// (compilers or assemblers), the linker and the librarian. The order is the one of the
// project macros, of LASTMACS.VF, of the definition files LANG1 ... LIB, of the
// template's *MACRO1 ... *MACRO5 words and of every menu and screen that lists the
// tools; both programs take it from here.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veldo {

enum class ToolSlot : int {
  kLang1 = 0,
  kLang2 = 1,
  kLang3 = 2,
  kLinker = 3,
  kLibrarian = 4,
};

constexpr int kToolSlotCount = 5;
// Slots 0 .. kCompilerSlotCount-1 hold compilers or assemblers: their dependency
// extensions are the code-file extensions.
constexpr int kCompilerSlotCount = 3;
constexpr int kLinkerSlot = static_cast<int>(ToolSlot::kLinker);
constexpr int kLibrarianSlot = static_cast<int>(ToolSlot::kLibrarian);

constexpr bool IsValidToolSlot(int slot) { return slot >= 0 && slot < kToolSlotCount; }

// The base name of the slot's definition file: "lang1", "lang2", "lang3", "linker",
// "lib". "" for an invalid slot.
std::string_view ToolSlotBaseName(int slot);
// The slot in a menu: "Lang 1", "Lang 2", "Lang 3", "Linker", "Librarian", and the
// letter that chooses it ('1', '2', '3', 'L', 'i'). "" and 0 for an invalid slot.
std::string_view ToolSlotMenuLabel(int slot);
char ToolSlotMenuLetter(int slot);
// The slot's full name, at most kToolSlotTitleWidth characters: "Language 1",
// "Language 2", "Language 3", "Linker", "Librarian". "" for an invalid slot.
std::string_view ToolSlotTitle(int slot);
constexpr size_t kToolSlotTitleWidth = 10;
// The full name filled up with blanks to kToolSlotTitleWidth, so that headings that
// show it keep one width for every slot.
std::string PaddedToolSlotTitle(int slot);

// The eleven macros of a slot, in their fixed order: the order of the macro table in
// memory and of a slot's lines in LASTMACS.VF. (A definition file holds the same
// eleven texts in another order; see common/definition_file.h.)
enum class MacroField : int {
  compile_cmd = 0,
  compile_only_cmd = 1,
  model1 = 2,
  model2 = 3,
  model3 = 4,
  nodebug = 5,
  debug = 6,
  flags1 = 7,
  flags2 = 8,
  target_ext = 9,
  dep_ext = 10,
};
constexpr int kMacroFieldCount = 11;
constexpr int FieldIndex(MacroField field) { return static_cast<int>(field); }
// A macro holds at most this many characters.
constexpr size_t kMacroFieldWidth = 40;

// The macros of every slot: [slot][field], the fields in MacroField order.
using SlotMacros = std::array<std::string, kMacroFieldCount>;
using ToolMacros = std::array<SlotMacros, kToolSlotCount>;

}  // namespace veldo
