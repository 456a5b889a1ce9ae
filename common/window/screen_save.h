// Keeping a copy of the user's screen while the program runs, the one-key wait, and
// the fixed order of a fatal exit.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/window/keys.h"
#include "common/window/kit.h"

namespace win {

// Every cell of the screen, row by row: character then attribute, rows * cols * 2 + 1
// bytes (a final 0). Plain data: a program may keep it longer than the screen runs,
// so it names no kit; restoring takes the kit to restore to.
struct SavedScreen {
  int rows = 0, cols = 0;
  std::vector<std::uint8_t> bytes{};
  int cursor_row = 0, cursor_col = 0;
};
using SavedScreenHandle = std::unique_ptr<SavedScreen>;

// Copies the whole screen, clears it to blanks in attr and puts the cursor at 0, 0;
// sets screen_saved. When the copy cannot be had, prints the out-of-memory message and
// returns nullptr (nothing is restored later).
SavedScreenHandle SaveScreen(Kit& kit, std::uint8_t attr);
// When screen_saved is set and the handle holds a copy: writes the cells back and
// releases the copy (the handle becomes empty). Otherwise changes nothing.
void RestoreScreen(Kit& kit, SavedScreenHandle& handle);
// 1 once SaveScreen has kept a copy on this kit.
bool ScreenSaved(Kit& kit);
void ResetScreenSaved(Kit& kit);  // for tests that keep one kit

// Waits for one key (the text cursor state is kept around the wait) and returns its code.
KeyCode WaitKey(Kit& kit);

// Fatal exit after start-up: RestoreScreen(kit, handle), the screen is given back to
// the terminal, then the kit ends the program (EndProgram, kit.h): by default the
// message goes to standard output and the program ends with status.
[[noreturn]] void FatalExit(Kit& kit, SavedScreenHandle& handle, std::string_view message,
                            int status);

}  // namespace win
