/*
 * Turns a slot number into its base name or menu label by indexing two arrays kept in the same
 * slot order.
 */
#include "generator/definitions/language_slot.h"

#include <array>

namespace veldo {

namespace {
constexpr std::array<std::string_view, kLanguageSlotCount> kBaseNames = {"lang1", "lang2", "lang3",
                                                                         "linker", "lib"};
constexpr std::array<std::string_view, kLanguageSlotCount> kMenuLabels = {
    "Lang 1", "Lang 2", "Lang 3", "Linker", "Librarian"};
}  // namespace

// The range test precedes the index, so -1 or 5 gives empty text.
std::string_view SlotBaseName(int slot) { return IsValidSlot(slot) ? kBaseNames[slot] : ""; }
std::string_view SlotMenuLabel(int slot) { return IsValidSlot(slot) ? kMenuLabels[slot] : ""; }

}  // namespace veldo
