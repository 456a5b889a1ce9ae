// VFE: the interactive make file generator.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"
#include "common/dos/ending_signals.h"
#include "common/program_info.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "common/window/terminal_backend.h"
#include "generator/core/exit_program.h"
#include "generator/core/start_up.h"
#include "generator/core/vfe_session.h"
#include "generator/ui/main_menu.h"

namespace {

// The usage line shows the name the program was called by; the manual page keeps its fixed name.
std::string HelpText(const std::string& called) {
  return "Usage: " + called + " [--help | --version]\n"
         "Writes the build files of a C or assembler project (a make file, linker\n"
         "response files, lint and documentation lists) from full-screen menus. Start it\n"
         "in the project's directory; any other argument shows its help window.\n"
         "\n"
         "Environment:\n" +
         veldo::VeldoFilesHelp() + veldo::DriveMapHelp() +
         "  VISUAL, EDITOR  the text editor (in this order) when the setup names none\n"
         "\n"
         "See the manual page VFE(1).\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string called = veldo::CalledName(argv[0], "VFE");
  // Answered before drives and terminal are set up, so help and version need neither. The vector
  // leaves out argv[0], the program's own name.
  switch (veldo::FindInfoRequest(std::vector<std::string>(argv + 1, argv + argc))) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(HelpText(called));
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(veldo::VersionText(called));
    case veldo::InfoRequest::kNone: break;
  }
  // A write past the file size limit fails and is reported as every failed write is.
  dos::IgnoreFileSizeSignal();
  // Drives come before the terminal, so this message goes to plain stderr. Exit status 2 means the
  // drives failed, 1 below that no terminal could be opened.
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "VFE: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return 2;
  }
  veldo::Result<std::unique_ptr<win::Backend>> terminal = win::OpenTerminalBackend({});
  if (!terminal) {
    std::fprintf(stderr, "VFE: %s\n", terminal.message().c_str());
    return 1;
  }
  // The kit before the session: the session's screens draw on it, so it goes last.
  win::Kit kit;
  veldo::VfeSession session(kit);
  // Takes over the terminal backend, which is why it was checked above; `terminal` holds only a
  // moved-from pointer afterwards.
  veldo::StartUp(session, argc, std::move(*terminal));
  veldo::InstallMainMenu(session);
  win::ShowMouse(kit);
  // Cleared after start-up and menu installation, so that a flag set during those steps does not
  // count as a change made in the menu.
  session.setup.setup_changed = false;
  veldo::RunMainMenu(session);
  // Runs once the main menu returns, while session and kit still exist. Should it return, main
  // ends with status 0, and the session is destroyed before the kit it draws on.
  veldo::ExitProgram(session);
}
