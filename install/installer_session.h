// The installer's run-time state for one run: made by main on the kit the installer
// draws on, and passed by reference to every menu action and screen. A test makes a
// fresh one on a headless kit. Everything starts zero or empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/setup_record.h"
#include "common/window/framed_window.h"
#include "common/window/kit.h"
#include "common/window/screen_save.h"
#include "common/window/timed_message.h"
#include "common/window/window.h"
#include "install/definition_writer.h"

namespace installer {

// The installer's own colours: the twelve of the configuration record's layout and,
// thirteenth, the menu's selection bar.
enum InstallerColour : int {
  kColDesktop = 0,
  kColBars = 1,          // top row and bottom row
  kColBorder = 2,
  kColMenuWindow = 3,
  kColText = 4,          // text inside windows and forms
  kColField = 5,
  kColActiveField = 6,
  kColTitle = 7,
  kColCentred = 8,
  kColHelpBorder = 9,
  kColHelpText = 10,     // also the colour of a cleared screen
  kColHelpSelection = 11,
  kColMenuBar = 12,
};
using InstallerColours = std::array<uint8_t, 13>;
inline constexpr InstallerColours kInstallerColourSet = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E, 0x30,
                                                         0x0D, 0x09, 0x0D, 0x03, 0x51, 0x15};
inline constexpr InstallerColours kInstallerMonochromeSet = {0x07, 0x70, 0x07, 0x07, 0x07, 0x0F, 0x70,
                                                             0x07, 0x07, 0x07, 0x07, 0x70, 0x07};
inline constexpr uint8_t kDesktopFill = 176;

// Ticks a message stays on the bottom row.
inline constexpr uint32_t kBarMessageTicks = 75;

// What the bottom row shows when no message is on it.
enum BarMode : int { kBarNotice = 2, kBarKeyHelp = 3 };

struct InstallerSession {
  // The session draws on `kit`, which must outlive it.
  explicit InstallerSession(win::Kit& kit) : kit(kit), desktop_title(kit) {}
  InstallerSession(const InstallerSession&) = delete;
  InstallerSession& operator=(const InstallerSession&) = delete;

  // The colour of one role in the current set.
  uint8_t Colour(int role) const { return colours[role]; }
  // The colours of the installer's windows: border, text and title.
  win::FrameColours WindowColours() const {
    return {Colour(kColBorder), Colour(kColText), Colour(kColTitle)};
  }

  win::Kit& kit;
  std::string source_dir;  // drive and directory of the program, no closing backslash
  bool archive_is_exe = false;
  std::string unzip_command;
  bool disk1_present = false;
  bool disk2_present = false;
  std::string installed_dir;
  char start_drive = 0;
  std::string start_dir;
  bool sound_on = false;
  int bar_mode = 0;
  // The message on the bottom row, until it expires.
  win::TimedMessage bar_message{kBarMessageTicks};
  bool info_window_open = false;
  // An installation failed (its unpacking program was missing, or an unpack failed):
  // the program then ends with status 1.
  bool installation_failed = false;
  win::SavedScreenHandle dos_screen;
  win::SavedScreenHandle output_screen;  // the installer's screen during plain output
  // The title window on rows 0 to 2: opened by DrawDesktop, open until the program ends.
  win::Window desktop_title;
  InstallerColours colours{};
  veldo::SetupRecord setup{};
  DefinitionBlocks definitions{};
};

}  // namespace installer
