// Everything VFE keeps while it runs, in one object: main makes the window kit and one
// session on it, and every menu action and screen is given the session. The pure parts
// (readers, writers, the template, the scanner, the output-name rules) are given only
// the member they work on, never the session.
//
// Who owns what: main owns the Kit and the session, the Kit made first so that it
// outlives the session (the picked-file list's count hook draws on it, and the fatal
// hook restores the saved screen through it). The session refers to the Kit and owns
// each state below as a plain member. A test makes a Kit on a headless backend and a
// fresh session on it, and so starts from the program's first state.
#pragma once

#include <functional>

#include "common/window/kit.h"
#include "generator/core/app_state.h"
#include "generator/core/setup_state.h"
#include "generator/definitions/macro_table.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/template_script.h"
#include "generator/selection_data/selection_state.h"

namespace veldo {

// What the main menu remembers between two runs of its menu system.
struct MainMenuState {
  // Position in the Color submenu to reopen after a colour change (1..12 the colour
  // items, 14 the background character); 0: none.
  int colour_reentry = 0;
  bool info_open = false;  // the information window is on the screen
};

// The setup review (Alt-R) is on the screen: a second Alt-R does nothing.
struct ReviewState {
  bool review_open = false;
};

struct VfeSession {
  explicit VfeSession(win::Kit& screen_kit) : kit(screen_kit) {}
  VfeSession(const VfeSession&) = delete;
  VfeSession& operator=(const VfeSession&) = delete;

  // The window kit every screen of the session draws on and reads keys from.
  win::Kit& kit;

  SetupState setup;                 // the setup record, its scope, the start directory
  AppState app;                     // shared directory, help bar, saved DOS screen
  MacroTable macros;                // the project macros (LASTMACS)
  PickedFileList picked_files;      // the project's source files
  TemplateState template_script;    // TEMPLATE's directives and settings
  NamesState names;                 // output names and the make file's name
  SelectionState selection;         // drive menu, directories, viewed directory
  MainMenuState main_menu;
  ReviewState review;

  // The question asked at the normal end when the setup changed; the main menu sets
  // it (it may run the menu again), so that the end of the program needs no menu.
  std::function<void()> exit_question;
};

}  // namespace veldo
