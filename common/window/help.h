// Help: a text file of topics; a line "@N" starts the topic of help category N, whose
// text runs to the next such line. The help key (F1) shows the current category's
// topic in a scrolling window from any key wait; screens select the category as the
// user moves (menus and forms do it for their items and fields).
//
// In the help window: Up/Down one line, PgUp/PgDn one page, Home/End, Esc (or Enter,
// or a right click) closes. A missing file or category is said in the help window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/window/keys.h"
#include "common/window/kit.h"
#include "common/window/rect.h"
#include "common/window/window.h"

namespace win {

struct HelpSetup {
  std::string file{};  // DOS path of the help file
  KeyCode key = kF1;
  std::uint8_t text_attr = 0x07;
  std::uint8_t frame_attr = 0x07;
  std::uint8_t bar_attr = 0x70;  // the window's bottom line (position, keys)
  std::string title{};           // in the top border
  TitlePosition title_position = TitlePosition::kCentre;
  std::uint8_t title_attr = 0x07;
  // Frame of the help window; bounds.bottom < 0: rows 3 to screen rows - 4, columns 5
  // to 74 (centred on wider screens).
  Rect bounds{3, 5, -1, 74};
};

// Installs the help on the kit: the file is read when help is shown, so a file
// written later is found. Replaces any earlier definition.
void DefineHelp(Kit& kit, const HelpSetup& setup);
const HelpSetup& CurrentHelp(Kit& kit);

void SetHelpCategory(Kit& kit, int category);
int HelpCategory(Kit& kit);

// Shows the current category (or the given one) and returns when closed. Does nothing
// while the help window is already open.
void ShowHelp(Kit& kit);
void ShowHelp(Kit& kit, int category);

// The lines of one topic of a help text; false when the category is not in it.
// (Lines keep their text; line ends and a final empty line are dropped.)
bool FindHelpTopic(const std::string& help_text, int category, std::vector<std::string>* lines);

}  // namespace win
