// The colour sets of VFE's framed windows, taken from the setup record: menu-coloured
// windows (forms, lists, questions) and message windows (information, progress).
#pragma once

#include "common/setup_record.h"
#include "common/window/framed_window.h"

namespace veldo {

// Border in the menu frame colour, inside in the menu text colour, title as the border.
win::FrameColours MenuColours(const SetupRecord& r);
// The pull-down menus: border in the menu frame colour, inside in the menu window
// colour, title as the border.
win::FrameColours MenuWindowColours(const SetupRecord& r);
// Border in the message frame colour, inside in the message text colour, title as the
// border.
win::FrameColours MessageColours(const SetupRecord& r);
// Border in the help frame colour, inside in the help text colour, title as the border.
win::FrameColours HelpColours(const SetupRecord& r);

}  // namespace veldo
