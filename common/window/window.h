// Windows: rectangles with an optional border, kept on a stack. Opening saves the
// cells a window covers; closing puts them back (also when a window below the top
// one closes first: the windows above it are lifted and laid back).
//
// The bounds given to Open are screen rows and columns of the outer frame. All other
// positions are counted inside the window, from its first interior row and column
// (0, 0). Text is cut at the window's inside edge; positions outside are ignored.
#pragma once

#include <cstdarg>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/window/kit.h"
#include "common/window/rect.h"
#include "common/window/status.h"

namespace win {

enum BorderStyle : int {
  kNoBorder = 0,
  kSingleBorder = 1,  // CP437 single lines
  kDoubleBorder = 2,  // CP437 double lines
};

enum Centring : int {
  kCentreNone = 0,
  kCentreHorizontal = 1,  // move left/right so the window stands in the middle
  kCentreVertical = 2,
  kCentreBoth = 3,
};

enum class TitlePosition { kLeft, kCentre, kRight };

struct WindowSpec {
  Rect bounds{};  // the outer frame on the screen (before centring)
  int border = kSingleBorder;
  std::uint8_t border_attr = 0x07;
  std::uint8_t inside_attr = 0x07;
  int centring = kCentreNone;
};

// A window is made on a kit and keeps it; it must not outlive the kit.
class Window {
 public:
  explicit Window(Kit& kit) : kit_(&kit) {}
  // Opens at once; check is_open() / status().
  Window(Kit& kit, const WindowSpec& spec) : kit_(&kit) { Open(spec); }
  Window(Window&& other) noexcept;
  Window& operator=(Window&& other) noexcept;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { Close(); }

  // kOk, kInvalidCoordinates (outside the screen, or bottom/right before top/left,
  // or no inside with a border), kInvalidBorder, kNoScreen. Also sets LastStatus().
  // An open window is closed first.
  int Open(const WindowSpec& spec);
  void Close();
  bool is_open() const { return id_ != 0; }
  int status() const { return status_; }

  // Outer frame on the screen (after centring).
  Rect bounds() const;
  int border() const;
  // Inside size.
  int rows() const;
  int cols() const;
  std::uint8_t inside_attr() const;
  std::uint8_t border_attr() const;
  // Screen position of an inside position.
  int ScreenRow(int row) const;
  int ScreenCol(int col) const;
  bool IsTop() const;
  Kit& kit() const { return *kit_; }

  // Border decorations (nothing happens on a window without border).
  void Title(std::string_view text, TitlePosition pos, std::uint8_t attr);
  void Title(std::string_view text, TitlePosition pos = TitlePosition::kCentre) {
    Title(text, pos, border_attr());
  }
  // Text in the bottom border from the given column of the frame (0 = the corner).
  void BottomText(int col, std::string_view text, std::uint8_t attr);
  // A character on the frame at frame row/column (0..height-1, 0..width-1).
  void BorderChar(int frame_row, int frame_col, std::uint8_t ch, std::uint8_t attr);
  // Draws the border again (after its characters were overwritten).
  void DrawBorder();

  // Inside: text in the given attribute or the inside attribute.
  void Print(int row, int col, std::string_view text, std::uint8_t attr);
  void Print(int row, int col, std::string_view text) { Print(row, col, text, inside_attr()); }
  void Printf(int row, int col, std::uint8_t attr, const char* fmt, ...)
      __attribute__((format(printf, 5, 6)));
  void PutChar(int row, int col, std::uint8_t ch, std::uint8_t attr);
  void PutChar(int row, int col, std::uint8_t ch) { PutChar(row, col, ch, inside_attr()); }
  // Centred on the inside row (a text wider than the inside starts at column 0).
  void PrintCentred(int row, std::string_view text, std::uint8_t attr);
  void PrintCentred(int row, std::string_view text) { PrintCentred(row, text, inside_attr()); }
  void SetAttr(int row, int col, int count, std::uint8_t attr);
  // Inside rows and columns of `area`, cut at the inside edge.
  void Fill(const Rect& area, std::uint8_t ch, std::uint8_t attr);
  void Clear();  // the inside to blanks in the inside attribute
  void ClearRow(int row, std::uint8_t attr);
  void ClearRow(int row) { ClearRow(row, inside_attr()); }
  // The text cursor at an inside position.
  void SetCursor(int row, int col);

 private:
  Kit* kit_;
  int id_ = 0;
  int status_ = kOk;
};

// Number of windows open.
int WindowCount(Kit& kit);
// Closes every window (at the end of the screen).
void CloseAllWindows(Kit& kit);

// Opens a window that a screen cannot do without: on failure the program ends with
// the fatal window report (FatalWindowError on the window's kit, with the status text).
void OpenRequired(Window& window, const WindowSpec& spec);

// The fatal report: the fatal hook runs (a program puts back its saved screen there),
// the screen ends and the terminal is restored, then the kit ends the program
// (EndProgram, kit.h): by default "\a\nTCXL window error : " + reason + "!\a\n" goes
// to standard error and the status is 255.
[[noreturn]] void FatalWindowError(Kit& kit, std::string_view reason);
void SetFatalHook(Kit& kit, std::function<void()> hook);

}  // namespace win
