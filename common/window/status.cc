/*
 * Keeps the last status in the kit's state and turns error codes into fixed text.
 */
#include "common/window/status.h"

#include "common/window/internal.h"

namespace win {

int LastStatus(Kit& kit) { return kit.state().status.last; }
void SetLastStatus(Kit& kit, int status) { kit.state().status.last = status; }

std::string_view StatusText(int status) {
  switch (status) {
    case kNoMemory: return "Memory Allocation Error";
    case kInvalidCoordinates: return "Invalid Window Coordinates";
    case kInvalidBorder: return "Invalid Border Type";
    case kTooNarrow: return "Window Too Narrow for Widest String";
    case kInvalidPath: return "Invalid Path";
    case kNoScreen: return "Screen Not Started";
    case kNotFound: return "Not Found";
    case kEmpty: return "Nothing To Show";
    // Covers success, Esc and unknown codes alike; OpenRequired takes the empty text as its cue
    // for a general reason.
    default: return "";
  }
}

}  // namespace win
