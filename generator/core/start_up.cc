/*
 * Takes the session from its first values to the point where the main menu can run. The order
 * matters: the shared directory must be known before the setup is loaded, and the setup before the
 * user's screen is saved, because the save takes a colour from the record. Fatal conditions and
 * the command-line help end the program from within.
 */
#include "generator/core/start_up.h"

#include "common/dos/paths.h"
#include "common/dos/system.h"
#include "common/window/help.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/core/start_directory.h"
#include "generator/definitions/picked_files.h"
#include "generator/project/shared_directory.h"

namespace veldo {

// Needs veldo_dir and a loaded record; the colours are taken as they are at this call.
void DefineVfeHelp(VfeSession& session) {
  const SetupRecord& r = session.setup.record;
  win::HelpSetup help;
  help.file = HelpFilePath(session.app.veldo_dir);
  help.key = win::kF1;
  help.text_attr = r.colour_help_text;
  help.frame_attr = r.colour_help_frame;
  help.bar_attr = r.colour_help_bar;
  help.title = "[ VELDO-FORGE Help ]";
  help.title_position = win::TitlePosition::kCentre;
  help.title_attr = r.colour_help_frame;
  win::DefineHelp(session.kit, help);
}

void StartUp(VfeSession& session, int argc, std::unique_ptr<win::Backend> backend) {
  win::Kit& kit = session.kit;
  AppState& app = session.app;
  SetupState& setup = session.setup;
  app.screen_up = false;
  SetSlot(setup.record.def_ext, "VF");

  const std::optional<std::string> veldofiles = dos::GetEnv("VELDOFILES");
  const std::string program = dos::ProgramPath();
  const std::optional<SharedDirectoryFound> found =
      LocateSharedDirectory(veldofiles, program, dos::GetDosVersion().major, dos::GetEnv("HOME"));
  // Code 2 ends the program, so found holds a value from here on.
  if (!found) FatalStartupError(kit, 2);
  app.veldo_dir = found->dir.path;
  app.veldo_dir_is_host_path = found->dir.host_path;
  if (found->from_home) app.start_notice = HomeSetupNotice(app.veldo_dir);

  win::StartScreen(kit, std::move(backend));
  // The hook reads saved_screen when it runs, so it can be set before the screen is saved below.
  win::SetFatalHook(kit, [&session] { win::RestoreScreen(session.kit, session.app.saved_screen); });

  LoadSetup(session);

  app.saved_screen = win::SaveScreen(kit, setup.record.colour_help_text);
  app.screen_up = true;

  // Comes after the load, so an exit from a declined setup has no directory to return to.
  RememberStartDirectory(setup);

  PickedFileList& picked = session.picked_files;
  // Cleared before the count hook is set, so that clearing cannot draw a count.
  ClearPickedFiles(picked);
  picked.on_count_changed = [&session] { ShowPickedCount(session); };
  app.beep_allowed = true;

  if (argc > 1) {
    DefineVfeHelp(session);
    win::ShowHelp(kit, 700);
    ExitProgram(session);
  }
}

}  // namespace veldo
