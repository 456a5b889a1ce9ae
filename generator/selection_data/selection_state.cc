/*
 * Gives all callers the same state, built on the first call.
 */
#include "generator/selection_data/selection_state.h"

namespace veldo {

SelectionState& Selection() {
  static SelectionState state;
  return state;
}

}  // namespace veldo
