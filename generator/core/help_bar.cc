#include "generator/core/help_bar.h"

#include <cstdio>

#include "common/dos/system.h"
#include "common/window/screen.h"
#include "generator/core/app_state.h"
#include "generator/core/product.h"
#include "generator/core/setup_state.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/template_script.h"

namespace veldo {

namespace {

constexpr size_t kMessageWidth = 59;
constexpr uint32_t kMessageTicks = 75;
constexpr const char* kBarPrefix = "ALT-h:Help Bar";
constexpr const char* kKeyHelpLine =
    "     ALT  -c:copyright  -h:help bar  -r:review settings -b:setup  -x:exit";

int LastRow() { return win::ScreenRows() - 1; }

uint8_t BarAttr() { return Setup().record.colour_message_bar; }

void BlankBar() {
  win::FillRect(LastRow(), 0, LastRow(), win::ScreenCols() - 1, ' ', BarAttr());
}

void EnterMode(BarMode mode) {
  App().bar_mode = mode;
  App().bar_message_shown = false;
  BlankBar();
}

}  // namespace

std::string SetupBarTargetText() {
  return Setup().record.target_kind == 1 ? "| Executable Files |" : "|     Libraries    |";
}

std::string SetupBarScopeText() {
  return Setup().local_setup_active ? "| LOCAL Setup" : "| GLOBAL Setup";
}

void DrawSetupBar() {
  EnterMode(BarMode::kSetup);
  const std::string& banner = Template().status_banner;
  int row = LastRow();
  uint8_t attr = BarAttr();
  win::PrintAt(row, 4, kBarPrefix, attr);
  win::PrintAt(row, 20, SetupBarTargetText(), attr);
  win::PrintAt(row, 41, banner.empty() ? kProductName : banner, attr);
  win::PrintAt(row, 62, SetupBarScopeText(), attr);
}

void DrawNoticeBar() {
  EnterMode(BarMode::kNotice);
  win::PrintAt(LastRow(), 0, kNoticeLine, BarAttr());
}

void DrawKeyHelpBar() {
  EnterMode(BarMode::kKeyHelp);
  win::PrintAt(LastRow(), 0, kKeyHelpLine, BarAttr());
}

void RedrawHelpBar() {
  switch (App().bar_mode) {
    case BarMode::kSetup: DrawSetupBar(); break;
    case BarMode::kNotice: DrawNoticeBar(); break;
    case BarMode::kKeyHelp: DrawKeyHelpBar(); break;
    case BarMode::kNone: break;
  }
}

void ShowBarMessage(std::string_view text) {
  AppState& app = App();
  app.bar_message_shown = true;
  app.bar_message_time = dos::Ticks();
  std::string line = std::string(kBarPrefix) + "  | ";
  line += text.substr(0, kMessageWidth);
  if (app.screen_up) {
    BlankBar();
    win::PrintAt(LastRow(), 4, line, BarAttr());
  }
  Beep();
}

void RestoreBarAfterMessage() {
  AppState& app = App();
  if (!app.bar_message_shown) return;
  uint32_t elapsed = dos::Ticks() - app.bar_message_time;
  if (elapsed <= kMessageTicks) return;
  app.bar_message_shown = false;
  RedrawHelpBar();
}

void ShowPickedCount() {
  char text[24];
  std::snprintf(text, sizeof text, "%-3zu", PickedFiles().Count());
  win::PrintAt(1, 75, text, Setup().record.colour_message_text);
}

void DrawDesktop() {
  const SetupRecord& r = Setup().record;
  int rows = win::ScreenRows(), cols = win::ScreenCols();
  win::FillRect(0, 0, rows - 1, cols - 1, static_cast<uint8_t>(r.background_char & 0xFF),
                r.colour_main_background);
  win::FillRect(rows - 1, 0, rows - 1, cols - 1, ' ', r.colour_message_bar);
}

void Beep() {
  if (Setup().record.sound == 1 && App().beep_allowed) win::RingBell();
}

void SetBeepAllowed(bool allowed) { App().beep_allowed = allowed; }

}  // namespace veldo
