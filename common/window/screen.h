// The screen: one cell buffer shown through one backend. All drawing of the kit and of
// the programs goes into the buffer; a flush sends the changed cells to the backend
// (at most about 60 frames a second; a key wait always flushes first).
//
// Every function works on the Kit it is given (kit.h). Drawing before StartScreen()
// or after EndScreen() goes nowhere and sets kNoScreen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/dos/runner.h"
#include "common/window/backend.h"
#include "common/window/cell_buffer.h"
#include "common/window/kit.h"
#include "common/window/rect.h"

namespace win {

// Takes the backend; the buffer gets its size and starts blank in attribute 0x07.
// A screen already running on the kit is ended first. The key queue, hot keys, idle
// hook and help key start empty.
void StartScreen(Kit& kit, std::unique_ptr<Backend> backend);
// Closes every window, flushes, and gives the backend up (the terminal is restored).
// Safe to call twice; also run when the Kit is destroyed, and at exit for the kit of
// a live terminal.
void EndScreen(Kit& kit);
bool ScreenStarted(Kit& kit);
Backend* ScreenBackend(Kit& kit);

int ScreenRows(Kit& kit);  // 25 when no screen runs
int ScreenCols(Kit& kit);  // 80 when no screen runs
Rect ScreenRect(Kit& kit);  // rows 0..ScreenRows-1, columns 0..ScreenCols-1
CellBuffer& ScreenCells(Kit& kit);

// Absolute positions (row 0, column 0 at the top left); clipped at the edges.
void PrintAt(Kit& kit, int row, int col, std::string_view text, std::uint8_t attr);
void PutCharAt(Kit& kit, int row, int col, std::uint8_t ch, std::uint8_t attr);
void SetAttrAt(Kit& kit, int row, int col, int count, std::uint8_t attr);
void FillRect(Kit& kit, const Rect& area, std::uint8_t ch, std::uint8_t attr);
void ClearScreen(Kit& kit, std::uint8_t attr);
Cell CellAt(Kit& kit, int row, int col);
std::string ScreenRowText(Kit& kit, int row);

// Console-style output at the text cursor, as a program's plain printing would show:
// '\n' goes to the start of the next row, '\r' to the start of the row, '\a' rings the
// bell, '\b' steps back; the screen scrolls up at the bottom.
void WriteConsole(Kit& kit, std::string_view text, std::uint8_t attr);

// The text cursor.
void SetCursor(Kit& kit, int row, int col);
int CursorRow(Kit& kit);
int CursorCol(Kit& kit);
void HideCursor(Kit& kit);
void ShowCursor(Kit& kit);
bool CursorVisible(Kit& kit);

// Mouse reports on or off (clicks arrive as kMouseLeft / kMouseRight keys).
void ShowMouse(Kit& kit);
void HideMouse(Kit& kit);

// Sends changed cells unless the last frame went out less than ~16 ms ago (drawing
// itself sends a frame once it has gone on that long).
void FlushScreen(Kit& kit);
// Sends changed cells now: before long work that draws nothing, so that the screen
// shows what was drawn last.
void FlushScreenNow(Kit& kit);
// The backend lost its display: draw every cell again.
void RedrawScreen(Kit& kit);

// The bell through the backend.
void RingBell(Kit& kit);

// Hands the display to a child program and takes it back, redrawing everything.
void SuspendScreen(Kit& kit);
void ResumeScreen(Kit& kit);
// The hooks with which the runner lends the kit's terminal to a child program: the
// screen is suspended before the child starts and resumed (and redrawn) after it.
dos::ChildHooks LendTerminal(Kit& kit);

}  // namespace win
