// Menus defined as data: a bar or a pull-down, item by item, with submenus. RunMenu
// shows the menu and runs the user's choices until the menu system ends.
//
// Keys: the arrows move the bar (items that are disabled or headings are passed over,
// and the bar wraps); Enter or an item's selection letter (either case) chooses it; an
// item's hot key chooses it from anywhere in the menu system. Choosing runs the
// item's action with the menu still shown; an item with a submenu runs its action
// first and then opens the submenu. Down on a horizontal bar opens the highlighted
// item's submenu; Left and Right in a pull-down of a horizontal bar close it and open
// the neighbour's. Esc closes the current pull-down; on the first menu it ends the
// menu system. A left click on an item chooses it, a right click is Esc. F1 (the help
// key) shows the help category of the highlighted item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/window/keys.h"
#include "common/window/kit.h"
#include "common/window/window.h"

namespace win {

struct Menu;

struct MenuItem {
  int row = 0, col = 0;  // inside the menu's window
  std::string text{};    // cut at the window's inside edge
  char letter = 0;       // selection letter, matched in either case; 0: none
  int tag = 0;
  int help = 0;          // help category while highlighted; 0: none
  std::function<void()> action{};
  KeyCode hotkey = 0;    // 0: none
  bool closes = false;   // choosing it ends the menu system after its action
  bool disabled = false;
  bool heading = false;  // shown in the text colour, never highlighted or chosen
  std::string description{};  // shown at the menu's description position while highlighted
  std::shared_ptr<Menu> submenu{};
};

enum class MenuLayout { kVertical, kHorizontal };

struct Menu {
  WindowSpec window{};  // frame on the screen, border style and attributes, centring
  MenuLayout layout = MenuLayout::kVertical;
  std::uint8_t text_attr = 0x07;
  std::uint8_t letter_attr = 0x0F;
  std::uint8_t disabled_attr = 0x08;
  std::uint8_t bar_attr = 0x70;
  int first_tag = 0;  // highlighted when the menu opens; 0: the first item that can be chosen
  // Runs each time the menu opens, after its window is drawn and before its items.
  std::function<void()> on_open{};
  std::vector<MenuItem> items{};
  // Where the highlighted item's description goes (inside the window); row < 0: nowhere.
  int description_row = -1, description_col = 0;
  std::uint8_t description_attr = 0x07;
  // Optional title in the top border.
  std::string title{};
  TitlePosition title_position = TitlePosition::kCentre;
  std::uint8_t title_attr = 0x07;
};

// The usual item: at (row, col) inside its menu's window, with its selection letter,
// tag, help category and action. Hot key, submenu and the rest are set on the result.
MenuItem MakeMenuItem(int row, int col, std::string text, char letter, int tag, int help,
                      std::function<void()> action = {});
// A heading: shown in the text colour, never highlighted or chosen.
MenuItem MakeMenuHeading(int row, int col, std::string text);

// Runs the menu system on the kit; returns (and sets LastStatus) kEscape when Esc ended
// it on the first menu or EndMenu() was called, kOk when a `closes` item was chosen, or
// a window error status (kInvalidCoordinates, kInvalidBorder) when a menu window could
// not be opened. Menus may be run from inside an action (a nested menu system).
int RunMenu(Kit& kit, Menu& menu);

// For actions and open actions, on the kit's innermost running menu system:
// the tag of the item being chosen (0 when no menu runs);
int SelectedTag(Kit& kit);
// the item with this tag anywhere in the menu tree (nullptr when none);
MenuItem* FindMenuItem(Kit& kit, int tag);
// disable or enable by tag (redrawn when its menu is on the screen); false: no such tag;
bool DisableMenuItem(Kit& kit, int tag);
bool EnableMenuItem(Kit& kit, int tag);
// draw an item again after its text was changed;
bool RedrawMenuItem(Kit& kit, int tag);
bool SetMenuItemText(Kit& kit, int tag, std::string text);  // change and redraw
// move its menu's bar to the item (when that menu is open: at once, else next time it
// opens);
bool HighlightMenuItem(Kit& kit, int tag);
// end the menu system once the current action returns (RunMenu gives kEscape).
void EndMenu(Kit& kit);

}  // namespace win
