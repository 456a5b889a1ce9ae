/*
 * Keeps the names of the five tool slots in one table and looks them up by slot number. Each
 * lookup checks the number first and gives an empty result for a bad one, so callers may pass any
 * int. The views point at string literals and stay valid for the whole run.
 */
#include "common/tool_slots.h"

#include <iterator>

namespace veldo {

namespace {

// Everything the programs show or name of one slot.
struct SlotNames {
  std::string_view base_name;
  std::string_view menu_label;
  char menu_letter;
  std::string_view title;
};

// The position in the table is the slot number, so the rows must stay in ToolSlot order.
constexpr SlotNames kSlots[] = {
    {"lang1", "Lang 1", '1', "Language 1"},
    {"lang2", "Lang 2", '2', "Language 2"},
    {"lang3", "Lang 3", '3', "Language 3"},
    {"linker", "Linker", 'L', "Linker"},
    {"lib", "Librarian", 'i', "Librarian"},
};
static_assert(std::size(kSlots) == kToolSlotCount, "one entry per tool slot");

constexpr bool TitlesFit() {
  for (const SlotNames& s : kSlots)
    if (s.title.size() > kToolSlotTitleWidth) return false;
  return true;
}
static_assert(TitlesFit(), "a slot's title is wider than the headings that show it");

}  // namespace

std::string_view ToolSlotBaseName(int slot) { return IsValidToolSlot(slot) ? kSlots[slot].base_name : ""; }
std::string_view ToolSlotMenuLabel(int slot) { return IsValidToolSlot(slot) ? kSlots[slot].menu_label : ""; }
char ToolSlotMenuLetter(int slot) { return IsValidToolSlot(slot) ? kSlots[slot].menu_letter : '\0'; }
std::string_view ToolSlotTitle(int slot) { return IsValidToolSlot(slot) ? kSlots[slot].title : ""; }

std::string PaddedToolSlotTitle(int slot) {
  std::string title(ToolSlotTitle(slot));
  // "Linker" gets four blanks; an invalid slot gives ten.
  title.resize(kToolSlotTitleWidth, ' ');
  return title;
}

}  // namespace veldo
