/*
 * Shows the setup without changing it: one page with settings and colour samples, and a page of
 * library names for one memory model. ShowSetupReview draws its page once and then waits for keys,
 * opening ShowLibraryReview over it for 1, 2 or 3 and ending on any other key. Everything is
 * painted at fixed positions, partly by overprinting, so the order of the drawing calls matters.
 */
#include "generator/ui/review_screens.h"

#include <string>
#include <string_view>

#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/message_window.h"
#include "generator/make/template_script.h"
#include "generator/ui/colour_items.h"
#include "generator/ui/setup_fields.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

// The codes above 127 passed in are code page 437 box characters, such as 186 for a double
// vertical line and 196 for a single horizontal one. An unsigned parameter lets callers write them
// as plain positive numbers.
std::string Chars(unsigned char ch, int count) { return std::string(count, static_cast<char>(ch)); }
std::string Char(unsigned char ch) { return Chars(ch, 1); }

// The library review number of a key: top-row or keypad 1..3; 0 for any other key.
int ModelOfKey(win::KeyCode key) {
  switch (key) {
    // Both codes end in 0x31, the character "1"; the high byte tells the top row (0x02) from the
    // keypad (0x4F). The whole code is compared, so a keypad key used for cursor movement does not
    // match.
    case 0x0231: case 0x4F31: return 1;
    case 0x0332: case 0x5032: return 2;
    case 0x0433: case 0x5133: return 3;
    default: return 0;
  }
}

// The page, in the order that makes the overlapping samples come out right: the
// desktop fill first, then the menu box and the message bar over it.
void DrawSetupReview(win::Window& w, const SetupRecord& r, bool local, std::string_view banner) {
  w.Print(1, 5, " Build These Files  ", r.colour_help_bar);
  static const char* const kBuildLabels[5] = {"       Make file:  ", "   Response file:",
                                              "        Map file:", "    PC-Lint file:",
                                              "     Clear+ file:"};
  const char* const slots[5] = {r.build_make, r.build_response, r.build_map, r.build_lint,
                                r.build_clear};
  for (int i = 0; i < 5; ++i) w.Print(4 + i, 5, kBuildLabels[i], r.colour_message_text);
  for (int i = 0; i < 5; ++i) {
    // Only the exact text "Y" earns a check mark. The second character is read only after the
    // first has matched, so an empty slot is not read past its end.
    if (slots[i][0] == 'Y' && slots[i][1] == '\0') w.PutChar(4 + i, 24, 251, r.colour_message_text);
  }

  w.Print(1, 33, "                 Colors                 ", r.colour_help_bar);
  w.Print(3, 46, Char(214) + Chars(196, 25) + Char(183), r.colour_menu_frame);
  w.Print(4, 46, Char(186) + std::string(25, ' ') + Char(186), r.colour_menu_frame);
  w.Print(4, 48, "Choice_1", r.colour_menu_bar);
  w.Print(4, 57, "Choice_2", r.colour_menu_text);
  // Recolours just the first letter, as a menu's selection letter. It must follow the Print, which
  // would otherwise paint over it.
  w.SetAttr(4, 57, 1, r.colour_menu_selection_letter);
  // 27 characters match the sample menu bar's width, 1 + 25 + 1, so the fill covers columns 46 to
  // 72 beneath it.
  std::string fill = Chars(static_cast<unsigned char>(BackgroundFillChar(r.background_char)), 27);
  for (int row = 6; row <= 10; ++row) w.Print(row, 46, fill, r.colour_main_background);
  // The two tee pieces fall at columns 52 and 60, exactly where the sides of the pull-down sample
  // below begin and end.
  w.Print(5, 46,
          Char(211) + Chars(196, 5) + Char(210) + Chars(196, 7) + Char(210) + Chars(196, 11) +
              Char(189),
          r.colour_menu_frame);
  w.Print(6, 52, Char(186) + std::string(7, ' ') + Char(186), r.colour_menu_frame);
  w.Print(6, 53, "Menu   ", r.colour_menu_text);
  w.SetAttr(6, 53, 1, r.colour_menu_selection_letter);
  w.Print(7, 52, Char(186) + std::string(7, ' ') + Char(186), r.colour_menu_frame);
  w.Print(7, 53, "Item   ", r.colour_menu_bar);
  w.Print(8, 52, Char(211) + Chars(196, 7) + Char(189), r.colour_menu_frame);
  w.Print(10, 46, " Message and Info Bar      ", r.colour_message_bar);

  w.Print(3, 33, Char(214) + "Message" + Char(183), r.colour_message_frame);
  w.Print(4, 33, Char(186) + std::string(7, ' ') + Char(186), r.colour_message_frame);
  w.Print(4, 34, "Text...", r.colour_message_text);
  w.Print(5, 33, Char(211) + Chars(196, 7) + Char(189), r.colour_message_frame);
  w.Print(8, 33, Char(214) + " Help " + Char(196) + Char(183), r.colour_help_frame);
  w.Print(9, 33, Char(186) + std::string(7, ' ') + Char(186), r.colour_help_frame);
  w.Print(9, 34, "Text...", r.colour_help_text);
  w.Print(10, 33, Char(211) + Chars(196, 7) + Char(189), r.colour_help_frame);

  uint8_t t = r.colour_help_text;
  w.Print(12, 8, r.target_kind == 1 ? "Executable Files  " : "Libraries         ", t);
  w.Print(12, 50, banner, t);
  // The settings that the setup form edits, each where its row of the form's table puts it.
  for (const SetupField& f : SetupFields()) {
    const SetupFieldReview& review = f.review;
    // Row 0 marks a field that has no place on this page. Backups, for example, has row 12: its
    // label goes to column 30 and "On" or "Off" to column 42. All Directories has an empty label
    // because its value text says everything.
    if (review.row == 0) continue;
    if (!review.label.empty()) w.Print(review.row, review.label_col, review.label, t);
    w.Print(review.row, review.value_col, ReviewValueText(f, r), t);
  }
  w.Print(16, 50, local ? "Using LOCAL Setup" : "Using GLOBAL Setup", r.colour_menu_text);
}

}  // namespace

void ShowSetupReview(VfeSession& session) {
  win::Kit& kit = session.kit;
  ReviewState& state = session.review;
  // Alt-R can arrive while this page waits for a key, so a second call returns at once instead of
  // stacking another page.
  if (state.review_open) return;
  state.review_open = true;
  const SetupRecord& r = session.setup.record;
  // The message colours, but the title in the text colour rather than the frame's.
  win::FrameColours colours = MessageColours(r);
  colours.title = r.colour_message_text;
  const win::Frame frame{{3, 0, win::ScreenRows(kit) - 2, win::ScreenCols(kit) - 1},
                         "[ Setup Review Screen: ]"};
  {
    win::Window w = win::FramedWindow(kit, frame, colours);
    win::HideCursor(kit);
    w.BottomText(6, "[ 1, 2, or 3 to Review Libraries or Press Any Key to Quit Review ]",
                 r.colour_message_frame);
    DrawSetupReview(w, r, session.setup.local_setup_active, session.template_script.status_banner);
    for (;;) {
      int model = ModelOfKey(win::WaitKey(kit));
      if (model == 0) break;
      // The library page has its own window, which is gone when the call returns, so the loop goes
      // straight back to waiting without drawing this page again.
      ShowLibraryReview(session, model);
    }
  }
  state.review_open = false;
}

void ShowLibraryReview(VfeSession& session, int model) {
  // Models count from 1 but the array from 0, so this check also protects the model - 1 index
  // below.
  if (model < 1 || model > kModelCount) return;
  win::Kit& kit = session.kit;
  const SetupRecord& r = session.setup.record;
  const win::Frame frame{{4, 1, win::ScreenRows(kit) - 4, win::ScreenCols(kit) - 3},
                         "[ Library Setup Review Screen: ]"};
  win::Window w = win::FramedWindow(kit, frame, MessageColours(r));
  win::HideCursor(kit);
  w.BottomText(25, "[ Press Any Key to Quit ]", r.colour_message_frame);
  const auto& block = r.model_libs[model - 1];
  w.Print(1, 24, "Mem Model:", r.colour_message_text);
  w.Print(1, 35, SlotText(block[0]), r.colour_message_text);
  // Entry 0 is already shown beside "Mem Model:", so the list starts at entry 1, which lands on
  // row 4.
  for (int k = 1; k < kModelStrings; ++k) {
    w.Print(k + 3, 25, SlotText(block[k]), r.colour_message_text);
  }
  win::WaitKey(kit);
}

}  // namespace veldo
