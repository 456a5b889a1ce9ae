/*
 * Keeps one SelectionState, built on the first call and shared by every caller.
 */
#include "generator/selection/selection_state.h"

namespace veldo {

SelectionState& Selection() {
  static SelectionState state;
  return state;
}

}  // namespace veldo
