#include "generator/core/exit_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/app_state.h"
#include "generator/core/setup_file.h"
#include "generator/core/setup_state.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/template_script.h"

namespace veldo {

namespace {

std::function<void()>& ExitQuestion() {
  static std::function<void()> ask;
  return ask;
}

constexpr const char* kNoSharedDirectory =
    "\nVF131: VELDOFILES Environment not set.\n"
    "       Make sure VELDO-FORGE is properly installed.  This means that all \n"
    "       your VELDO-FORGE FILES are in one directory and the VELDOFILES \n"
    "       variable is set to that directory.  Ex: SET VELDOFILES=C:\\VELDO";

}  // namespace

void SetExitQuestion(std::function<void()> ask) { ExitQuestion() = std::move(ask); }

void ExitProgram() {
  ReturnToStartDirectory();
  if (Setup().setup_changed && ExitQuestion()) ExitQuestion()();
  win::RestoreScreen(App().saved_screen);
  App().screen_up = false;
  ClearPickedFiles(PickedFiles());
  ClearTemplate(&Template());
  win::EndScreen();
  std::fflush(stdout);
  std::exit(0);
}

void FatalStartupError(int code, std::string_view reason) {
  switch (code) {
    case 1:
      win::FatalWindowError(reason);
    case 2:
      win::EndScreen();
      std::printf("\n%s\n", kNoSharedDirectory);
      std::fflush(stdout);
      std::exit(2);
    default:
      return;
  }
}

void FatalExit(std::string_view message, int status) {
  App().screen_up = false;
  win::FatalExit(App().saved_screen, message, status);
}

void FatalSetupMissing(std::string_view path) {
  std::string message = "\n\nVF128: Can't find required files: " + std::string(path) + "\n";
  FatalExit(message, 3);
}

}  // namespace veldo
