// The state a Kit owns, piece by piece, and the links between the kit's own files;
// not for use outside common/window.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/window/backend.h"
#include "common/window/cell_buffer.h"
#include "common/window/help.h"
#include "common/window/keys.h"
#include "common/window/kit.h"
#include "common/window/rect.h"
#include "common/window/status.h"
#include "common/window/window.h"

namespace win::internal {

using Clock = std::chrono::steady_clock;

// screen.cc: the backend, the cell buffer and what the backend was last given.
struct ScreenState {
  std::unique_ptr<Backend> backend;
  CellBuffer cells{25, 80};
  CellBuffer shown;  // what the backend was last given
  bool full_redraw = true;
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = true;
  bool caret_sent = false;
  int sent_row = -1, sent_col = -1;
  bool sent_visible = false;
  bool pending = false;  // drawn since the last flush
  Clock::time_point pending_since;
  Clock::time_point last_frame;
  bool mouse = false;
  int suspended = 0;
};

// window.cc: the open windows, bottom first.
struct WindowRecord {
  int id = 0;
  Rect bounds{};  // the outer frame on the screen
  int border = kSingleBorder;
  std::uint8_t border_attr = 0x07, inside_attr = 0x07;
  CellRect under;  // what the window covers
};
struct WindowStack {
  std::vector<WindowRecord> windows;
  int next_id = 1;
};

// menu.cc: the running menu systems (nested RunMenu calls), innermost last.
struct MenuSystem;
struct MenuRuntime {
  std::vector<MenuSystem*> systems;
};

// keyboard.cc
struct KeyboardState {
  std::deque<KeyCode> queue;
  std::function<void()> idle;
  bool in_idle = false;
  std::map<KeyCode, std::function<void()>> hot;
  KeyCode help_key = 0;
  std::function<void()> help;
  int mouse_row = 0, mouse_col = 0;
};

// status.cc
struct StatusState {
  int last = kOk;
};

// help.cc
struct HelpState {
  HelpSetup setup;
  bool defined = false;
  int category = 0;
  bool showing = false;
};

// colour_chooser.cc
struct ChooserState {
  std::string default_title;
};

// screen_save.cc
struct ScreenSaveState {
  bool screen_saved = false;
};

// kit.cc and window.cc: the program's fatal hook and the way the program ends.
struct FatalState {
  std::function<void()> hook;  // runs first in FatalWindowError
  bool in_fatal = false;
  std::function<void(const ProgramEnd&)> handler;  // empty: the default end
};

struct KitState {
  ScreenState screen;
  WindowStack windows;
  MenuRuntime menus;
  KeyboardState keyboard;
  StatusState status;
  HelpState help;
  ChooserState chooser;
  ScreenSaveState screen_save;
  FatalState fatal;
};

// After drawing: sends the frame when drawing has gone on for a frame's time.
void NoteDrawn(Kit& kit);

// The inside of the active (top) window on the screen, or the whole screen.
Rect ActiveArea(Kit& kit);

// Fresh keys and windows for a new screen.
void ResetKeyboard(Kit& kit);
void ResetWindows(Kit& kit);

// A backend given to (owner set) or taken from (nullptr) a kit. The terminal backend
// needs its kit for the child and bell hooks and for the end at exit; other
// backends ignore it.
void AttachTerminal(Backend& backend, Kit* owner);

// The default end of EndProgram (also for a terminal that went away with no kit).
[[noreturn]] void DefaultEnd(const ProgramEnd& end);

}  // namespace win::internal
