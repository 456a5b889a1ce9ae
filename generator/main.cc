// VFE: the interactive make file generator.
#include <cstdio>
#include <string>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "common/window/terminal_backend.h"
#include "generator/core/exit_program.h"
#include "generator/core/start_up.h"
#include "generator/core/vfe_session.h"
#include "generator/ui/main_menu.h"

int main(int argc, char** /*argv*/) {
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "VFE: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return 2;
  }
  std::string error;
  std::unique_ptr<win::Backend> terminal = win::OpenTerminalBackend({}, &error);
  if (!terminal) {
    std::fprintf(stderr, "VFE: %s\n", error.c_str());
    return 1;
  }
  // The kit before the session: the session's screens draw on it, so it goes last.
  win::Kit kit;
  veldo::VfeSession session(kit);
  veldo::StartUp(session, argc, std::move(terminal));
  veldo::InstallMainMenu(session);
  win::ShowMouse(kit);
  session.setup.setup_changed = false;
  veldo::RunMainMenu(session);
  veldo::ExitProgram(session);
}
