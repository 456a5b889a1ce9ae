/*
 * Turns the setup record's colours into window and menu descriptions for the caller to complete
 * and open; nothing is drawn here.
 */
#include "generator/core/message_window.h"
#include "generator/core/setup_colours.h"

namespace veldo {

win::WindowSpec MessageWindowSpec(const SetupRecord& r, const win::Rect& bounds, int border) {
  win::Frame frame;
  frame.bounds = bounds;
  frame.border = border;
  return win::FrameSpec(frame, MessageColours(r));
}

// Colours are read at this call, so a menu built before a colour change has to be built again.
win::Menu PullDownMenu(const SetupRecord& r, const win::Rect& bounds, int first_tag) {
  win::Menu m;
  win::Frame frame;
  frame.bounds = bounds;
  frame.border = win::kDoubleBorder;
  m.window = win::FrameSpec(frame, MenuWindowColours(r));
  m.layout = win::MenuLayout::kVertical;
  m.text_attr = r.colour_menu_text;
  m.letter_attr = r.colour_menu_selection_letter;
  // Disabled items take the menu window colour, not the item text colour.
  m.disabled_attr = r.colour_menu_window;
  m.bar_attr = r.colour_menu_bar;
  m.first_tag = first_tag;
  return m;
}

}  // namespace veldo
