// TRANSITIONAL. One default Kit for the programs that do not yet hold a Kit of their
// own, and the kit's former calls without a Kit, each a thin wrapper that passes
// DefaultKit() to the call of the same name (see that call's header for what it does).
// Every kit header includes this one at its end so that such programs compile as they
// are. When no program uses them any more, this header, default_kit.cc, the include
// lines at the end of the kit headers and the constructors marked transitional in
// window.h and form.h go, and nothing else changes.
//
// Nothing inside the kit uses DefaultKit().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/backend.h"
#include "common/window/keys.h"
#include "common/window/kit.h"

namespace win {

struct ColourChooserSpec;
class HeadlessBackend;
struct HelpSetup;
struct Menu;
struct MenuItem;
struct PickListSpec;
struct SavedScreen;
struct TerminalOptions;

// The Kit of the wrappers below; it lives until the program ends.
Kit& DefaultKit();

// screen.h
void StartScreen(std::unique_ptr<Backend> backend);
void EndScreen();
bool ScreenStarted();
Backend* ScreenBackend();
int ScreenRows();
int ScreenCols();
CellBuffer& ScreenCells();
void PrintAt(int row, int col, std::string_view text, std::uint8_t attr);
void PutCharAt(int row, int col, std::uint8_t ch, std::uint8_t attr);
void SetAttrAt(int row, int col, int count, std::uint8_t attr);
void FillRect(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr);
void ClearScreen(std::uint8_t attr);
Cell CellAt(int row, int col);
std::string ScreenRowText(int row);
void WriteConsole(std::string_view text, std::uint8_t attr);
void SetCursor(int row, int col);
int CursorRow();
int CursorCol();
void HideCursor();
void ShowCursor();
bool CursorVisible();
void ShowMouse();
void HideMouse();
void FlushScreen();
void FlushScreenNow();
void RedrawScreen();
void RingBell();
void SuspendScreen();
void ResumeScreen();

// status.h
int LastStatus();
void SetLastStatus(int status);

// window.h (and the Window() and Window(spec) constructors)
int WindowCount();
void CloseAllWindows();
[[noreturn]] void FatalWindowError(std::string_view reason);
void SetFatalHook(std::function<void()> hook);

// keyboard.h
KeyCode GetKey();
std::optional<KeyCode> PollKey();
void PushKey(KeyCode key);
void ClearKeyQueue();
bool KeysQueued();
void SetIdleHook(std::function<void()> hook);
void SetHotKey(KeyCode key, std::function<void()> fn);
void ClearHotKeys();
int MouseRow();
int MouseCol();
void SetMousePosition(int row, int col);
void SetHelpKey(KeyCode key, std::function<void()> show);

// menu.h
int RunMenu(Menu& menu);
int SelectedTag();
MenuItem* FindMenuItem(int tag);
bool DisableMenuItem(int tag);
bool EnableMenuItem(int tag);
bool RedrawMenuItem(int tag);
bool SetMenuItemText(int tag, std::string text);
bool HighlightMenuItem(int tag);
void EndMenu();

// help.h
void DefineHelp(const HelpSetup& setup);
const HelpSetup& CurrentHelp();
void SetHelpCategory(int category);
int HelpCategory();
void ShowHelp();
void ShowHelp(int category);

// colour_chooser.h
int ChooseColour(const ColourChooserSpec& spec);
void SetColourChooserTitle(std::string title);

// screen_save.h
std::unique_ptr<SavedScreen> SaveScreen(std::uint8_t attr);
void RestoreScreen(std::unique_ptr<SavedScreen>& handle);
bool ScreenSaved();
void ResetScreenSaved();
KeyCode WaitKey();
[[noreturn]] void FatalExit(std::unique_ptr<SavedScreen>& handle, std::string_view message,
                            int status);

// pick_list.h
int PickList(const std::vector<std::string>& entries, const PickListSpec& spec);

// headless_backend.h
HeadlessBackend& StartHeadlessScreen(int rows = 25, int cols = 80);

// terminal_backend.h
void StartTerminalScreen();
void StartTerminalScreen(const TerminalOptions& options);

}  // namespace win
