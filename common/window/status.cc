#include "common/window/status.h"

namespace win {

namespace {
struct StatusState {
  int last = kOk;
};
StatusState& State() {
  static StatusState state;
  return state;
}
}  // namespace

int LastStatus() { return State().last; }
void SetLastStatus(int status) { State().last = status; }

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
    default: return "";
  }
}

}  // namespace win
