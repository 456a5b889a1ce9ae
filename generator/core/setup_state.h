// The setup in force: the configuration record in memory, which copy of veldo.ini it
// came from, whether a screen changed it since the last load or save, and the
// directory the program was started in.
#pragma once

#include <string>

#include "common/setup_record.h"

namespace veldo {

struct SetupState {
  SetupRecord record = EmptySetupRecord();
  // True while the local veldo.ini of the project directory is in force; taken from the
  // global copy's use_local_setup at every load.
  bool local_setup_active = false;
  // Set by every screen that changes `record`; cleared by SaveSetup and once before
  // the main menu starts; asked about at exit.
  bool setup_changed = false;
  // Drive letter and "D:\DIR" current when RememberStartDirectory ran (0 / "" before).
  char start_drive = 0;
  std::string start_dir;
};

}  // namespace veldo
