// The installer's shared screen services: the bottom row and its timed messages, the
// alarm, the information window, the plain output bracket around external commands,
// the yes/no key readers, the start directory and the exit.
#pragma once

#include <string>
#include <string_view>

#include "common/window/kit.h"
#include "install/installer_session.h"

namespace installer {

// The bottom row.
void ShowBarMessage(InstallerSession& s, std::string_view text);
void DrawKeyHelpBar(InstallerSession& s);
void DrawNoticeBar(InstallerSession& s);
void RestoreBarAfterMessage(InstallerSession& s);
// The bottom row's usual line: the notice line or the key help line, by bar_mode.
void DrawRestingBar(InstallerSession& s);
// Writes a question on the bottom row from column 4 (it stays like a message).
void ShowBarQuestion(InstallerSession& s, std::string_view text);
void Beep(win::Kit& kit);
// Keeps the message on the bottom row (it no longer expires), with "[ Press a Key ]"
// at the row's end, until a key is pressed; then the row's usual line comes back.
// For a failure that the next screen would cover at once.
void HoldBarMessage(InstallerSession& s);

// Alt-I.
void ShowInformationWindow(InstallerSession& s);

// The desktop: the fill, the bottom row and the title window on rows 0 to 2.
void DrawDesktop(InstallerSession& s);
// The title window opened by DrawDesktop stays until the program ends.
void CloseDesktop(InstallerSession& s);

// Plain output: the installer's screen is put aside and commands print on a plain
// screen, as at the DOS prompt.
void BeginDosOutput(InstallerSession& s);
void EndDosOutput(InstallerSession& s, bool wait);
void PrintPlain(InstallerSession& s, std::string_view text);
// A line feed, 75 characters 176 and a line feed.
std::string PlainSeparator();
// Runs one command line through the command interpreter (never a host shell) and
// prints the interpreter's message when it fails; an unpack that did not put the
// archive's files in place also names the archive and the reason, after the alarm.
// Returns its result.
int RunShownCommand(InstallerSession& s, const std::string& command_line);
// Whether the program that `command_line` starts is missing and a package brings it
// (the unpacking program: unzip); then says which program and which package on the
// plain output screen, after the alarm.
bool ReportMissingUnpacker(InstallerSession& s, const std::string& command_line);
// The same test without a word: whether that program is missing.
bool UnpackerMissing(const std::string& command_line);

// The answer to the question just written on the bottom row, which stays there until
// it is answered (it does not expire like a message); then the row's usual line comes
// back. `yes_default`: AskYesDefault, else AskNoDefault.
bool AskOnBottomRow(InstallerSession& s, bool yes_default);

// Y or Enter: yes; N or Esc: no; other keys are ignored.
bool AskYesDefault(win::Kit& kit);
// Y: yes; N or Enter: no; other keys (Esc too) are ignored.
bool AskNoDefault(win::Kit& kit);

void RememberStartDirectory(InstallerSession& s);
void ReturnToStartDirectory(const InstallerSession& s);

// Puts the user's screen back and ends the program with status 0 (1 after a failed
// installation).
[[noreturn]] void ExitInstaller(InstallerSession& s);

}  // namespace installer
