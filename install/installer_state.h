// The installer's run-time state: one instance for the run, reached through
// Installer(). Everything starts zero or empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/setup_record.h"
#include "common/tool_slots.h"
#include "common/window/screen_save.h"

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

// One tool's block of the language definitions being prepared: lines 0..10 the
// definition lines in file order, 11..29 the help lines, 30 and 31 always empty.
constexpr int kBlockLines = 32;
constexpr int kBlockHelpFirst = 11;
constexpr size_t kBlockLineWidth = 41;
using DefinitionBlock = std::array<std::string, kBlockLines>;
using DefinitionBlocks = std::array<DefinitionBlock, veldo::kToolSlotCount>;

// What the bottom row shows when no message is on it.
enum BarMode : int { kBarNotice = 2, kBarKeyHelp = 3 };

struct InstallerState {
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
  bool bar_message_shown = false;
  uint32_t bar_message_time = 0;
  bool info_window_open = false;
  win::SavedScreenHandle dos_screen;
  win::SavedScreenHandle output_screen;  // the installer's screen during plain output
  InstallerColours colours{};
  veldo::SetupRecord setup{};
  DefinitionBlocks definitions;
};

InstallerState& Installer();

// The colour of one role in the current set.
inline uint8_t Colour(int role) { return Installer().colours[role]; }

}  // namespace installer
