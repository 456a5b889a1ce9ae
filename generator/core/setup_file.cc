/*
 * Loads the setup record into the session and writes it back to the global or the local file.
 * Loading leaves the file work to LoadSetupRecord, which puts its questions through
 * WindowQuestions to AskYesNo; an outcome other than a loaded setup ends the program. Saving
 * follows local_setup_active and reports on the help bar.
 */
#include "generator/core/setup_file.h"

#include <cstring>
#include <optional>

#include "common/setup_file_io.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr const char* kLocalSetupName = kSetupFileName;

// The load's questions, in the one-line question window.
class WindowQuestions : public SetupQuestions {
 public:
  // Keeps a reference, so the session must outlive this object; LoadSetupInScope makes one on the
  // stack for a single load.
  explicit WindowQuestions(VfeSession& session) : session_(session) {}
  bool CopyFromGlobal() override {
    return AskYesNo(session_, true, "Can't find local setup.  Copy from Global?");
  }
  bool UseGlobal() override { return AskYesNo(session_, true, "Use Global Setup?"); }
  bool CopyDefinition(std::string_view name) override {
    return AskYesNo(session_, true, "Can't find " + std::string(name) + " Copy from Global?");
  }

 private:
  VfeSession& session_;
};

}  // namespace

void LoadSetupInScope(VfeSession& session, std::optional<bool> forced_scope) {
  SetupState& setup = session.setup;
  WindowQuestions questions(session);
  const SetupDirectory dir{session.app.veldo_dir, session.app.veldo_dir_is_host_path};
  const SetupLoad load = LoadSetupRecord(dir, forced_scope, questions, &setup.record,
                                         &setup.local_setup_active);
  switch (load.end) {
    case SetupLoadEnd::kLoaded: return;
    // This call and the two below are [[noreturn]], which is why the cases need no break.
    case SetupLoadEnd::kNoGlobalSetup: FatalSetupMissing(session);
    case SetupLoadEnd::kDeclined: ExitProgram(session);
    case SetupLoadEnd::kNoCopyBuffer: FatalExit(session, kNoCopyBufferMessage, 255);
  }
}

// No forced scope: the scope word of the global file decides.
void LoadSetup(VfeSession& session) { LoadSetupInScope(session, std::nullopt); }

void SaveSetup(VfeSession& session) {
  SetupState& setup = session.setup;
  std::string target = GlobalSetupPath(session.app.veldo_dir);
  bool scope_written = true;
  if (setup.local_setup_active) {
    switch (WriteScopeWord(target, 1)) {
      case ScopeWordResult::kCannotRead: FatalSetupMissing(session);
      // Not fatal: the local file is still written below, and only the closing message differs.
      case ScopeWordResult::kCannotWrite: scope_written = false; break;
      case ScopeWordResult::kWritten: break;
    }
    // Used with no directory in front, so the file goes to whichever directory is current at the
    // time of the save.
    target = kLocalSetupName;
  }
  if (!WriteSetupFile(target, setup.record)) {
    FatalExit(session, "\nVF425: Can't open initialization file.\n", 3);
  }
  // Reached only after a successful write, since a failed one ends the program; ExitProgram then
  // has no change to ask about.
  setup.setup_changed = false;
  ShowBarMessage(session, scope_written ? "New Setup Saved" : kScopeNotWrittenMessage);
}

bool AskYesNo(VfeSession& session, bool default_yes, std::string_view question) {
  win::Kit& kit = session.kit;
  const SetupRecord& r = session.setup.record;
  // The 8 extra columns are 6 for the answer shown after the question and 2 for the border. "Use
  // Global Setup?" has 17 characters, giving a width of 25 with 23 inside.
  int width = static_cast<int>(question.size()) + 8;
  if (width > win::ScreenCols(kit)) width = win::ScreenCols(kit);
  // Rows 7 to 9 leave one text line between the borders.
  win::Frame frame{{7, 0, 9, width - 1}};
  frame.border = win::kSingleBorder;
  frame.centring = win::kCentreBoth;
  win::Window w = win::FramedWindow(kit, frame, MenuColours(r));
  std::string text(question);
  text += default_yes ? " [yes]" : "  [no]";
  w.Print(0, 0, text, r.colour_menu_text);
  for (;;) {
    win::KeyCode key = win::GetKey(kit);
    if (key == win::kEnter) return default_yes;
    if (key == win::kEsc) {
      if (default_yes) return false;
      continue;
    }
    // Lower-case answers count too; a key that decides nothing leads back to GetKey.
    char c = win::AsciiUpper(static_cast<char>(win::KeyChar(key)));
    if (c == 'Y') return true;
    if (c == 'N') return false;
  }
}

}  // namespace veldo
