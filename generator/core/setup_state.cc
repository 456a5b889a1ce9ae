/*
 * Hands out one SetupState, built on the first call and shared by later callers.
 */
#include "generator/core/setup_state.h"

namespace veldo {

SetupState& Setup() {
  static SetupState state;
  return state;
}

}  // namespace veldo
