// The actions of the SETUP menu's Color and Build submenus: the twelve colour items,
// the desktop fill character and the four Build toggles. They change the setup in
// memory and mark it changed; a colour change rebuilds the main menu.
#pragma once

#include <array>
#include <string>

#include "common/setup_record.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// The twelve colour items of the Color submenu in their order: the menu tag (also the
// item's help) and the name shown. Position n (1..12) is kColourItems[n - 1], and the
// colour's byte is the record's n-th colour byte.
struct ColourItem {
  int tag;
  const char* name;
};
inline constexpr std::array<ColourItem, 12> kColourItems = {{
    {311, "Main Screen Background"}, {312, "Message Bar"},   {313, "Menu Frame"},
    {314, "Menu Window"},            {315, "Menu Text"},     {316, "Menu Selection Letter"},
    {317, "Menu Bar"},               {318, "Message Frame"}, {319, "Message Text"},
    {3110, "Help Frame"},            {3111, "Help Text"},    {3112, "Help Bar"},
}};

// The four items of the Build submenu: the menu tag (the Build slot it flips), the
// label and the selection letter.
struct BuildItem {
  int tag;
  const char* label;
  char letter;
};
inline constexpr std::array<BuildItem, 4> kBuildItems = {{
    {321, "Make Files", 'M'}, {324, "PC-Lint", 'P'}, {325, "Clear+", 'C'}, {326, "Map Files", 'a'}}};

// position 1..12 in the Color submenu's order ("Main Screen Background" ..
// "Help Bar"). Opens the colour chooser; when a colour was chosen it is stored and the
// menu is rebuilt on the same item.
void ChooseColour(VfeSession& session, int position);
// Steps the desktop fill through 176, 177, 178 and blank, then rebuilds the menu.
void NextBackgroundChar(VfeSession& session);
// tag 321, 324, 325, 326 (make file, PC-Lint, Clear+, map files): flips the Y/N slot
// and the item's text.
void ToggleBuildItem(VfeSession& session, int tag);

// The setup byte of a colour position (nullptr outside 1..12) and the item's name.
uint8_t* ColourSlot(SetupRecord& setup, int position);
std::string ColourItemName(int position);  // "Menu Frame"
int ColourPositionOfTag(int tag);          // 311..319 -> 1..9, 3110..3112 -> 10..12, else 0

// The texts of the items that show the setup.
std::string ColourItemText(int position);                      // the name, as wide as the submenu
std::string BuildItemText(const SetupRecord& setup, int tag);  // "Make Files             Yes"
std::string BackgroundItemText(const SetupRecord& setup);      // "Background Char:     " + fill

// Closes the menus and has the main menu, once rebuilt in the new colours, reopen the
// Color submenu on `position` (14: the background character).
void RequestColourReentry(VfeSession& session, int position);
// The number of cursor-down keys that reach a Color submenu position.
int ColourReentryDowns(int position);

// The desktop fill character of a background_char word: 176, 177, 178 or a blank.
char BackgroundFillChar(uint16_t background_char);
// The Y/N slot of a Build tag (321..326), nullptr for any other tag.
char* BuildSlot(SetupRecord& setup, int tag);
const char* BuildSlot(const SetupRecord& setup, int tag);

}  // namespace veldo
