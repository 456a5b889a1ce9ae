// The screen furniture every screen shares: the desktop, the help bar on the last
// screen row in its three modes, status-line messages over it, and the picked-file
// count at the right end of the menu bar.
#pragma once

#include <string>
#include <string_view>

#include "generator/core/setup_state.h"
#include "generator/core/vfe_session.h"

namespace veldo {

// Shows a short notice on the help bar ("ALT-h:Help Bar  | " and at most 59 characters
// of `text`) and beeps; the bar comes back by itself about four seconds later. Drawn
// only while the program's screen is up (not during the start-up questions).
void ShowBarMessage(VfeSession& session, std::string_view text);

// The three help-bar modes: setup bar (Alt-B), notice bar (Alt-C), key-help bar (Alt-H).
// Call DrawSetupBar whenever what it shows changes (target kind, scope, banner).
void DrawSetupBar(VfeSession& session);
void DrawNoticeBar(VfeSession& session);
void DrawKeyHelpBar(VfeSession& session);
// Redraws the bar of the current mode (after a message or a full repaint).
void RedrawHelpBar(VfeSession& session);

// The keyboard idle hook: puts the current bar back once a message has been shown for
// more than 75 clock ticks.
void RestoreBarAfterMessage(VfeSession& session);

// The picked-file count at row 1, column 75 (the menu bar's open action; call it after
// every change of the picked-file list).
void ShowPickedCount(VfeSession& session);

// Fills the screen with the setup's background character and colour and blanks the
// last row in the help-bar colour.
void DrawDesktop(VfeSession& session);

// The two-tone signal: only when the setup's sound is on and beeping is allowed.
void Beep(VfeSession& session);
// The template reader and the make writer silence the beep for a moment.
void SetBeepAllowed(VfeSession& session, bool allowed);

// Texts of the bar, exposed for the review screen and tests.
// "| Executable Files |" or "|     Libraries    |"
std::string SetupBarTargetText(const SetupState& setup);
// "| LOCAL Setup" or "| GLOBAL Setup"
std::string SetupBarScopeText(const SetupState& setup);

}  // namespace veldo
