// The run-time state of VFE's start-up and screen furniture: where the shared files
// are, whether the program's screen is up, and which help-bar layout is current.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/window/screen_save.h"
#include "common/window/timed_message.h"
#include "generator/project/setup_load.h"

namespace veldo {

// Ticks a message stays on the help bar before the bar's usual line comes back.
inline constexpr uint32_t kBarMessageTicks = 75;

enum class BarMode : int {
  kNone = 0,
  kSetup = 1,    // Alt-B
  kNotice = 2,   // Alt-C
  kKeyHelp = 3,  // Alt-H
};

struct AppState {
  // Directory of the shared files: VELDOFILES when set, else the program's directory.
  std::string veldo_dir;
  // veldo_dir is the host path of the program's directory, which lies on no mapped
  // drive: no shared file can be read there.
  bool veldo_dir_is_host_path = false;
  // A notice for the help bar once the menu is up (the setup found in ~/VELDO).
  std::string start_notice;
  // True after the DOS screen was saved and cleared; false again during exit.
  // Status-line messages are drawn only while it is true.
  bool screen_up = false;
  // The user's screen as it was at start; restored at exit and before a fatal message.
  win::SavedScreenHandle saved_screen;
  BarMode bar_mode = BarMode::kNone;
  // The message on the help bar, until it expires.
  win::TimedMessage bar_message{kBarMessageTicks};
  // Beep sounds only when this and the setup's sound are both on.
  bool beep_allowed = false;
};

// SharedFilePath (a file of the shared directory): generator/project/setup_load.h.
// Path of veldo.hlp in the shared directory.
std::string HelpFilePath(std::string_view veldo_dir);

}  // namespace veldo
