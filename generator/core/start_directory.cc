/*
 * Keeps the drive and directory of the start in the setup state and goes back to them on request;
 * a start_drive of 0 means none is known yet.
 */
#include "generator/core/start_directory.h"

#include "common/dos/drives.h"
#include "generator/core/help_bar.h"
#include "generator/project/setup_load.h"

namespace veldo {

void RememberStartDirectory(SetupState& setup) {
  setup.start_drive = dos::CurrentDrive();
  setup.start_dir = CurrentStartDirectory();
}

void ReturnToStartDirectory(VfeSession& session) {
  const SetupState& setup = session.setup;
  if (setup.start_drive == 0) return;
  // The drive is selected first; if that fails, the directory change is not tried.
  bool ok = dos::SelectDrive(setup.start_drive) && dos::ChangeDirectory(setup.start_dir);
  if (!ok) ShowBarMessage(session, "Can't restore original directory.");
}

}  // namespace veldo
