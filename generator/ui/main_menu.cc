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
#include "generator/core/setup_state.h"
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

namespace veldo {

namespace {

using win::Menu;
using win::MenuItem;
using win::MenuLayout;

constexpr win::KeyCode kKeyS = 0x1F73;
constexpr win::KeyCode kKeyC = 0x2E63;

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

struct ColourItem {
  int tag;
  const char* label;
};
constexpr std::array<ColourItem, 12> kColourItems = {{
    {311, "Main Screen Background"}, {312, "Message Bar"},  {313, "Menu Frame"},
    {314, "Menu Window"},            {315, "Menu Text"},    {316, "Menu Selection Letter"},
    {317, "Menu Bar"},               {318, "Message Frame"}, {319, "Message Text"},
    {3110, "Help Frame"},            {3111, "Help Text"},   {3112, "Help Bar"},
}};

struct BuildItem {
  int tag;
  const char* label;
  char letter;
};
constexpr std::array<BuildItem, 4> kBuildItems = {{
    {321, "Make Files", 'M'}, {324, "PC-Lint", 'P'}, {325, "Clear+", 'C'}, {326, "Map Files", 'a'}}};

std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

MenuItem Item(int row, int col, std::string text, char letter, int tag, int help,
              std::function<void()> action) {
  MenuItem item;
  item.row = row;
  item.col = col;
  item.text = std::move(text);
  item.letter = letter;
  item.tag = tag;
  item.help = help;
  item.action = std::move(action);
  return item;
}

MenuItem Vertical(int row, std::string text, char letter, int tag, int help,
                  std::function<void()> action) {
  return Item(row, 0, std::move(text), letter, tag, help, std::move(action));
}

// The tools as a submenu (Macros and Lang Defs): one row for each slot inside the frame.
std::shared_ptr<Menu> SlotMenu(int top, int left, int right, int first_tag, int help,
                               void (*action)(int)) {
  const int bottom = top + kToolSlotCount + 1;
  auto m = std::make_shared<Menu>(PullDownMenu(top, left, bottom, right, first_tag));
  for (int slot = 0; slot < kToolSlotCount; ++slot) {
    m->items.push_back(Vertical(slot, std::string(ToolSlotMenuLabel(slot)), ToolSlotMenuLetter(slot),
                                first_tag + slot, help, [action, slot] { action(slot); }));
  }
  return m;
}

std::shared_ptr<Menu> MakeMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(2, 13, 11, 30, 21));
  m->items.push_back(Vertical(0, "Pick", 'P', 21, 21, [] {
    if (PickFiles() == AfterPick::kChooseUniqueNames) ChooseUniqueNames();
  }));
  m->items.push_back(Vertical(1, "Reset", 'R', 22, 22, [] { ResetProject(); }));
  m->items.push_back(Vertical(2, "Edit Old File", 'E', 23, 23, [] { ReopenMakeFile(); }));
  MenuItem macros = Vertical(3, "Macros", 'M', 24, 24, nullptr);
  macros.submenu = SlotMenu(6, 28, 38, 241, 24, EditMacros);
  m->items.push_back(std::move(macros));
  m->items.push_back(Vertical(4, "Text Editor", 'T', 25, 25, [] { EditOrShell(25); }));
  m->items.push_back(Vertical(5, "File Names", 'F', 26, 26, [] { NameChoiceMenu(); }));
  m->items.push_back(Vertical(6, "View Picked Files", 'V', 28, 28, [] { ViewPickedFiles(); }));
  m->items.push_back(Vertical(7, "VELDO-FORGE===>", 'S', 27, 27, [] { WriteAllFiles(); }));
  return m;
}

std::shared_ptr<Menu> ColourMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(3, 41, 17, 65, 311));
  int row = 0;
  for (const ColourItem& c : kColourItems) {
    int position = row + 1;
    m->items.push_back(Vertical(row++, PadTo(c.label, 22), 0, c.tag, c.tag,
                                [position] { ChooseColour(position); }));
  }
  m->items.push_back(
      Vertical(row, BackgroundItemText(), 0, 3114, 3114, [] { NextBackgroundChar(); }));
  m->on_open = [] {
    win::SetMenuItemText(3114, BackgroundItemText());
    SetColourItemsEnabled();
  };
  return m;
}

std::shared_ptr<Menu> BuildMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(4, 41, 9, 68, 321));
  int row = 0;
  for (const BuildItem& b : kBuildItems) {
    int tag = b.tag;
    m->items.push_back(
        Vertical(row++, BuildItemText(tag), b.letter, tag, 32, [tag] { ToggleBuildItem(tag); }));
  }
  // The texts follow the setup in force (it may have been reloaded by Alt-G).
  m->on_open = [] {
    for (const BuildItem& b : kBuildItems) win::SetMenuItemText(b.tag, BuildItemText(b.tag));
  };
  return m;
}

std::shared_ptr<Menu> LibrariesMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(7, 41, 12, 50, 351));
  for (int model = 1; model <= 3; ++model) {
    m->items.push_back(Vertical(model - 1, "Libs " + std::to_string(model),
                                static_cast<char>('0' + model), 350 + model, 35,
                                [model] { EditLibraryList(model); }));
  }
  m->items.push_back(Vertical(3, "Special", 'S', 354, 354, [] { EditOrShell(354); }));
  return m;
}

std::shared_ptr<Menu> SetupMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(2, 32, 8, 44, 31));
  MenuItem colour = Vertical(0, "Color", 'C', 31, 31, nullptr);
  colour.submenu = ColourMenu();
  m->items.push_back(std::move(colour));
  MenuItem build = Vertical(1, "Build", 'B', 32, 32, nullptr);
  build.submenu = BuildMenu();
  m->items.push_back(std::move(build));
  m->items.push_back(Vertical(2, "Settings", 'S', 33, 33, [] { EditSetupForm(); }));
  MenuItem libs = Vertical(3, "Libraries", 'L', 35, 35, nullptr);
  libs.submenu = LibrariesMenu();
  m->items.push_back(std::move(libs));
  m->items.push_back(Vertical(4, "Save", 'a', 37, 37, [] { SaveSetup(); }));
  return m;
}

std::shared_ptr<Menu> ToolboxMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(2, 49, 6, 62, 41));
  m->items.push_back(Vertical(0, "Information", 'I', 41, 41, [] { ShowInformation(); }));
  MenuItem defs = Vertical(1, "Lang Defs", 'L', 42, 42, nullptr);
  defs.submenu = SlotMenu(4, 61, 71, 421, 42, EditDefinitionFile);
  m->items.push_back(std::move(defs));
  m->items.push_back(Vertical(2, "Shell Out", 'S', 44, 44, [] { EditOrShell(44); }));
  return m;
}

std::shared_ptr<Menu> QuitMenu() {
  auto m = std::make_shared<Menu>(PullDownMenu(2, 67, 5, 72, 51));
  m->items.push_back(Vertical(0, "Yes", 'Y', 51, 5, [] { ExitProgram(); }));
  // "No" goes back to the menu bar, as Esc would.
  m->items.push_back(Vertical(1, "No", 'N', 52, 5, [] { win::PushKey(win::kEsc); }));
  return m;
}

MenuItem BarItem(int col, const char* text, char letter, int tag, win::KeyCode hotkey,
                 std::shared_ptr<Menu> submenu) {
  MenuItem item = Item(0, col, text, letter, tag, tag, [] { DrawSetupBar(); });
  item.hotkey = hotkey;
  item.submenu = std::move(submenu);
  return item;
}

// One build and run of the menu system, in the setup's current colours.
void BuildAndRun() {
  DefineVfeHelp();
  DrawDesktop();
  ReloadTemplate();
  win::HideCursor();
  Menu bar = BuildMainMenuTree();
  win::RunMenu(bar);
}

}  // namespace

MainMenuState& MainMenu() {
  static MainMenuState state;
  return state;
}

const char* const* InformationLines() { return kInformation.data(); }

std::string BuildItemText(int tag) {
  std::string label;
  for (const BuildItem& b : kBuildItems) {
    if (b.tag == tag) label = b.label;
  }
  char* slot = BuildSlot(Setup().record, tag);
  bool no = slot != nullptr && slot[0] == 'N';
  return PadTo(label, 23) + (no ? " No" : "Yes");
}

std::string BackgroundItemText() {
  return std::string("Background Char:     ") +
         BackgroundFillChar(Setup().record.background_char);
}

int ColourReentryDowns(int position) {
  // The background character is the thirteenth item; the kit's bar wraps, so the
  // count is the item's distance from the first one.
  if (position == 14) return 12;
  return position > 0 ? position - 1 : 0;
}

win::Menu BuildMainMenuTree() {
  Menu bar = PullDownMenu(0, 0, 2, win::ScreenCols() - 1, 2);
  bar.layout = MenuLayout::kHorizontal;
  bar.on_open = [] { ShowPickedCount(); };
  bar.items.push_back(Item(0, 1, "F1: HELP", 'H', 1, 1, [] { win::ShowHelp(12); }));
  bar.items.push_back(BarItem(17, "MAKE", 'M', 2, win::kAltM, MakeMenu()));
  bar.items.push_back(BarItem(31, "SETUP", 'S', 3, win::kAltS, SetupMenu()));
  bar.items.push_back(BarItem(48, "TOOLBOX", 'T', 4, win::kAltT, ToolboxMenu()));
  bar.items.push_back(BarItem(66, "QUIT", 'Q', 5, win::kAltQ, QuitMenu()));
  return bar;
}

void InstallMainMenu() {
  win::SetHotKey(win::kAltX, [] { ExitProgram(); });
  win::SetHotKey(win::kAltC, [] { DrawNoticeBar(); });
  win::SetHotKey(win::kAltB, [] { DrawSetupBar(); });
  win::SetHotKey(win::kAltH, [] { DrawKeyHelpBar(); });
  win::SetHotKey(win::kAltR, [] { ShowSetupReview(); });
  win::SetHotKey(win::kAltL, [] { ToggleTargetKind(); });
  win::SetHotKey(win::kAltG, [] { SwitchSetupScope(); });
  win::SetHotKey(win::kAltI, [] { ShowInformation(); });
  SetExitQuestion([] { AskSaveOnExit(); });
}

void RunMainMenu() {
  SetupRecord& r = Setup().record;
  if (r.spare_1698 > 5) r.spare_1698 = 0;
  MainMenuState& state = MainMenu();
  state.colour_reentry = 0;
  ReloadProjectMacros();
  win::SetIdleHook([] { RestoreBarAfterMessage(); });
  for (;;) {
    BuildAndRun();
    if (state.colour_reentry == 0) return;
    win::PushKey(kKeyS);
    win::PushKey(kKeyC);
    for (int i = ColourReentryDowns(state.colour_reentry); i > 0; --i) win::PushKey(win::kDown);
    state.colour_reentry = 0;
  }
}

void ToggleTargetKind() {
  SetupState& setup = Setup();
  setup.record.target_kind = setup.record.target_kind == 1 ? 2 : 1;
  setup.setup_changed = true;
  DrawSetupBar();
}

void ShowInformation() {
  MainMenuState& state = MainMenu();
  if (state.info_open) return;
  state.info_open = true;
  const SetupRecord& r = Setup().record;
  int rows = win::ScreenRows();
  int top = rows <= 25 ? 0 : (rows - 19) / 2 - 4;
  win::WindowSpec spec = MessageWindowSpec(3, 0, rows - 2, win::ScreenCols() - 1);
  {
    win::Window w;
    win::OpenRequired(w, spec);
    win::HideCursor();
    w.Title("[ Programmer's VELDO-FORGE ]", win::TitlePosition::kCentre, r.colour_message_frame);
    for (int i = 0; i < 18; ++i) w.PrintCentred(top + i, kInformation[i], r.colour_message_text);
    win::WaitKey();
  }
  state.info_open = false;
}

void AskSaveOnExit() {
  const SetupRecord& r = Setup().record;
  Menu m;
  m.window.top = 7;
  m.window.bottom = 11;
  m.window.left = 30;
  m.window.right = 50;
  m.window.border = win::kDoubleBorder;
  m.window.border_attr = r.colour_message_frame;
  m.window.inside_attr = r.colour_message_text;
  m.layout = MenuLayout::kHorizontal;
  m.text_attr = r.colour_menu_text;
  m.letter_attr = r.colour_menu_selection_letter;
  m.disabled_attr = r.colour_menu_window;
  m.bar_attr = r.colour_menu_bar;
  m.first_tag = 51;
  m.description_row = 0;
  m.description_col = 1;
  m.description_attr = r.colour_message_text;
  MenuItem yes = Item(2, 5, "Yes", 'Y', 51, 51, [] { SaveSetup(); });
  yes.description = "Save Current Setup";
  yes.closes = true;
  MenuItem no = Item(2, 11, "No ", 'N', 52, 52, nullptr);
  no.description = " Don't Save Setup ";
  no.closes = true;
  m.items.push_back(std::move(yes));
  m.items.push_back(std::move(no));
  if (win::RunMenu(m) == win::kEscape) RunMainMenu();
}

void SetColourItemsEnabled() {
  bool local = Setup().local_setup_active;
  for (const ColourItem& c : kColourItems) {
    if (c.tag == 312) continue;
    local ? win::DisableMenuItem(c.tag) : win::EnableMenuItem(c.tag);
  }
  local ? win::DisableMenuItem(3114) : win::EnableMenuItem(3114);
}

void RequestColourReentry(int position) {
  MainMenu().colour_reentry = position;
  for (int i = 0; i < 3; ++i) win::PushKey(win::kEsc);
}

}  // namespace veldo
