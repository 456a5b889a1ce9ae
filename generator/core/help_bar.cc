/*
 * Draws the desktop and the help bar on its last row, with the current bar layout kept in
 * app.bar_mode. A message covers the bar and starts the timer in app.bar_message but leaves the
 * mode alone, so that RestoreBarAfterMessage can later have RedrawHelpBar draw the same layout
 * again. Colours are read from the setup record at each draw, so a changed record shows at the
 * next redraw.
 */
#include "generator/core/help_bar.h"

#include <cstdio>

#include "common/window/screen.h"
#include "generator/core/product.h"

namespace veldo {

namespace {

constexpr size_t kMessageWidth = 59;
constexpr const char* kBarPrefix = "ALT-h:Help Bar";
constexpr const char* kKeyHelpLine =
    "     ALT  -c:copyright  -h:help bar  -r:review settings -b:setup  -x:exit";

// Rows count from 0: a screen of 25 rows gives 24.
int LastRow(win::Kit& kit) { return win::ScreenRows(kit) - 1; }

uint8_t BarAttr(const VfeSession& session) { return session.setup.record.colour_message_bar; }

void BlankBar(VfeSession& session) {
  win::Kit& kit = session.kit;
  win::FillRect(kit, win::ScreenRect(kit).Row(LastRow(kit)), ' ', BarAttr(session));
}

// The message is forgotten because the blanked row no longer shows it. Blanking comes before the
// layout's text, which may not cover the whole row.
void EnterMode(VfeSession& session, BarMode mode) {
  session.app.bar_mode = mode;
  session.app.bar_message.Clear();
  BlankBar(session);
}

}  // namespace

// Both texts are 20 characters long, so from column 20 they end at 39, clear of the banner at 41.
// Any target_kind other than 1 counts as libraries.
std::string SetupBarTargetText(const SetupState& setup) {
  return setup.record.target_kind == 1 ? "| Executable Files |" : "|     Libraries    |";
}

std::string SetupBarScopeText(const SetupState& setup) {
  return setup.local_setup_active ? "| LOCAL Setup" : "| GLOBAL Setup";
}

void DrawSetupBar(VfeSession& session) {
  EnterMode(session, BarMode::kSetup);
  win::Kit& kit = session.kit;
  const std::string& banner = session.template_script.status_banner;
  int row = LastRow(kit);
  uint8_t attr = BarAttr(session);
  win::PrintAt(kit, row, 4, kBarPrefix, attr);
  win::PrintAt(kit, row, 20, SetupBarTargetText(session.setup), attr);
  win::PrintAt(kit, row, 41, banner.empty() ? kProductName : banner, attr);
  // Printed last: a banner of more than 21 characters runs into column 62 and is covered from
  // there by the scope.
  win::PrintAt(kit, row, 62, SetupBarScopeText(session.setup), attr);
}

void DrawNoticeBar(VfeSession& session) {
  EnterMode(session, BarMode::kNotice);
  win::PrintAt(session.kit, LastRow(session.kit), 0, kNoticeLine, BarAttr(session));
}

void DrawKeyHelpBar(VfeSession& session) {
  EnterMode(session, BarMode::kKeyHelp);
  win::PrintAt(session.kit, LastRow(session.kit), 0, kKeyHelpLine, BarAttr(session));
}

void RedrawHelpBar(VfeSession& session) {
  switch (session.app.bar_mode) {
    case BarMode::kSetup: DrawSetupBar(session); break;
    case BarMode::kNotice: DrawNoticeBar(session); break;
    case BarMode::kKeyHelp: DrawKeyHelpBar(session); break;
    case BarMode::kNone: break;
  }
}

void ShowBarMessage(VfeSession& session, std::string_view text) {
  AppState& app = session.app;
  // The timer starts and the beep is requested even while screen_up is false; only the drawing is
  // skipped.
  app.bar_message.Show();
  std::string line = std::string(kBarPrefix) + "  | ";
  line += text.substr(0, kMessageWidth);
  if (app.screen_up) {
    BlankBar(session);
    win::PrintAt(session.kit, LastRow(session.kit), 4, line, BarAttr(session));
  }
  Beep(session);
}

void RestoreBarAfterMessage(VfeSession& session) {
  AppState& app = session.app;
  if (!app.bar_message.Expired()) return;
  // Needed here as well as in EnterMode, because in mode kNone the redraw does nothing and would
  // leave the message set.
  app.bar_message.Clear();
  RedrawHelpBar(session);
}

void ShowPickedCount(VfeSession& session) {
  char text[24];
  // Padding to three columns wipes old digits: 9 after 10 prints as "9" and two blanks.
  std::snprintf(text, sizeof text, "%-3zu", session.picked_files.Count());
  win::PrintAt(session.kit, 1, 75, text, session.setup.record.colour_message_text);
}

void DrawDesktop(VfeSession& session) {
  win::Kit& kit = session.kit;
  const SetupRecord& r = session.setup.record;
  const win::Rect screen = win::ScreenRect(kit);
  // Only the low byte of background_char is the character. The fill also covers the help bar; its
  // text returns with RedrawHelpBar.
  win::FillRect(kit, screen, static_cast<uint8_t>(r.background_char & 0xFF),
                r.colour_main_background);
  win::FillRect(kit, screen.Row(screen.bottom), ' ', r.colour_message_bar);
}

void Beep(VfeSession& session) {
  if (session.setup.record.sound == 1 && session.app.beep_allowed) win::RingBell(session.kit);
}

void SetBeepAllowed(VfeSession& session, bool allowed) { session.app.beep_allowed = allowed; }

}  // namespace veldo
