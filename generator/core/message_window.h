// Windows and menus drawn in the setup's colours: message windows (information,
// reviews, progress) and vertical pull-down menus.
#pragma once

#include "common/setup_record.h"
#include "common/window/menu.h"
#include "common/window/rect.h"
#include "common/window/window.h"

namespace veldo {

win::WindowSpec MessageWindowSpec(const SetupRecord& r, const win::Rect& bounds,
                                  int border = win::kDoubleBorder);

// A vertical menu with a double border in the setup's menu colours; no items yet.
win::Menu PullDownMenu(const SetupRecord& r, const win::Rect& bounds, int first_tag = 0);

}  // namespace veldo
