// The screen furniture every screen shares: the desktop, the help bar on the last
// screen row in its three modes, status-line messages over it, and the picked-file
// count at the right end of the menu bar.
#pragma once

#include <string>
#include <string_view>

namespace veldo {

// Shows a short notice on the help bar ("ALT-h:Help Bar  | " and at most 59 characters
// of `text`) and beeps; the bar comes back by itself about four seconds later. Drawn
// only while the program's screen is up (not during the start-up questions).
void ShowBarMessage(std::string_view text);

// The three help-bar modes: setup bar (Alt-B), notice bar (Alt-C), key-help bar (Alt-H).
// Call DrawSetupBar whenever what it shows changes (target kind, scope, banner).
void DrawSetupBar();
void DrawNoticeBar();
void DrawKeyHelpBar();
// Redraws the bar of the current mode (after a message or a full repaint).
void RedrawHelpBar();

// The keyboard idle hook: puts the current bar back once a message has been shown for
// more than 75 clock ticks.
void RestoreBarAfterMessage();

// The picked-file count at row 1, column 75 (the menu bar's open action; call it after
// every change of the picked-file list).
void ShowPickedCount();

// Fills the screen with the setup's background character and colour and blanks the
// last row in the help-bar colour.
void DrawDesktop();

// The two-tone signal: only when the setup's sound is on and beeping is allowed.
void Beep();
// The template reader and the make writer silence the beep for a moment.
void SetBeepAllowed(bool allowed);

// Texts of the bar, exposed for the review screen and tests.
std::string SetupBarTargetText();  // "| Executable Files |" or "|     Libraries    |"
std::string SetupBarScopeText();   // "| LOCAL Setup" or "| GLOBAL Setup"

}  // namespace veldo
