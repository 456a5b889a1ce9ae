/*
 * Draws the installer's desktop and bottom row, reads yes/no answers and runs external commands on
 * a plain output screen. The bottom row is shared state: bar_message times the text on it, and
 * bar_mode remembers which standing line DrawRestingBar brings back. A question is first written
 * with ShowBarQuestion and then answered through AskOnBottomRow. External commands belong between
 * BeginDosOutput and EndDosOutput, which put the installer's screen aside in output_screen and
 * bring it back. ReturnToStartDirectory works from what RememberStartDirectory stored, so that one
 * has to run first.
 */
#include "install/installer_screen.h"

#include <cstdlib>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/paths.h"
#include "common/dos/runner.h"
#include "common/dos/system.h"
#include "common/window/keyboard.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "install/installer_session.h"
#include "install/unpack_message.h"

namespace installer {
namespace {

// The unpacking program's result when no file of the archive matched the patterns.
constexpr int kUnzipNothingMatched = dos::kUnpackNothingMatched;
constexpr const char* kKeyHelpLine =
    "  F1:Help  Alt-c:copyright  Alt-h:help bar  Alt-i:information  Alt-x:exit";
constexpr const char* kNoticeLine =
    "  Programmer's VELDO-FORGE v3.00   Copyright (c) 1992.  All rights reserved.";

// Rows count from 0, so a 25-row screen has its bottom row at 24.
int BottomRow(win::Kit& kit) { return win::ScreenRows(kit) - 1; }

void BlankBottomRow(InstallerSession& s) {
  win::FillRect(s.kit, win::ScreenRect(s.kit).Row(BottomRow(s.kit)), ' ', s.Colour(kColBars));
}

}  // namespace

void Beep(win::Kit& kit) { win::RingBell(kit); }

// Blanks the row before writing, so that a shorter text leaves no tail of the previous one. The
// text stays until RestoreBarAfterMessage finds the message expired. The bell depends on sound_on.
void ShowBarMessage(InstallerSession& s, std::string_view text) {
  s.bar_message.Show();
  BlankBottomRow(s);
  win::PrintAt(s.kit, BottomRow(s.kit), 4, text, s.Colour(kColBars));
  if (s.sound_on) Beep(s.kit);
}

// The same steps as ShowBarMessage but without the bell, whatever sound_on says.
void ShowBarQuestion(InstallerSession& s, std::string_view text) {
  s.bar_message.Show();
  BlankBottomRow(s);
  win::PrintAt(s.kit, BottomRow(s.kit), 4, text, s.Colour(kColBars));
}

// Clearing the timed message first takes the text out of the expiry check while the key is
// awaited; the text itself is not redrawn here, so it must already be on the row.
void HoldBarMessage(InstallerSession& s) {
  s.bar_message.Clear();
  constexpr std::string_view kPressAKey = "[ Press a Key ]";
  // The 15 characters end one column short of the edge: with 80 columns they start at 80 - 1 - 15
  // = 64 and end at 78.
  win::PrintAt(s.kit, BottomRow(s.kit), win::ScreenCols(s.kit) - 1 - static_cast<int>(kPressAKey.size()),
               kPressAKey, s.Colour(kColBars));
  win::WaitKey(s.kit);
  DrawRestingBar(s);
}

// Expects the question to be on the row already. Its timer is cleared before the wait, and the
// standing line replaces the question once a key has decided the answer.
bool AskOnBottomRow(InstallerSession& s, bool yes_default) {
  s.bar_message.Clear();
  const bool yes = yes_default ? AskYesDefault(s.kit) : AskNoDefault(s.kit);
  DrawRestingBar(s);
  return yes;
}

void DrawKeyHelpBar(InstallerSession& s) {
  s.bar_mode = kBarKeyHelp;
  s.bar_message.Clear();
  BlankBottomRow(s);
  win::PrintAt(s.kit, BottomRow(s.kit), 0, kKeyHelpLine, s.Colour(kColBars));
}

void DrawNoticeBar(InstallerSession& s) {
  s.bar_mode = kBarNotice;
  s.bar_message.Clear();
  BlankBottomRow(s);
  win::PrintAt(s.kit, BottomRow(s.kit), 0, kNoticeLine, s.Colour(kColBars));
}

// A bar_mode other than kBarNotice, including the initial 0, gives the key help line, and
// DrawKeyHelpBar then stores kBarKeyHelp.
void DrawRestingBar(InstallerSession& s) {
  if (s.bar_mode == kBarNotice) {
    DrawNoticeBar(s);
  } else {
    DrawKeyHelpBar(s);
  }
}

// Does nothing until the message has expired, so it can be called repeatedly while waiting for
// input.
void RestoreBarAfterMessage(InstallerSession& s) {
  if (!s.bar_message.Expired()) return;
  s.bar_message.Clear();
  DrawRestingBar(s);
}

void ShowInformationWindow(InstallerSession& s) {
  // The flag keeps a second request from opening another window on top while this one waits for
  // its key; it is reset after the window closes.
  if (s.info_window_open) return;
  s.info_window_open = true;
  static const char* const kLines[18] = {
      "",
      "",
      "Programmer's VELDO-FORGE v3.00",
      "",
      "The make file, response file and list generator",
      "for C and assembler projects.",
      "",
      "Copyright (c) 1992.  All rights reserved.",
      "",
      "This program and its files are licensed to one programmer.",
      "You may install them on the computers you work on and make",
      "copies for your own backup.",
      "",
      "Press F1 in any menu or form for help on it; README.VF",
      "(\"Read Updated Information\") tells what is new.",
      "",
      "",
      "Press any key.",
  };
  const int rows = win::ScreenRows(s.kit);
  // The window starts at row 3, below the title window, and ends at rows - 2, which leaves the
  // bottom row visible.
  win::Window w = win::FramedWindow(
      s.kit,
      {{3, 0, rows - 2, win::ScreenCols(s.kit) - 1}, "[ Programmer's VELDO-FORGE ]",
       win::TitlePosition::kRight},
      s.WindowColours());
  // A 25-row screen has no room to spare, so the text begins at the window's first line. Taller
  // screens move it down: 50 rows give (50 - 19) / 2 - 4 = 11.
  const int start = rows <= 25 ? 0 : (rows - 19) / 2 - 4;
  for (int i = 0; i < 18; ++i) w.PrintCentred(start + i, kLines[i]);
  win::WaitKey(s.kit);
  w.Close();
  s.info_window_open = false;
}

void DrawDesktop(InstallerSession& s) {
  win::FillRect(s.kit, win::ScreenRect(s.kit), kDesktopFill, s.Colour(kColDesktop));
  BlankBottomRow(s);
  win::Window& title = s.desktop_title;
  // The title window is opened on the first call only; a later call repaints the desktop and
  // prints the title into the window that is still open.
  if (!title.is_open()) {
    win::OpenFramedRequired(title, {{0, 0, 2, win::ScreenCols(s.kit) - 1}}, s.WindowColours());
  }
  title.PrintCentred(0, " Programmer's VELDO-FORGE Setup Program ", s.Colour(kColCentred));
}

void CloseDesktop(InstallerSession& s) { s.desktop_title.Close(); }

std::string PlainSeparator() { return "\n" + std::string(75, static_cast<char>(176)) + "\n"; }

void PrintPlain(InstallerSession& s, std::string_view text) {
  win::WriteConsole(s.kit, text, s.Colour(kColHelpText));
}

// The screen is saved before anything plain is printed. There is one output_screen slot, so these
// brackets must not be nested: a second call would replace the handle to the installer's screen.
void BeginDosOutput(InstallerSession& s) {
  s.output_screen = win::SaveScreen(s.kit, s.Colour(kColHelpText));
  PrintPlain(s, PlainSeparator());
  PrintPlain(s, "                   Programmer's VELDO-FORGE Setup Facility.");
  PrintPlain(s, PlainSeparator());
}

void EndDosOutput(InstallerSession& s, bool wait) {
  if (wait) {
    PrintPlain(s, PlainSeparator());
    PrintPlain(s, "           Programmer's VELDO-FORGE Setup Facility.  Press Any Key.");
    PrintPlain(s, PlainSeparator());
    win::WaitKey(s.kit);
  }
  // The restore comes before the message, because the bottom row belongs to the installer's screen
  // and a message drawn earlier would be overwritten by it.
  win::RestoreScreen(s.kit, s.output_screen);
  ShowBarMessage(s, "Done!");
}

// Echoes the command line, runs it, then picks at most one line for a nonzero result: the
// interpreter's two special results come first, then failures of the unpacker itself are left to
// the reason lines, and the rest are told apart by the first word. The result is returned
// unchanged, so the caller still has to judge it.
int RunShownCommand(InstallerSession& s, const std::string& command_line) {
  PrintPlain(s, "\n" + command_line + "\n");
  dos::CommandReport report;
  int result = dos::RunCommand(command_line, &report, win::LendTerminal(s.kit));
  // The unpacker's own failures (before or after the program ran) have no exit code of
  // a program to tell: its reason line below says what happened.
  const bool own_failure = report.unpacked && (report.unpack.failure == dos::UnpackFailure::kStaging ||
                                               report.unpack.failure == dos::UnpackFailure::kMove);
  if (result == dos::kRunNotFound) {
    PrintPlain(s, "Bad command or file name\n");
    // Adds the package advice only when a package is known for the missing program; otherwise the
    // line above stands alone.
    ReportMissingUnpacker(s, command_line);
  } else if (result == dos::kRunEnvironment) {
    PrintPlain(s, "Out of environment space\n");
  } else if (result != 0 && !own_failure) {
    // The interpreter's own words for its internal commands; a program has said why.
    std::vector<std::string> words = dos::SplitCommandLine(command_line);
    // Lower case makes the comparison independent of how the command was typed: "REN A.TXT B.TXT"
    // is matched as "ren". An empty command line gives an empty word and falls through to the
    // general message.
    std::string first = words.empty() ? "" : dos::ToLower(words[0]);
    if (first == "ren" || first == "rename") {
      PrintPlain(s, "Duplicate file name or file not found\n");
    } else if (first == "cd" || first == "chdir") {
      PrintPlain(s, "Invalid directory\n");
    } else if (first == "pkunzip" && result == kUnzipNothingMatched) {
      PrintPlain(s, "No file(s) found.\n");
    } else {
      PrintPlain(s, "VFERR: " + (words.empty() ? std::string() : words[0]) + " ended with code " +
                 std::to_string(result) + ".\n");
    }
  }
  // Which archive did not unpack, and why.
  std::vector<std::string> lines = UnpackFailureLines(report);
  // Checked whatever the result was, since this is where the unpacker's own failures are
  // explained. The bell rings once, however many lines follow.
  if (!lines.empty()) {
    Beep(s.kit);
    for (const std::string& line : lines) PrintPlain(s, line + "\n");
  }
  return result;
}

namespace {

// The missing program of a command line that a package brings.
std::optional<dos::MissingProgram> MissingPackaged(const std::string& command_line) {
  std::optional<dos::MissingProgram> missing = dos::MissingProgramOf(command_line);
  // A missing program without a package is treated as not missing here, so no advice with an empty
  // package name is printed.
  if (missing && missing->package.empty()) missing.reset();
  return missing;
}

}  // namespace

bool UnpackerMissing(const std::string& command_line) { return MissingPackaged(command_line).has_value(); }

// Looks the program up again rather than relying on an earlier UnpackerMissing call, and prints
// nothing when it returns false.
bool ReportMissingUnpacker(InstallerSession& s, const std::string& command_line) {
  const std::optional<dos::MissingProgram> missing = MissingPackaged(command_line);
  if (!missing) return false;
  Beep(s.kit);
  PrintPlain(s, "VFERR: The unpacking program " + missing->program + " is not on PATH.\n");
  PrintPlain(s, "Install the package " + missing->package + " (as: apt-get install " + missing->package +
                    "), then install again.\n");
  return true;
}

bool AskYesDefault(win::Kit& kit) {
  for (;;) {
    win::KeyCode key = win::WaitKey(kit);
    // Esc and Enter are tested as key codes before the key is reduced to an upper-case character
    // for the Y and N tests.
    if (key == win::kEsc) return false;
    if (key == win::kEnter) return true;
    char c = win::AsciiUpper(static_cast<char>(win::KeyChar(key)));
    if (c == 'Y') return true;
    if (c == 'N') return false;
  }
}

// Esc has no test of its own here, so it matches neither letter and the loop waits for another
// key.
bool AskNoDefault(win::Kit& kit) {
  for (;;) {
    win::KeyCode key = win::WaitKey(kit);
    if (key == win::kEnter) return false;
    char c = win::AsciiUpper(static_cast<char>(win::KeyChar(key)));
    if (c == 'Y') return true;
    if (c == 'N') return false;
  }
}

void RememberStartDirectory(InstallerSession& s) {
  s.start_drive = dos::CurrentDrive();
  std::string dir = dos::CurrentDirectory(s.start_drive).value_or("");
  s.start_dir = std::string(1, s.start_drive) + ":";
  // The backslash is added only when the directory lacks one: drive C with "\VELDO" gives
  // "C:\VELDO", and an empty or unreadable directory gives the root, "C:\".
  if (dir.empty() || dir.front() != '\\') s.start_dir += '\\';
  s.start_dir += dir;
}

void ReturnToStartDirectory(const InstallerSession& s) {
  // Drive 0 means that RememberStartDirectory has not run, so there is nothing to go back to.
  if (s.start_drive == 0) return;
  dos::SelectDrive(s.start_drive);
  dos::ChangeDirectory(s.start_dir);
}

// The saved DOS screen is put back while the screen is still in use; only then is the screen ended
// and the program finished. Nothing after a call to this function runs.
void ExitInstaller(InstallerSession& s) {
  win::RestoreScreen(s.kit, s.dos_screen);
  win::EndScreen(s.kit);
  win::ProgramEnd end;
  end.status = s.installation_failed ? 1 : 0;
  end.stream = win::ProgramEnd::Stream::kStandardOutput;
  win::EndProgram(s.kit, end);
}

}  // namespace installer
