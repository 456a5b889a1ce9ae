/*
 * Builds the menu tree under the bar, runs it until it is left, and supplies the hot keys and
 * small windows that go with it. Each builder returns a menu whose items carry an action, a
 * submenu or both; BuildMainMenuTree hangs the four pull-downs on the bar, and RunMainMenu builds
 * and runs that tree again for as long as a colour change asks for it. The actions hold the
 * session by reference, so it must outlive the menus, the hot keys and the idle hook. Items are
 * later found by tag, which is how the open actions refresh texts and enable or disable rows.
 */
#include "generator/ui/main_menu.h"

#include <array>
#include <memory>
#include <utility>

#include "common/tool_slots.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/message_window.h"
#include "generator/core/exit_program.h"
#include "generator/core/help_bar.h"
#include "generator/core/product.h"
#include "generator/core/reload.h"
#include "generator/core/setup_file.h"
#include "generator/core/setup_scope.h"
#include "generator/core/start_up.h"
#include "generator/selection/file_view.h"
#include "generator/selection/pick_files.h"
#include "generator/selection/reopen_make_file.h"
#include "generator/ui/colour_items.h"
#include "generator/ui/definition_editor.h"
#include "generator/ui/edit_shell.h"
#include "generator/ui/name_screens.h"
#include "generator/ui/review_screens.h"
#include "generator/ui/setup_form.h"
#include "generator/ui/write_files.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

using win::Menu;
using win::MenuItem;
using win::MenuLayout;

// Key codes carry the keyboard scan code in the high byte and the ASCII letter in the low one:
// 0x1F with 0x73 is "s", 0x2E with 0x63 is "c". RunMainMenu feeds them back to walk to SETUP and
// then Color.
constexpr win::KeyCode kKeyS = 0x1F73;
constexpr win::KeyCode kKeyC = 0x2E63;

// ShowInformation counts to a literal 18, so the size here and that loop must change together. Too
// few entries for the declared size would leave null pointers at the end.
constexpr std::array<const char*, 18> kInformation = {
    "",
    "Programmer's Make File Generator",
    "VELDO-FORGE Version 3.00",
    "",
    "Describe your compilers, assembler, linker and librarian once,",
    "pick the source files of a project from your disks,",
    "and VELDO-FORGE writes the project's build files:",
    "",
    "the make file (.VFF) with every header each source includes,",
    "linker response files for three memory models (.LR1 - .LR3),",
    "the PC-Lint list (.lnt) and the Clear+ list (.l).",
    "",
    "Settings live in VELDO.INI, globally in the VELDOFILES directory",
    "or locally in a project directory (Alt-G switches).",
    "",
    "F1 gives help on every menu item and form field.",
    "Alt-R reviews the settings; Alt-X ends the program.",
    "Press any key to continue.",
};

// The tools as a submenu (Macros and Lang Defs): one row for each slot inside the frame.
std::shared_ptr<Menu> SlotMenu(VfeSession& session, int top, int left, int right, int first_tag,
                               int help, void (*action)(VfeSession&, int)) {
  // One frame row lies above the slots and one below: with five slots and top 6, bottom is 12 and
  // rows 7 to 11 hold the items.
  const int bottom = top + kToolSlotCount + 1;
  auto m = std::make_shared<Menu>(
      PullDownMenu(session.setup.record, {top, left, bottom, right}, first_tag));
  for (int slot = 0; slot < kToolSlotCount; ++slot) {
    // Tags count up from first_tag, so Macros gets 241 to 245 and Lang Defs 421 to 425, while the
    // help number is the same for the whole submenu. The action and the slot are captured by value
    // because both are gone by the time an item is chosen.
    m->items.push_back(win::MakeMenuItem(slot, 0, std::string(ToolSlotMenuLabel(slot)), ToolSlotMenuLetter(slot),
                                first_tag + slot, help,
                                [&session, action, slot] { action(session, slot); }));
  }
  return m;
}

std::shared_ptr<Menu> MakeMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {2, 13, 11, 30}, 21));
  m->items.push_back(win::MakeMenuItem(0, 0, "Pick", 'P', 21, 21, [&session] {
    // Picking can end with a request for unique names, and then the form follows at once, without
    // a second menu choice.
    if (PickFiles(session) == AfterPick::kChooseUniqueNames) ChooseUniqueNames(session);
  }));
  m->items.push_back(win::MakeMenuItem(1, 0, "Reset", 'R', 22, 22, [&session] { ResetProject(session); }));
  m->items.push_back(win::MakeMenuItem(2, 0, "Edit Old File", 'E', 23, 23, [&session] { ReopenMakeFile(session); }));
  MenuItem macros = win::MakeMenuItem(3, 0, "Macros", 'M', 24, 24, nullptr);
  // Top row 6 is the screen row of the Macros item itself: menu top 2, one frame row, then item
  // row 3. Moving the item means moving this box.
  macros.submenu = SlotMenu(session, 6, 28, 38, 241, 24, EditMacros);
  m->items.push_back(std::move(macros));
  m->items.push_back(win::MakeMenuItem(4, 0, "Text Editor", 'T', 25, 25, [&session] { EditOrShell(session, 25); }));
  m->items.push_back(win::MakeMenuItem(5, 0, "File Names", 'F', 26, 26, [&session] { NameChoiceMenu(session); }));
  m->items.push_back(
      win::MakeMenuItem(6, 0, "View Picked Files", 'V', 28, 28, [&session] { ViewPickedFiles(session); }));
  // Tags are not row numbers: this last row has tag 27 and the row above it 28. Look items up by
  // tag, not by position.
  m->items.push_back(
      win::MakeMenuItem(7, 0, "VELDO-FORGE===>", 'S', 27, 27, [&session] { WriteAllFiles(session); }));
  return m;
}

std::shared_ptr<Menu> ColourMenu(VfeSession& session) {
  const SetupRecord& r = session.setup.record;
  auto m = std::make_shared<Menu>(PullDownMenu(r, {3, 41, 17, 65}, 311));
  int row = 0;
  for (const ColourItem& c : kColourItems) {
    // Positions count from 1 where rows count from 0. The value is fixed before row is incremented
    // inside the call, so the item's text and its action refer to the same colour.
    int position = row + 1;
    m->items.push_back(win::MakeMenuItem(row++, 0, ColourItemText(position), 0, c.tag, c.tag,
                                         [&session, position] { ChooseColour(session, position); }));
  }
  // The background item takes the row after the last table entry. The box from row 3 to row 17 has
  // 13 rows inside its frame, so a longer table also needs a taller box.
  m->items.push_back(win::MakeMenuItem(row, 0, BackgroundItemText(r), 0, 3114, 3114,
                                       [&session] { NextBackgroundChar(session); }));
  // Runs at each opening because the setup may have been switched between global and local since
  // the tree was built, which changes both the background text and the rows that may be chosen.
  m->on_open = [&session] {
    win::SetMenuItemText(session.kit, 3114, BackgroundItemText(session.setup.record));
    SetColourItemsEnabled(session);
  };
  return m;
}

std::shared_ptr<Menu> BuildMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {4, 41, 9, 68}, 321));
  int row = 0;
  for (const BuildItem& b : kBuildItems) {
    int tag = b.tag;
    m->items.push_back(win::MakeMenuItem(row++, 0, BuildItemText(session.setup.record, tag), b.letter, tag, 32,
                                         [&session, tag] { ToggleBuildItem(session, tag); }));
  }
  // The texts follow the setup in force (it may have been reloaded by Alt-G).
  m->on_open = [&session] {
    for (const BuildItem& b : kBuildItems) {
      win::SetMenuItemText(session.kit, b.tag, BuildItemText(session.setup.record, b.tag));
    }
  };
  return m;
}

std::shared_ptr<Menu> LibrariesMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {7, 41, 12, 50}, 351));
  for (int model = 1; model <= 3; ++model) {
    // Model 1 gives row 0, letter "1" and tag 351; model 3 gives row 2, letter "3" and tag 353.
    // Special follows on with row 3 and tag 354.
    m->items.push_back(win::MakeMenuItem(model - 1, 0, "Libs " + std::to_string(model),
                                static_cast<char>('0' + model), 350 + model, 35,
                                [&session, model] { EditLibraryList(session, model); }));
  }
  m->items.push_back(win::MakeMenuItem(3, 0, "Special", 'S', 354, 354, [&session] { EditOrShell(session, 354); }));
  return m;
}

std::shared_ptr<Menu> SetupMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {2, 32, 8, 44}, 31));
  MenuItem colour = win::MakeMenuItem(0, 0, "Color", 'C', 31, 31, nullptr);
  colour.submenu = ColourMenu(session);
  m->items.push_back(std::move(colour));
  MenuItem build = win::MakeMenuItem(1, 0, "Build", 'B', 32, 32, nullptr);
  build.submenu = BuildMenu(session);
  m->items.push_back(std::move(build));
  m->items.push_back(win::MakeMenuItem(2, 0, "Settings", 'S', 33, 33, [&session] { EditSetupForm(session); }));
  MenuItem libs = win::MakeMenuItem(3, 0, "Libraries", 'L', 35, 35, nullptr);
  libs.submenu = LibrariesMenu(session);
  m->items.push_back(std::move(libs));
  // Settings already answers to S in this menu, so Save uses its second letter.
  m->items.push_back(win::MakeMenuItem(4, 0, "Save", 'a', 37, 37, [&session] { SaveSetup(session); }));
  return m;
}

std::shared_ptr<Menu> ToolboxMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {2, 49, 6, 62}, 41));
  m->items.push_back(
      win::MakeMenuItem(0, 0, "Information", 'I', 41, 41, [&session] { ShowInformation(session); }));
  MenuItem defs = win::MakeMenuItem(1, 0, "Lang Defs", 'L', 42, 42, nullptr);
  defs.submenu = SlotMenu(session, 4, 61, 71, 421, 42, EditDefinitionFile);
  m->items.push_back(std::move(defs));
  m->items.push_back(win::MakeMenuItem(2, 0, "Shell Out", 'S', 44, 44, [&session] { EditOrShell(session, 44); }));
  return m;
}

std::shared_ptr<Menu> QuitMenu(VfeSession& session) {
  auto m = std::make_shared<Menu>(PullDownMenu(session.setup.record, {2, 67, 5, 72}, 51));
  m->items.push_back(win::MakeMenuItem(0, 0, "Yes", 'Y', 51, 5, [&session] { ExitProgram(session); }));
  // "No" goes back to the menu bar, as Esc would.
  m->items.push_back(
      win::MakeMenuItem(1, 0, "No", 'N', 52, 5, [&session] { win::PushKey(session.kit, win::kEsc); }));
  return m;
}

MenuItem BarItem(VfeSession& session, int col, const char* text, char letter, int tag,
                 win::KeyCode hotkey, std::shared_ptr<Menu> submenu) {
  // A bar entry has an action as well as a submenu, and its tag also serves as its help number.
  // The hot key is separate from the letter: MAKE has both M and Alt-M.
  MenuItem item = win::MakeMenuItem(0, col, text, letter, tag, tag, [&session] { DrawSetupBar(session); });
  item.hotkey = hotkey;
  item.submenu = std::move(submenu);
  return item;
}

// One build and run of the menu system, in the setup's current colours.
void BuildAndRun(VfeSession& session) {
  DefineVfeHelp(session);
  DrawDesktop(session);
  ReloadTemplate(session);
  win::HideCursor(session.kit);
  // Built afresh on each pass so that colours changed in the last run reach the whole tree. This
  // local variable keeps the tree alive while RunMenu works on it.
  Menu bar = BuildMainMenuTree(session);
  win::RunMenu(session.kit, bar);
}

}  // namespace

// There is no null entry after the last line, so a caller has to stop at 18 by itself.
const char* const* InformationLines() { return kInformation.data(); }

win::Menu BuildMainMenuTree(VfeSession& session) {
  // The bar follows the screen's width, but its entries and the pull-downs use fixed columns. MAKE
  // stands at 17 here and its box starts at 13 in MakeMenu, so move such pairs together.
  Menu bar = PullDownMenu(session.setup.record, {0, 0, 2, win::ScreenCols(session.kit) - 1}, 2);
  bar.layout = MenuLayout::kHorizontal;
  bar.on_open = [&session] { ShowPickedCount(session); };
  bar.items.push_back(
      win::MakeMenuItem(0, 1, "F1: HELP", 'H', 1, 1, [&session] { win::ShowHelp(session.kit, 12); }));
  bar.items.push_back(BarItem(session, 17, "MAKE", 'M', 2, win::kAltM, MakeMenu(session)));
  bar.items.push_back(BarItem(session, 31, "SETUP", 'S', 3, win::kAltS, SetupMenu(session)));
  bar.items.push_back(BarItem(session, 48, "TOOLBOX", 'T', 4, win::kAltT, ToolboxMenu(session)));
  bar.items.push_back(BarItem(session, 66, "QUIT", 'Q', 5, win::kAltQ, QuitMenu(session)));
  return bar;
}

void InstallMainMenu(VfeSession& session) {
  win::Kit& kit = session.kit;
  win::SetHotKey(kit, win::kAltX, [&session] { ExitProgram(session); });
  win::SetHotKey(kit, win::kAltC, [&session] { DrawNoticeBar(session); });
  win::SetHotKey(kit, win::kAltB, [&session] { DrawSetupBar(session); });
  win::SetHotKey(kit, win::kAltH, [&session] { DrawKeyHelpBar(session); });
  win::SetHotKey(kit, win::kAltR, [&session] { ShowSetupReview(session); });
  win::SetHotKey(kit, win::kAltL, [&session] { ToggleTargetKind(session); });
  win::SetHotKey(kit, win::kAltG, [&session] { SwitchSetupScope(session); });
  win::SetHotKey(kit, win::kAltI, [&session] { ShowInformation(session); });
  SetExitQuestion(session, [&session] { AskSaveOnExit(session); });
}

void RunMainMenu(VfeSession& session) {
  win::Kit& kit = session.kit;
  SetupRecord& r = session.setup.record;
  if (r.spare_1698 > 5) r.spare_1698 = 0;
  MainMenuState& state = session.main_menu;
  // The session keeps this value between runs, and AskSaveOnExit can start another run, so an old
  // request is dropped before the first pass.
  state.colour_reentry = 0;
  ReloadProjectMacros(session);
  win::SetIdleHook(kit, [&session] { RestoreBarAfterMessage(session); });
  for (;;) {
    BuildAndRun(session);
    // Zero means the menu was left in the ordinary way. Otherwise the next pass finds keys
    // waiting: "s" for SETUP, "c" for Color, then the Downs. If ColourReentryDowns gives 3, three
    // Downs follow the two letters.
    if (state.colour_reentry == 0) return;
    win::PushKey(kit, kKeyS);
    win::PushKey(kit, kKeyC);
    for (int i = ColourReentryDowns(state.colour_reentry); i > 0; --i) win::PushKey(kit, win::kDown);
    // Cleared only after the Downs have been counted from it. Left set, it would make the next
    // ordinary exit start yet another pass.
    state.colour_reentry = 0;
  }
}

void ToggleTargetKind(VfeSession& session) {
  SetupState& setup = session.setup;
  // Only 1 becomes 2; any other value, 0 included, becomes 1. The setup is then marked changed,
  // which is what brings up the exit question.
  setup.record.target_kind = setup.record.target_kind == 1 ? 2 : 1;
  setup.setup_changed = true;
  DrawSetupBar(session);
}

void ShowInformation(VfeSession& session) {
  win::Kit& kit = session.kit;
  MainMenuState& state = session.main_menu;
  // Alt-I works in every screen, this one included, so the flag keeps a second window from opening
  // while the first waits for its key.
  if (state.info_open) return;
  state.info_open = true;
  const SetupRecord& r = session.setup.record;
  int rows = win::ScreenRows(kit);
  // Up to 25 rows the text starts at row 0. With 43 rows, top is (43 - 19) / 2 - 4 = 8, and the 18
  // lines take rows 8 to 25.
  int top = rows <= 25 ? 0 : (rows - 19) / 2 - 4;
  const win::Frame frame{{3, 0, rows - 2, win::ScreenCols(kit) - 1}, "[ Programmer's VELDO-FORGE ]"};
  {
    // The inner block destroys the window before info_open is cleared, so the flag covers the
    // window's whole life.
    win::Window w = win::FramedWindow(kit, frame, MessageColours(r));
    win::HideCursor(kit);
    for (int i = 0; i < 18; ++i) w.PrintCentred(top + i, kInformation[i], r.colour_message_text);
    win::WaitKey(kit);
  }
  state.info_open = false;
}

void AskSaveOnExit(VfeSession& session) {
  const SetupRecord& r = session.setup.record;
  Menu m;
  m.window = win::FrameSpec(win::Frame{{7, 30, 11, 50}}, MessageColours(r));
  m.layout = MenuLayout::kHorizontal;
  m.text_attr = r.colour_menu_text;
  m.letter_attr = r.colour_menu_selection_letter;
  m.disabled_attr = r.colour_menu_window;
  m.bar_attr = r.colour_menu_bar;
  m.first_tag = 51;
  m.description_row = 0;
  m.description_col = 1;
  m.description_attr = r.colour_message_text;
  MenuItem yes = win::MakeMenuItem(2, 5, "Yes", 'Y', 51, 51, [&session] { SaveSetup(session); });
  yes.description = "Save Current Setup";
  // Both answers close the menu, so RunMenu returns after either one. No has no action: closing is
  // all it does.
  yes.closes = true;
  MenuItem no = win::MakeMenuItem(2, 11, "No ", 'N', 52, 52, nullptr);
  no.description = " Don't Save Setup ";
  no.closes = true;
  m.items.push_back(std::move(yes));
  m.items.push_back(std::move(no));
  // Yes and No simply return to the caller. Esc runs the whole menu as a nested call, and when
  // that run ends, control still returns from here to whoever asked the question.
  if (win::RunMenu(session.kit, m) == win::kEscape) RunMainMenu(session);
}

void SetColourItemsEnabled(VfeSession& session) {
  win::Kit& kit = session.kit;
  bool local = session.setup.local_setup_active;
  for (const ColourItem& c : kColourItems) {
    // Tag 312 is the Message Bar item, which stays available in local scope, so neither branch
    // touches it.
    if (c.tag == 312) continue;
    local ? win::DisableMenuItem(kit, c.tag) : win::EnableMenuItem(kit, c.tag);
  }
  // ColourMenu adds the background item outside the kColourItems table, so the loop does not reach
  // it.
  local ? win::DisableMenuItem(kit, 3114) : win::EnableMenuItem(kit, 3114);
}

}  // namespace veldo
