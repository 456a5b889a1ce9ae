/*
 * Picks colour triples from the setup record for menus, messages and help. The frame colour stands
 * first and third, the inside colour between them; the two menu variants differ only in that
 * middle value.
 */
#include "generator/core/setup_colours.h"

namespace veldo {

win::FrameColours MenuColours(const SetupRecord& r) {
  return {r.colour_menu_frame, r.colour_menu_text, r.colour_menu_frame};
}

win::FrameColours MenuWindowColours(const SetupRecord& r) {
  return {r.colour_menu_frame, r.colour_menu_window, r.colour_menu_frame};
}

win::FrameColours MessageColours(const SetupRecord& r) {
  return {r.colour_message_frame, r.colour_message_text, r.colour_message_frame};
}

win::FrameColours HelpColours(const SetupRecord& r) {
  return {r.colour_help_frame, r.colour_help_text, r.colour_help_frame};
}

}  // namespace veldo
