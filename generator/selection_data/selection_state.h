// What file selection remembers while the program runs: the drive menu's last choice,
// the directory last opened per drive position, the directory whose files are on
// screen, and the two statements an old make file lacked.
#pragma once

#include <array>
#include <string>

#include "generator/definitions/picked_files.h"
#include "generator/selection_data/drive_cache.h"
#include "generator/selection_data/project_names.h"

namespace veldo {

struct SelectionState {
  int drive_menu_choice = 1;  // 1-based position in the drive menu
  // Per drive-menu position: the index of the directory last opened.
  std::array<int, kMaxDrives + 1> last_dir_choice{};
  // The directory whose files the file view shows (index -1: none), and its entry as
  // the directory list shows it (for the "No code files in ..." message).
  ViewedDirectory viewed;
  std::string viewed_entry;
  // Read by the make file writer: leave out OPATH / EPATH (set by reading an old make
  // file that lacked them, cleared by Reset).
  OmitFlags omit;
};

}  // namespace veldo
