// The terminal backend: the screen on the user's terminal through ncursesw (terminal
// capabilities and modes), reading and writing /dev/tty.
//
// Start: refuses a terminal smaller than the minimum size with a clear message;
// switches to the alternate screen, raw input without CR/LF translation, Meta as
// ESC, modifyOtherKeys and the CSI u keyboard protocol, SGR mouse reports. At the end
// (and on SIGINT, SIGTERM, SIGHUP, SIGQUIT and fatal signals) all of it is switched
// off, pending input is drained and the terminal is left as it was. SIGTSTP hands
// the terminal back while stopped. A resize redraws the whole screen.
//
// A terminal made smaller than the screen (the size it had at start) shows a centred
// notice of the size needed instead (size_notice.h); the screen is kept as it is and
// drawn whole when the terminal is large enough again. Meanwhile keys wait: they are
// held in the order typed and handed to the program once its screen shows again;
// mouse clicks, made on the notice, are dropped.
//
// Glyphs: UTF-8 box drawing and shades in a UTF-8 locale, ASCII stand-ins otherwise.
// Colours: 16 colours, 8 with bold, or monochrome by what the terminal offers
// (reverse video, bold and underline: mono_attributes.h).
// A child program gets the terminal through the kit (LendTerminal, screen.h), and the
// bell rings through it (RingBell). When the program exits without ending the kit's
// screen, the screen is ended at exit all the same.
//
// One terminal backend at a time: the signal handlers reach it through a static
// record (file descriptor, saved modes, the teardown bytes) that is set while it is
// live and used there only in async-signal-safe ways.
#pragma once

#include <memory>
#include <string>

#include "common/dos/outcome.h"
#include "common/window/backend.h"
#include "common/window/kit.h"

namespace win {

struct TerminalOptions {
  bool force_monochrome = false;
  int min_rows = 25, min_cols = 80;
  // Milliseconds a byte may follow ESC to make an Alt key; negative: the ESCDELAY
  // environment variable, else 25.
  int esc_delay_ms = -1;
};

// The backend on the terminal, or the failure that says why the terminal cannot be
// used (no /dev/tty, unknown terminal, too small).
veldo::Result<std::unique_ptr<Backend>> OpenTerminalBackend(const TerminalOptions& options);

// OpenTerminalBackend + StartScreen on the kit; on failure the kit ends the program
// (EndProgram): by default the message goes to stderr and the status is 1.
void StartTerminalScreen(Kit& kit, const TerminalOptions& options = {});

}  // namespace win
