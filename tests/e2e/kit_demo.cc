// A small program on the window kit for the end-to-end test in a real terminal: a
// menu bar over a shaded desktop, a key-code window, a form, a pick list and F1 help.
// Results go to the bottom row so that the test can read them.
//
// Usage: kit_demo [DOS path of a help file]
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/window/cp437.h"
#include "common/window/form.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/kit.h"
#include "common/window/menu.h"
#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/terminal_backend.h"
#include "common/window/window.h"

namespace {

// PC attributes: the high half is the background, the low half the foreground, so 0x1E is yellow
// on blue.
constexpr std::uint8_t kDesk = 0x13, kFrame = 0x1B, kText = 0x1F, kLetter = 0x1E, kBar = 0x70;

void Status(win::Kit& kit, const std::string& text) {
  const int last = win::ScreenRows(kit) - 1;
  // The whole row is blanked first, or a short message would leave the tail of a longer one. The
  // windows in this program stay above this row, since closing one puts back the cells it covered
  // and would wipe the message.
  win::FillRect(kit, win::ScreenRect(kit).Row(last), ' ', 0x30);
  win::PrintAt(kit, last, 1, text, 0x30);
}

void ShowKeys(win::Kit& kit) {
  win::Window w(kit);
  // A failed opening ends the program here, so the code below can use the window unchecked.
  win::OpenRequired(w, {{6, 20, 12, 59}, win::kDoubleBorder, kFrame, kText});
  w.Title("[ Key codes ]");
  w.PrintCentred(0, "Press keys; Enter closes.");
  for (;;) {
    win::KeyCode k = win::WaitKey(kit);
    // Enter alone leaves the loop; Esc is shown as a code like other keys.
    if (k == win::kEnter) break;
    char line[40];
    std::snprintf(line, sizeof line, "Key 0x%04X", k);
    w.ClearRow(2);
    w.PrintCentred(2, line);
    // The position belongs to a click, so it is read right after one arrives. Row 3 keeps the last
    // position while later keys change row 2.
    if (k == win::kMouseLeft || k == win::kMouseRight) {
      std::snprintf(line, sizeof line, "at row %d col %d", win::MouseRow(kit), win::MouseCol(kit));
      w.ClearRow(3);
      w.PrintCentred(3, line);
    }
  }
}

void ShowForm(win::Kit& kit, std::string& name, std::string& answer) {
  win::Window w(kit);
  win::OpenRequired(w, {{8, 15, 13, 64}, win::kSingleBorder, kFrame, kText});
  w.Title("[ Form ]");
  w.Print(0, 2, "Name:");
  w.Print(1, 2, "Sure?:");
  w.PrintCentred(3, "[ <Ctrl> + <Enter> To Accept ]");
  win::Form f(kit, kLetter, 0x30);
  // The form gets pointers to the caller's strings, which must outlive Run(); they belong to main,
  // so a later opening starts from what they hold.
  f.AddField({.row = 0, .col = 10, .buffer = &name, .picture = "**********", .help = 2, .upper_case = true});
  f.AddField({.row = 1, .col = 10, .buffer = &answer, .picture = "Y", .help = 2});
  int st = f.Run();
  Status(kit, st == win::kEscape ? "Form: Esc" : "Form: " + name + " " + answer);
}

void ShowList(win::Kit& kit) {
  std::vector<std::string> entries;
  // Thirty entries are more than the 11 rows of the bounds can show at once.
  for (int i = 1; i <= 30; ++i) {
    char e[16];
    std::snprintf(e, sizeof e, "Entry %02d", i);
    entries.push_back(e);
  }
  win::PickListSpec spec;
  spec.bounds = {4, 30, 14, 45};
  spec.border_attr = kFrame;
  spec.text_attr = kText;
  spec.bar_attr = kBar;
  spec.title = "[ List ]";
  int i = win::PickList(kit, entries, spec);
  // A negative index means no choice and must be tested before the cast, which would turn it into
  // a huge one. Index 0 gives Entry 01.
  Status(kit, i < 0 ? "List: Esc" : "List: " + entries[static_cast<size_t>(i)]);
}

}  // namespace

int main(int argc, char** argv) {
  win::Kit kit;
  win::StartTerminalScreen(kit);
  // Saving also clears the screen, so it comes before anything is drawn.
  win::SavedScreenHandle dos_screen = win::SaveScreen(kit, 0x07);
  win::ShowMouse(kit);
  win::HideCursor(kit);
  if (argc > 1) {
    win::HelpSetup help;
    help.file = argv[1];
    help.frame_attr = kFrame;
    help.text_attr = 0x13;
    help.bar_attr = kBar;
    help.title = "[ Demo Help ]";
    win::DefineHelp(kit, help);
  }
  // The desktop fill covers the bottom row too, so the first status has to follow it.
  win::FillRect(kit, win::ScreenRect(kit), win::glyph::kShadeLight, kDesk);
  Status(kit, "Ready");

  // What the form shows again each time it opens.
  std::string name, answer = "N";
  // Called on the spot to build the menu. The actions keep references to kit, name and answer,
  // which live in main until the menu has finished; they must not refer to m, which is local to
  // this lambda.
  auto pull = [&] {
    win::Menu m;
    m.layout = win::MenuLayout::kHorizontal;
    // Rectangles include both ends, so 80 columns end at 79.
    m.window = {{0, 0, 2, win::ScreenCols(kit) - 1}, win::kDoubleBorder, kFrame, kText};
    m.text_attr = kText;
    m.letter_attr = kLetter;
    m.disabled_attr = 0x17;
    m.bar_attr = kBar;
    m.items = {
        {.row = 0, .col = 2, .text = "Keys", .letter = 'K', .tag = 1, .help = 1,
         .action = [&] { ShowKeys(kit); }, .hotkey = win::kAltK},
        {.row = 0, .col = 12, .text = "Form", .letter = 'F', .tag = 2, .help = 2,
         .action = [&] { ShowForm(kit, name, answer); }, .hotkey = win::kAltF},
        {.row = 0, .col = 22, .text = "List", .letter = 'L', .tag = 3, .help = 3,
         .action = [&] { ShowList(kit); }, .hotkey = win::kAltL},
        {.row = 0, .col = 32, .text = "Quit", .letter = 'Q', .tag = 4, .help = 4, .closes = true},
    };
    return m;
  }();
  win::RunMenu(kit, pull);
  // The restore needs a running screen, so it comes before EndScreen; the closing line is printed
  // after both, when the terminal is back in ordinary use.
  win::RestoreScreen(kit, dos_screen);
  win::EndScreen(kit);
  std::puts("kit_demo: done");
  return 0;
}
