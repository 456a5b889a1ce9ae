#include "generator/core/message_window.h"

#include "generator/core/setup_state.h"

namespace veldo {

win::WindowSpec MessageWindowSpec(int top, int left, int bottom, int right, int border) {
  const SetupRecord& r = Setup().record;
  win::WindowSpec spec;
  spec.top = top;
  spec.left = left;
  spec.bottom = bottom;
  spec.right = right;
  spec.border = border;
  spec.border_attr = r.colour_message_frame;
  spec.inside_attr = r.colour_message_text;
  return spec;
}

}  // namespace veldo
