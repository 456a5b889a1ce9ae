// TRANSITIONAL: see default_kit.h.
#include "common/window/default_kit.h"

#include "common/window/colour_chooser.h"
#include "common/window/form.h"
#include "common/window/headless_backend.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/menu.h"
#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/terminal_backend.h"
#include "common/window/window.h"

namespace win {

// The Kit is built on the first call, not at program start, so a Window or Form with static
// storage can be constructed in another source file without regard to initialization order. Such
// an object calls this before its own construction is complete, so the Kit also outlives it.
Kit& DefaultKit() {
  // Ended when the program ends (its destructor), or earlier at exit with a live
  // terminal (terminal_backend.cc).
  static Kit kit;
  return kit;
}

// These constructors delegate to the ones that take a Kit. A Form keeps the Kit it was built with,
// so one made this way runs on the default Kit even in a program that also has another.
Window::Window() : Window(DefaultKit()) {}
Window::Window(const WindowSpec& spec) : Window(DefaultKit(), spec) {}
Form::Form(std::uint8_t field_attr, std::uint8_t active_attr)
    : Form(DefaultKit(), field_attr, active_attr) {}

// Here and below, the leading Kit argument selects the other overload. Without it a wrapper would
// call itself without end. Ownership of the backend moves on with the call.
void StartScreen(std::unique_ptr<Backend> backend) { StartScreen(DefaultKit(), std::move(backend)); }
void EndScreen() { EndScreen(DefaultKit()); }
bool ScreenStarted() { return ScreenStarted(DefaultKit()); }
Backend* ScreenBackend() { return ScreenBackend(DefaultKit()); }
int ScreenRows() { return ScreenRows(DefaultKit()); }
int ScreenCols() { return ScreenCols(DefaultKit()); }
// Must stay a reference: returned by value, the caller would draw into a copy.
CellBuffer& ScreenCells() { return ScreenCells(DefaultKit()); }
// The text is passed on as a view, so its characters must stay alive during the call.
void PrintAt(int row, int col, std::string_view text, std::uint8_t attr) {
  PrintAt(DefaultKit(), row, col, text, attr);
}
void PutCharAt(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  PutCharAt(DefaultKit(), row, col, ch, attr);
}
void SetAttrAt(int row, int col, int count, std::uint8_t attr) {
  SetAttrAt(DefaultKit(), row, col, count, attr);
}
void FillRect(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr) {
  FillRect(DefaultKit(), top, left, bottom, right, ch, attr);
}
void ClearScreen(std::uint8_t attr) { ClearScreen(DefaultKit(), attr); }
Cell CellAt(int row, int col) { return CellAt(DefaultKit(), row, col); }
std::string ScreenRowText(int row) { return ScreenRowText(DefaultKit(), row); }
void WriteConsole(std::string_view text, std::uint8_t attr) {
  WriteConsole(DefaultKit(), text, attr);
}
void SetCursor(int row, int col) { SetCursor(DefaultKit(), row, col); }
int CursorRow() { return CursorRow(DefaultKit()); }
int CursorCol() { return CursorCol(DefaultKit()); }
void HideCursor() { HideCursor(DefaultKit()); }
void ShowCursor() { ShowCursor(DefaultKit()); }
bool CursorVisible() { return CursorVisible(DefaultKit()); }
void ShowMouse() { ShowMouse(DefaultKit()); }
void HideMouse() { HideMouse(DefaultKit()); }
void FlushScreen() { FlushScreen(DefaultKit()); }
void FlushScreenNow() { FlushScreenNow(DefaultKit()); }
void RedrawScreen() { RedrawScreen(DefaultKit()); }
void RingBell() { RingBell(DefaultKit()); }
// Nothing here counts or pairs these two calls; that is left to the caller.
void SuspendScreen() { SuspendScreen(DefaultKit()); }
void ResumeScreen() { ResumeScreen(DefaultKit()); }

int LastStatus() { return LastStatus(DefaultKit()); }
void SetLastStatus(int status) { SetLastStatus(DefaultKit(), status); }

int WindowCount() { return WindowCount(DefaultKit()); }
void CloseAllWindows() { CloseAllWindows(DefaultKit()); }
// Declared [[noreturn]] in the header, so the call it forwards to must not come back either.
void FatalWindowError(std::string_view reason) { FatalWindowError(DefaultKit(), reason); }
// The hook arrives by value and is moved on, which saves a second copy of what it captured.
void SetFatalHook(std::function<void()> hook) { SetFatalHook(DefaultKit(), std::move(hook)); }

KeyCode GetKey() { return GetKey(DefaultKit()); }
std::optional<KeyCode> PollKey() { return PollKey(DefaultKit()); }
void PushKey(KeyCode key) { PushKey(DefaultKit(), key); }
void ClearKeyQueue() { ClearKeyQueue(DefaultKit()); }
bool KeysQueued() { return KeysQueued(DefaultKit()); }
void SetIdleHook(std::function<void()> hook) { SetIdleHook(DefaultKit(), std::move(hook)); }
void SetHotKey(KeyCode key, std::function<void()> fn) {
  SetHotKey(DefaultKit(), key, std::move(fn));
}
void ClearHotKeys() { ClearHotKeys(DefaultKit()); }
int MouseRow() { return MouseRow(DefaultKit()); }
int MouseCol() { return MouseCol(DefaultKit()); }
void SetMousePosition(int row, int col) { SetMousePosition(DefaultKit(), row, col); }
void SetHelpKey(KeyCode key, std::function<void()> show) {
  SetHelpKey(DefaultKit(), key, std::move(show));
}

int RunMenu(Menu& menu) { return RunMenu(DefaultKit(), menu); }
int SelectedTag() { return SelectedTag(DefaultKit()); }
MenuItem* FindMenuItem(int tag) { return FindMenuItem(DefaultKit(), tag); }
bool DisableMenuItem(int tag) { return DisableMenuItem(DefaultKit(), tag); }
bool EnableMenuItem(int tag) { return EnableMenuItem(DefaultKit(), tag); }
bool RedrawMenuItem(int tag) { return RedrawMenuItem(DefaultKit(), tag); }
bool SetMenuItemText(int tag, std::string text) {
  return SetMenuItemText(DefaultKit(), tag, std::move(text));
}
bool HighlightMenuItem(int tag) { return HighlightMenuItem(DefaultKit(), tag); }
void EndMenu() { EndMenu(DefaultKit()); }

void DefineHelp(const HelpSetup& setup) { DefineHelp(DefaultKit(), setup); }
const HelpSetup& CurrentHelp() { return CurrentHelp(DefaultKit()); }
// A running form sets the category to that of its current field on each pass and puts the old one
// back at the end. A value set from one of the form's hooks therefore lasts only until the next
// pass.
void SetHelpCategory(int category) { SetHelpCategory(DefaultKit(), category); }
int HelpCategory() { return HelpCategory(DefaultKit()); }
// Both this call and ShowHelp(int) pass a single argument in places; its type, Kit or int, decides
// which overload runs.
void ShowHelp() { ShowHelp(DefaultKit()); }
void ShowHelp(int category) { ShowHelp(DefaultKit(), category); }

int ChooseColour(const ColourChooserSpec& spec) { return ChooseColour(DefaultKit(), spec); }
// The title is stored in the default Kit's state, so it reaches only choosers run on that Kit and
// stays until it is replaced.
void SetColourChooserTitle(std::string title) {
  SetColourChooserTitle(DefaultKit(), std::move(title));
}

// SavedScreenHandle must name the same type as the std::unique_ptr<SavedScreen> written out in
// default_kit.h, or these definitions would not match their declarations.
SavedScreenHandle SaveScreen(std::uint8_t attr) { return SaveScreen(DefaultKit(), attr); }
void RestoreScreen(SavedScreenHandle& handle) { RestoreScreen(DefaultKit(), handle); }
bool ScreenSaved() { return ScreenSaved(DefaultKit()); }
void ResetScreenSaved() { ResetScreenSaved(DefaultKit()); }
KeyCode WaitKey() { return WaitKey(DefaultKit()); }
// Also declared [[noreturn]]; the handle goes by reference and stays the caller's variable.
void FatalExit(SavedScreenHandle& handle, std::string_view message, int status) {
  FatalExit(DefaultKit(), handle, message, status);
}

int PickList(const std::vector<std::string>& entries, const PickListSpec& spec) {
  return PickList(DefaultKit(), entries, spec);
}

// The 25 by 80 defaults stand in the header only, since C++ forbids giving them again here.
HeadlessBackend& StartHeadlessScreen(int rows, int cols) {
  return StartHeadlessScreen(DefaultKit(), rows, cols);
}

// Passes no options, so the choice of defaults stays with the Kit overload.
void StartTerminalScreen() { StartTerminalScreen(DefaultKit()); }
void StartTerminalScreen(const TerminalOptions& options) {
  StartTerminalScreen(DefaultKit(), options);
}

}  // namespace win
