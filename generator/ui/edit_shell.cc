/*
 * Hands the terminal to an outside program and takes it back afterwards. EditOrShell settles the
 * editor and asks its questions while the screen is still its own, then saves the screen, runs the
 * program chosen by the tag and restores the screen. The runner's result travels back as one int:
 * up to 255 it is the child's own exit code, above that a failure that RunFailureText turns into
 * text. The environment variables are read afresh at each call, so nothing is kept here between
 * calls.
 */
#include "generator/ui/edit_shell.h"

#include <cstdio>

#include "common/dos/paths.h"
#include "common/dos/runner.h"
#include "common/dos/system.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "generator/core/help_bar.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/selection/file_to_edit.h"

namespace veldo {

namespace {

constexpr int kRunNoMemory = 0x800;  // not reported by this runner, mapped all the same

std::string ShellBanner() {
  const std::string line = std::string(75, '\xB0') + "\n";
  return line + "              Type EXIT to return to THE VELDO-FORGE Editor\n" + line;
}

// Moves to the next candidate only when a program can't be found. A shell that ran, whatever its
// exit code, or that failed in another way ends the search, so leaving one shell doesn't start a
// second.
int RunShell(win::Kit& kit) {
  for (const std::string& program : ShellCandidates()) {
    const int result = dos::RunProgram({program}, win::LendTerminal(kit));
    if (result != dos::kRunNotFound) return result;
  }
  return dos::kRunNotFound;
}

}  // namespace

std::string ChosenEditor(const std::string& setup_editor) {
  if (!dos::Trim(setup_editor).empty()) return dos::Trim(setup_editor);
  for (const char* name : {"VISUAL", "EDITOR"}) {
    std::optional<std::string> value = dos::GetEnv(name);
    if (value && !dos::Trim(*value).empty()) return dos::Trim(*value);
  }
  return "";
}

std::vector<std::string> EditorCommand(const std::string& text_editor, const std::string& dos_file) {
  std::vector<std::string> argv = dos::SplitCommandLine(text_editor);
  std::optional<std::string> host = dos::ToHostPath(dos_file);
  // Added after the split, so a path with a space stays one argument: "vi -n" and a file give
  // three words, the file last.
  argv.push_back(host ? *host : dos_file);
  return argv;
}

std::vector<std::string> ShellCandidates() {
  std::vector<std::string> candidates;
  for (const char* name : {"COMSPEC", "SHELL"}) {
    std::optional<std::string> value = dos::GetEnv(name);
    if (value && !dos::Trim(*value).empty()) candidates.push_back(dos::Trim(*value));
  }
  // Added without a test, so the list has at least one entry even when both variables are blank.
  candidates.emplace_back("/bin/sh");
  return candidates;
}

std::string RunFailureText(int result) {
  if (result <= 255) return "";
  switch (result) {
    case dos::kRunEnvironment: return "\nVF101: Environment Problem.\n";
    case dos::kRunNotFound: return "\nVF102: Can't find command.com.\n";
    case kRunNoMemory: return "\nVF104: Not enough memory.\n";
    default: return "\nVF100: Unknown error.\n";
  }
}

void EditOrShell(VfeSession& session, int tag) {
  win::Kit& kit = session.kit;
  const SetupState& setup = session.setup;
  const std::string editor = ChosenEditor(SlotText(setup.record.text_editor));
  if ((tag == kTagSpecialLibraries || tag == kTagTextEditor) && editor.empty()) {
    ShowBarMessage(session, "No text editor is assigned to VFE.");
    return;
  }
  // Asked before the screen is saved, so a cancel can return with nothing to put back.
  if (tag == kTagTextEditor && AskFileToEdit(session) == kFileToEditCancelled) return;

  win::SavedScreenHandle saved = win::SaveScreen(kit, setup.record.colour_help_text);
  win::ShowCursor(kit);
  int result = 0;
  switch (tag) {
    case kTagShellOut: {
      // On the cleared screen, and on the terminal the shell takes over.
      win::WriteConsole(kit, ShellBanner(), setup.record.colour_help_text);
      win::SuspendScreen(kit);
      std::fputs(ShellBanner().c_str(), stdout);
      // Pushes the banner out before the shell writes, or it could appear after the shell's own
      // output.
      std::fflush(stdout);
      result = RunShell(kit);
      win::ResumeScreen(kit);
      break;
    }
    case kTagTextEditor:
      result = dos::RunProgram(EditorCommand(editor, session.names.make_file_path), win::LendTerminal(kit));
      break;
    case kTagSpecialLibraries:
      result = dos::RunProgram(EditorCommand(
          editor, SpecialLibrariesPath(setup.record, setup.local_setup_active, session.app.veldo_dir)),
          win::LendTerminal(kit));
      break;
    default:
      break;
  }
  if (result > 255) {
    // Standard error is the program's screen while it runs: the text goes there.
    win::WriteConsole(kit, RunFailureText(result) + "Press Any Key...", setup.record.colour_help_text);
    // The wait comes before RestoreScreen, which would otherwise replace the text unread.
    win::WaitKey(kit);
  }
  win::RestoreScreen(kit, saved);
  win::HideCursor(kit);
}

}  // namespace veldo
