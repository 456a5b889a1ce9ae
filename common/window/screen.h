// The screen: one cell buffer shown through one backend. All drawing of the kit and of
// the programs goes into the buffer; a flush sends the changed cells to the backend
// (at most about 60 frames a second; a key wait always flushes first).
//
// Drawing before StartScreen() or after EndScreen() goes nowhere and sets kNoScreen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/window/backend.h"
#include "common/window/cell_buffer.h"

namespace win {

// Takes the backend; the buffer gets its size and starts blank in attribute 0x07.
// A screen already running is ended first. The key queue, hot keys, idle hook and
// help key start empty.
void StartScreen(std::unique_ptr<Backend> backend);
// Closes every window, flushes, and gives the backend up (the terminal is restored).
// Safe to call twice; also run at exit.
void EndScreen();
bool ScreenStarted();
Backend* ScreenBackend();

int ScreenRows();  // 25 when no screen runs
int ScreenCols();  // 80 when no screen runs
CellBuffer& ScreenCells();

// Absolute positions (row 0, column 0 at the top left); clipped at the edges.
void PrintAt(int row, int col, std::string_view text, std::uint8_t attr);
void PutCharAt(int row, int col, std::uint8_t ch, std::uint8_t attr);
void SetAttrAt(int row, int col, int count, std::uint8_t attr);
void FillRect(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr);
void ClearScreen(std::uint8_t attr);
Cell CellAt(int row, int col);
std::string ScreenRowText(int row);

// Console-style output at the text cursor, as a program's plain printing would show:
// '\n' goes to the start of the next row, '\r' to the start of the row, '\a' rings the
// bell, '\b' steps back; the screen scrolls up at the bottom.
void WriteConsole(std::string_view text, std::uint8_t attr);

// The text cursor.
void SetCursor(int row, int col);
int CursorRow();
int CursorCol();
void HideCursor();
void ShowCursor();
bool CursorVisible();

// Mouse reports on or off (clicks arrive as kMouseLeft / kMouseRight keys).
void ShowMouse();
void HideMouse();

// Sends changed cells unless the last frame went out less than ~16 ms ago (drawing
// itself sends a frame once it has gone on that long).
void FlushScreen();
// Sends changed cells now: before long work that draws nothing, so that the screen
// shows what was drawn last.
void FlushScreenNow();
// The backend lost its display: draw every cell again.
void RedrawScreen();

// The bell through the backend.
void RingBell();

// Hands the display to a child program and takes it back, redrawing everything.
void SuspendScreen();
void ResumeScreen();

}  // namespace win
