/*
 * Carries out the Color and Build menu actions on the setup held in the session. ColourSlot and
 * BuildSlot turn a menu position or tag into a pointer to its setup field, and the action stores
 * the new value through it; the fill character is stepped in background_char directly. Colour and
 * fill changes finish with RequestColourReentry to have the menus rebuilt, while a Build toggle
 * only rewrites its own item's text.
 */
#include "generator/ui/colour_items.h"

#include <array>
#include <utility>

#include "common/window/colour_chooser.h"
#include "common/window/keyboard.h"
#include "common/window/menu.h"

namespace veldo {

namespace {

constexpr int kBackgroundPosition = 14;

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

uint8_t* ColourSlot(SetupRecord& setup, int position) {
  // The twelve colour bytes lead the record in the Color submenu's order.
  if (position < 1 || position > static_cast<int>(kColourItems.size())) return nullptr;
  // This steps from the first colour byte, so the twelve fields must stay adjacent and in menu
  // order: position 3 is the byte two past colour_main_background.
  return &setup.colour_main_background + (position - 1);
}

std::string ColourItemName(int position) {
  if (position < 1 || position > static_cast<int>(kColourItems.size())) return "";
  return kColourItems[position - 1].name;
}

// The tags jump from 319 to 3110, so the position is found by search rather than by subtraction:
// 3110 sits at index 9 and gives 10.
int ColourPositionOfTag(int tag) {
  for (size_t i = 0; i < kColourItems.size(); ++i) {
    if (kColourItems[i].tag == tag) return static_cast<int>(i) + 1;
  }
  return 0;
}

char BackgroundFillChar(uint16_t background_char) {
  switch (background_char) {
    case 0xFFB0: return static_cast<char>(176);
    case 0xFFB1: return static_cast<char>(177);
    case 0xFFB2: return static_cast<char>(178);
    default: return ' ';
  }
}

// Tags 322 and 323 have slots here although kBuildItems has no menu item for them.
const char* BuildSlot(const SetupRecord& setup, int tag) {
  switch (tag) {
    case 321: return setup.build_make;
    case 322: return setup.build_response;
    case 323: return setup.build_lib_response;
    case 324: return setup.build_lint;
    case 325: return setup.build_clear;
    case 326: return setup.build_map;
    default: return nullptr;
  }
}

char* BuildSlot(SetupRecord& setup, int tag) {
  return const_cast<char*>(BuildSlot(std::as_const(setup), tag));
}

std::string ColourItemText(int position) { return PadTo(ColourItemName(position), 22); }

std::string BuildItemText(const SetupRecord& setup, int tag) {
  std::string label;
  for (const BuildItem& b : kBuildItems) {
    if (b.tag == tag) label = b.label;
  }
  const char* slot = BuildSlot(setup, tag);
  // Only a leading 'N' shows as " No"; an empty slot, or a tag without one, shows as "Yes". Both
  // words take three characters, which ToggleBuildItem relies on when it replaces the end of the
  // text.
  bool no = slot != nullptr && slot[0] == 'N';
  return PadTo(label, 23) + (no ? " No" : "Yes");
}

// The fill must stay the last character of this text, because NextBackgroundChar reads it back
// from there.
std::string BackgroundItemText(const SetupRecord& setup) {
  return std::string("Background Char:     ") + BackgroundFillChar(setup.background_char);
}

void RequestColourReentry(VfeSession& session, int position) {
  session.main_menu.colour_reentry = position;
  for (int i = 0; i < 3; ++i) win::PushKey(session.kit, win::kEsc);
}

int ColourReentryDowns(int position) {
  // The background character is the thirteenth item; the kit's bar wraps, so the
  // count is the item's distance from the first one.
  if (position == kBackgroundPosition) return 12;
  // The first item needs no key, so position 3 takes two downs.
  return position > 0 ? position - 1 : 0;
}

void ChooseColour(VfeSession& session, int position) {
  SetupState& setup = session.setup;
  uint8_t* slot = ColourSlot(setup.record, position);
  if (slot == nullptr) return;
  win::ColourChooserSpec spec;
  spec.row = 5;
  spec.col = 5;
  spec.start = *slot;
  spec.title = "[ " + ColourItemName(position) + " ]";
  spec.frame_attr = setup.record.colour_message_frame;
  spec.text_attr = setup.record.colour_message_text;
  int chosen = win::ChooseColour(session.kit, spec);
  // A result outside 0 to 0x7F leaves the setup unmarked and the menus open.
  if (chosen >= 0x80 || chosen < 0) return;
  *slot = static_cast<uint8_t>(chosen);
  setup.setup_changed = true;
  RequestColourReentry(session, position);
}

void NextBackgroundChar(VfeSession& session) {
  SetupState& setup = session.setup;
  setup.setup_changed = true;
  const win::MenuItem* item = win::FindMenuItem(session.kit, 3114);
  // The step starts from the character the menu item shows; the record is consulted only when the
  // item is missing or its text is empty.
  unsigned char shown = item != nullptr && !item->text.empty()
                            ? static_cast<unsigned char>(item->text.back())
                            : static_cast<unsigned char>(BackgroundFillChar(setup.record.background_char));
  switch (shown) {
    case 176: setup.record.background_char = 0xFFB1; break;
    case 177: setup.record.background_char = 0xFFB2; break;
    case 178: setup.record.background_char = 0x0020; break;
    default: setup.record.background_char = 0xFFB0; break;
  }
  win::SetMenuItemText(session.kit, 3114, BackgroundItemText(setup.record));
  RequestColourReentry(session, kBackgroundPosition);
}

void ToggleBuildItem(VfeSession& session, int tag) {
  SetupState& setup = session.setup;
  char* slot = BuildSlot(setup.record, tag);
  if (slot == nullptr) return;
  setup.setup_changed = true;
  const win::MenuItem* item = win::FindMenuItem(session.kit, tag);
  std::string text = item != nullptr ? item->text : BuildItemText(setup.record, tag);
  // The shown text decides the direction, not the slot, so the item and the stored letter agree
  // after the flip.
  bool was_yes = text.size() >= 3 && text.compare(text.size() - 3, 3, "Yes") == 0;
  if (text.size() < 3) text.append(3 - text.size(), ' ');
  text.replace(text.size() - 3, 3, was_yes ? " No" : "Yes");
  StoreSlot(slot, 3, was_yes ? "N" : "Y");
  win::SetMenuItemText(session.kit, tag, text);
}

}  // namespace veldo
