// The main menu: the menu bar and its pull-downs, from which every screen of VFE is
// reached; the information window, the Alt-L toggle, the exit question, and the
// rebuild after a colour change.
#pragma once

#include <string>

#include "common/window/menu.h"

namespace veldo {

struct MainMenuState {
  // Position in the Color submenu to reopen after a colour change (1..12 the colour
  // items, 14 the background character); 0: none.
  int colour_reentry = 0;
  bool info_open = false;  // the information window is on the screen
};

MainMenuState& MainMenu();

// Installs the hot keys that work in every screen and the exit question.
void InstallMainMenu();

// Runs the menu system until Esc on the menu bar (rebuilding it after colour changes).
void RunMainMenu();

// Alt-L: executables <-> libraries.
void ToggleTargetKind();
// Alt-I and TOOLBOX / Information.
void ShowInformation();
// The exit question (asked when the setup changed); Esc there runs the menu again.
void AskSaveOnExit();
// The Color submenu's open action: in local scope only "Message Bar" can be chosen.
void SetColourItemsEnabled();
// Closes the menus and reopens the Color submenu on `position` after the rebuild.
void RequestColourReentry(int position);

// The texts of the items that show the setup.
std::string BuildItemText(int tag);         // "Make Files             Yes"
std::string BackgroundItemText();           // "Background Char:     " + fill character
// The number of cursor-down keys that reach a Color submenu position.
int ColourReentryDowns(int position);

// The whole menu tree in the setup's colours (the bar with every pull-down).
win::Menu BuildMainMenuTree();

// The information window's 18 lines.
const char* const* InformationLines();

}  // namespace veldo
