// The window kit as one object. A Kit owns everything the kit keeps while it runs:
// the backend that shows the screen, the cell buffer and the text cursor, the window
// stack, the key queue with its hot keys, idle hook and help key, the running menu
// systems, the status of the last operation, the help definition, the colour
// chooser's title, the saved-screen flag and the way the program ends when the kit
// cannot go on. No piece of the kit keeps state anywhere else.
//
// How the API reads:
// - Every operation of the kit is a free function in namespace win whose first
//   parameter is the Kit: win::PrintAt(kit, row, col, text, attr), win::GetKey(kit),
//   win::RunMenu(kit, menu), win::ScreenCols(kit).
// - What lives on the screen and is made by the program (Window, Form) takes the Kit
//   when it is made and keeps it; it must not outlive the Kit.
// - Pure helpers that touch no state take no Kit (StatusText, FindHelpTopic,
//   Form::Accepts, the key codes, the cell buffer).
// - The Kit's own members are only its making and its end.
//
// A Kit made without a backend has no screen: drawing goes nowhere and sets kNoScreen,
// key waits give Esc. StartScreen(kit, backend) (screen.h) gives it a backend, ending
// the one it had; EndScreen(kit) ends it. Destroying the Kit ends its screen, so the
// terminal is given back when the Kit goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/window/backend.h"

namespace win {

namespace internal {
struct KitState;  // internal.h
}

class Kit {
 public:
  Kit();
  explicit Kit(std::unique_ptr<Backend> backend);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // For the kit's own files (internal.h says what is inside).
  internal::KitState& state() { return *state_; }

 private:
  std::unique_ptr<internal::KitState> state_;
};

// How a program ends, as a value: its normal end (status 0, nothing written), a window
// that a screen cannot do without does not open (FatalWindowError), the terminal cannot
// be used (StartTerminalScreen) or went away, or a program's fatal exit (FatalExit).
// Every end goes through EndProgram, the one place that ends the process. By then the
// kit's screen is ended and the terminal restored.
struct ProgramEnd {
  enum class Stream { kStandardError, kStandardOutput };
  std::string text{};  // written before the end
  std::string note{};  // written to standard error after `text` (whatever its stream)
  int status = 255;
  Stream stream = Stream::kStandardError;
  // The terminal is gone: the program ends at once, without its exit handlers.
  bool at_once = false;
};

// The default end writes the text to its stream and ends the process with the
// status. A handler set here runs instead; when it returns, the default end follows
// (the kit cannot go on). An empty function puts the default back.
void SetEndHandler(Kit& kit, std::function<void(const ProgramEnd&)> handler);
[[noreturn]] void EndProgram(Kit& kit, const ProgramEnd& end);

}  // namespace win
