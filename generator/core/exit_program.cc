/*
 * Brings the program to its end, normally or on a fatal condition. The normal path does its work
 * through the session while the bar can still be drawn, then restores the user's screen, drops the
 * picked files and the template, and hands a status to win::EndProgram. The fatal paths skip the
 * exit question and the return to the start directory.
 */
#include "generator/core/exit_program.h"

#include <string>

#include "common/window/kit.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/start_directory.h"
#include "generator/project/setup_hint.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/template_script.h"

namespace veldo {

namespace {

constexpr const char* kNoSharedDirectory =
    "\nVF131: VELDOFILES Environment not set.\n"
    "       Make sure VELDO-FORGE is properly installed.  This means that all \n"
    "       your VELDO-FORGE FILES are in one directory and the VELDOFILES \n"
    "       variable is set to that directory.  Ex: SET VELDOFILES=C:\\VELDO";

}  // namespace

void SetExitQuestion(VfeSession& session, std::function<void()> ask) {
  session.exit_question = std::move(ask);
}

void ExitProgram(VfeSession& session) {
  // Comes before screen_up is cleared, so a failure message can still reach the help bar. When the
  // user declines a setup during start-up, start_drive is still 0 and this does nothing.
  ReturnToStartDirectory(session);
  // Calling an empty std::function throws, so an end before a question is installed must skip it.
  if (session.setup.setup_changed && session.exit_question) session.exit_question();
  win::RestoreScreen(session.kit, session.app.saved_screen);
  session.app.screen_up = false;
  ClearPickedFiles(session.picked_files);
  ClearTemplate(&session.template_script);
  win::EndScreen(session.kit);
  win::ProgramEnd end;
  end.status = 0;
  end.stream = win::ProgramEnd::Stream::kStandardOutput;
  win::EndProgram(session.kit, end);
}

// Works on the kit alone: it restores no saved screen, and StartUp calls it with code 2 before one
// is saved.
void FatalStartupError(win::Kit& kit, int code, std::string_view reason) {
  switch (code) {
    case 1:
      win::FatalWindowError(kit, reason);
    case 2: {
      win::EndScreen(kit);
      win::ProgramEnd end;
      end.text = "\n" + std::string(kNoSharedDirectory) + "\n";
      end.status = 2;
      end.stream = win::ProgramEnd::Stream::kStandardOutput;
      win::EndProgram(kit, end);
    }
    default:
      return;
  }
}

void FatalExit(VfeSession& session, std::string_view message, int status) {
  session.app.screen_up = false;
  win::FatalExit(session.kit, session.app.saved_screen, message, status);
}

// Repeats the steps itself because the hint goes into end.note, which FatalExit has no parameter
// for.
void FatalSetupMissing(VfeSession& session) {
  const SetupDirectory dir{session.app.veldo_dir, session.app.veldo_dir_is_host_path};
  session.app.screen_up = false;
  win::RestoreScreen(session.kit, session.app.saved_screen);
  win::EndScreen(session.kit);
  win::ProgramEnd end;
  end.text = "\n\nVF128: Can't find required files: " + SetupFileShown(dir) + "\n";
  end.note = SetupNotFoundHint(dir);
  end.status = 3;
  end.stream = win::ProgramEnd::Stream::kStandardOutput;
  win::EndProgram(session.kit, end);
}

}  // namespace veldo
