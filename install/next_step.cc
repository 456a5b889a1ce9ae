/*
 * Shows the shell lines the user needs after an installation and, on request, adds them to the
 * login file. ProfileLines builds the text once, and the same string is both printed and handed to
 * AddProfileLines, so the file receives what the window showed. The outcome is collected in a list
 * of closing lines, printed below together with the start instructions.
 */
#include "install/next_step.h"

#include <optional>
#include <string>
#include <vector>

#include "common/dos/system.h"
#include "common/window/framed_window.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "install/installer_screen.h"
#include "install/profile_line.h"

namespace installer {

void ShowNextStep(InstallerSession& s, const std::string& product_dir) {
  const std::optional<std::string> drive_map = dos::GetEnv("VELDO_DRIVES");
  const std::optional<std::string> home = dos::GetEnv("HOME");
  const std::string lines = ProfileLines(product_dir, drive_map);
  // An empty HOME counts as unset. The offer to change a file is then skipped, and "~/.profile"
  // serves only as a name to display.
  const bool has_home = home && !home->empty();
  const std::string profile = has_home ? ProfileFileIn(*home) : std::string();
  const std::string shown = has_home ? ProfileFileShown(profile) : std::string("~/.profile");

  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  win::Window w = win::FramedWindow(
      s.kit, {{3, 0, rows - 2, cols - 1}, "[ Next Step: Tell VFE Where It Is ]", win::TitlePosition::kRight},
      s.WindowColours());
  int row = 1;
  w.Print(row++, 2, "VFE finds its files through the variable VELDOFILES. Add this to your");
  w.Print(row++, 2, "shell's start-up file (" + shown + "):");
  ++row;
  // Prints one window row per line of text; a last line without a line feed is also printed and
  // ends the loop.
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at);
    w.Print(row++, 4, lines.substr(at, end - at));
    at = end == std::string::npos ? lines.size() : end + 1;
  }
  ++row;

  std::vector<std::string> after;
  if (!has_home) {
    after.push_back("HOME is not set: add the line yourself.");
  } else {
    ShowBarQuestion(s, "Add It To " + shown + "? [no]");
    // False selects the reader in which Enter means no, so the file is changed only after a typed
    // Y.
    if (AskOnBottomRow(s, false)) {
      const veldo::Result<ProfileChange> added = AddProfileLines(profile, lines);
      if (!added) {
        after.push_back(shown + " was not changed: " + added.message());
      } else if (*added == ProfileChange::kAlreadyThere) {
        after.push_back(shown + " has it already: nothing was changed.");
      } else {
        after.push_back("Added to " + shown + " (the old file is kept as " + ProfileFileShown(ProfileBackupOf(profile)) +
                        ").");
      }
    } else {
      after.push_back(shown + " was not changed: add the line yourself.");
    }
  }
  after.push_back("Then log in again, or run  . " + shown + "  in your shell, and start VFE");
  after.push_back("in a project directory: cd ~/src/myproject && VFE");
  // Cuts long text, such as a failure reason with a path, to fit the window: 80 columns leave 74
  // characters.
  for (const std::string& line : after) w.Print(row++, 2, line.substr(0, static_cast<size_t>(cols - 6)));
  ShowBarQuestion(s, "Press a Key To Return To The Menu.");
  // Takes the prompt out of the expiry check before the wait.
  s.bar_message.Clear();
  win::WaitKey(s.kit);
  // Sets the standing line to key help, whichever one was in use before.
  DrawKeyHelpBar(s);
  ShowBarMessage(s, "Done!");
}

}  // namespace installer
