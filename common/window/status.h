// The status of the kit's last operation: 0 success, 1 Esc pressed, other values for
// errors. Every operation that can fail or be cancelled sets it on its Kit.
#pragma once

#include <string_view>

#include "common/window/kit.h"

namespace win {

enum Status : int {
  kOk = 0,
  kEscape = 1,
  kNoMemory = 2,            // "Memory Allocation Error"
  kInvalidCoordinates = 3,  // "Invalid Window Coordinates"
  kInvalidBorder = 4,       // "Invalid Border Type"
  kTooNarrow = 5,           // "Window Too Narrow for Widest String"
  kInvalidPath = 6,         // "Invalid Path"
  kNoScreen = 7,            // the screen has not been started
  kNotFound = 8,            // no such window, item or tag
  kEmpty = 9,               // nothing to show (empty list)
};

int LastStatus(Kit& kit);
void SetLastStatus(Kit& kit, int status);

// The reason text of an error status, as the pick list and the fatal report name it;
// "" for kOk and kEscape.
std::string_view StatusText(int status);

}  // namespace win
