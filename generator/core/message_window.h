// The frame of a message window (information, reviews, progress): the given corners
// and border in the setup's message colours.
#pragma once

#include "common/window/window.h"

namespace veldo {

win::WindowSpec MessageWindowSpec(int top, int left, int bottom, int right,
                                  int border = win::kDoubleBorder);

}  // namespace veldo
