// The main menu: the menu bar and its pull-downs, from which every screen of VFE is
// reached; the information window, the Alt-L toggle, the exit question, and the
// rebuild after a colour change. What it remembers between runs is the session's
// main_menu (MainMenuState, vfe_session.h).
#pragma once

#include <string>

#include "common/window/menu.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// Installs the hot keys that work in every screen and the exit question.
void InstallMainMenu(VfeSession& session);

// Runs the menu system until Esc on the menu bar (rebuilding it after colour changes).
void RunMainMenu(VfeSession& session);

// Alt-L: executables <-> libraries.
void ToggleTargetKind(VfeSession& session);
// Alt-I and TOOLBOX / Information.
void ShowInformation(VfeSession& session);
// The exit question (asked when the setup changed); Esc there runs the menu again.
void AskSaveOnExit(VfeSession& session);
// The Color submenu's open action: in local scope only "Message Bar" can be chosen.
void SetColourItemsEnabled(VfeSession& session);
// RequestColourReentry, ColourReentryDowns and the texts of the items that show the
// setup: colour_items.h.

// The whole menu tree in the setup's colours (the bar with every pull-down).
win::Menu BuildMainMenuTree(VfeSession& session);

// The information window's 18 lines.
const char* const* InformationLines();

}  // namespace veldo
