/*
 * Loads a file into display lines and runs the key loop that pages through them inside a framed
 * window. A mouse click is first turned into a key, so ApplyViewerKey handles movement from either
 * device. For an accepted key next_line first holds the line wanted at the top; ShowPage then
 * moves it past the page, the value the next key starts from.
 */
#include "install/text_viewer.h"

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/viewer_text.h"

namespace installer {
namespace {

constexpr uint8_t kUpArrow = 24, kDownArrow = 25, kMark = 177, kBorder = 186;
constexpr uint8_t kProgressMark = 223;
constexpr const char* kHelpLabel = "[F1=HELP]";
constexpr int kHelpLabelCol = 3;

// The file's text with the progress line on the bottom row while it is taken in.
bool LoadText(InstallerSession& s, const std::string& path, ViewerText* text) {
  std::string bytes;
  bool cut = false;
  if (!dos::ReadWholeFile(path, dos::FileKind::Text, &bytes, dos::read_cap::kViewedFile, &cut)) {
    ShowBarMessage(s, path + " File is NOT on this disk...");
    return false;
  }
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  win::Window progress(s.kit);
  win::OpenRequired(progress, {win::ScreenRect(s.kit).Row(rows - 1), win::kNoBorder,
                               s.Colour(kColHelpText), s.Colour(kColHelpText)});
  progress.Print(0, 1, "Reading: ");
  *text = LoadViewerText(bytes);
  // Either limit, the read cap or the 1000 display lines, leads to the same message, and the part
  // that was kept is still shown.
  text->too_long = text->too_long || cut;
  int col = 11;
  // One mark per three display lines. On 80 columns a row takes 67 marks, columns 11 to 77, before
  // it is cleared and begun again.
  for (size_t i = 0; i < text->lines.size(); i += 3) {
    if (col >= cols - 2) {
      progress.Clear();
      progress.Print(0, 1, "Reading: ");
      progress.PutChar(0, 10, kProgressMark);
      col = 11;
    }
    progress.PutChar(0, col++, kProgressMark);
  }
  win::FlushScreen(s.kit);
  progress.Close();
  if (text->too_long) ShowBarMessage(s, "File too long.  ");
  return true;
}

struct ViewerScreen {
  win::Window& window;
  const ViewerText& text;
  ViewerState state;

  void DrawMark(int percent, long start) {
    const int right = window.bounds().width() - 1;
    // Restores the border at the old row before state.thumb is overwritten; otherwise the earlier
    // mark would stay.
    window.BorderChar(state.thumb, right, kBorder, window.border_attr());
    state.thumb = ThumbPosition(state, percent, start);
    window.BorderChar(state.thumb, right, kMark, window.border_attr());
  }

  void ShowPage(long first) {
    window.Clear();
    PageRange range = ShowPageRange(&state, first);
    for (long i = range.start; i < range.end; ++i)
      window.Print(static_cast<int>(i - range.start), 0, text.lines[i]);
  }

  // A left click on the right border or the help label, as the key it stands for.
  win::KeyCode MouseKey() {
    const win::Rect frame = window.bounds();
    const int row = win::MouseRow(window.kit()) - frame.top, col = win::MouseCol(window.kit());
    if (row == 0 && col >= frame.left + kHelpLabelCol && col <= frame.left + kHelpLabelCol + 8) {
      win::ShowHelp(window.kit());
      return 0;
    }
    if (col != frame.right) return 0;
    // Rows count from the frame's top, as state.thumb does: on 25 rows the arrows are at 1 and 19.
    // A click on the mark itself gives 0, which moves nothing.
    const int down_arrow = state.page;
    if (row == 1) return win::kUp;
    if (row == down_arrow) return win::kDown;
    if (row > 1 && row < state.thumb) return win::kPgUp;
    if (row > state.thumb && row < down_arrow) return win::kPgDn;
    return 0;
  }

  void Browse() {
    win::SetHelpCategory(window.kit(), 700);
    DrawMark(0, 0);
    ShowPage(0);
    for (;;) {
      win::KeyCode key = win::WaitKey(window.kit());
      if (key == win::kMouseLeft) key = MouseKey();
      if (key == win::kEsc || key == win::kAltQ || key == win::kAltX || key == win::kMouseRight)
        break;
      if (!ApplyViewerKey(&state, key)) continue;
      // The mark comes first because it needs the wanted top line, and ShowPage overwrites
      // next_line. With 19 text rows and next_line at 38, Up makes it 18, Down 20 and PgUp 0.
      DrawMark(state.percent, state.next_line);
      ShowPage(state.next_line);
    }
    win::SetHelpCategory(window.kit(), 2);
  }
};

}  // namespace

void ViewTextFile(InstallerSession& s, const std::string& path) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  std::string title = "[ Reading: " + path + " ]";
  // On 80 columns the limit is 66, so a path that gets here has at least 54 characters and its
  // last 52 can be taken.
  if (static_cast<int>(title.size()) > cols - 14) {
    // Too long for the border: the end of the path is the part that names the file.
    title = "[ Reading: ..." + path.substr(path.size() - (cols - 28)) + " ]";
  }
  win::Window window =
      win::FramedWindow(s.kit, {{3, 0, rows - 2, cols - 1}, title, win::TitlePosition::kRight},
                        {s.Colour(kColHelpBorder), s.Colour(kColHelpText), s.Colour(kColTitle)});
  for (int i = 0; kHelpLabel[i]; ++i)
    window.BorderChar(0, kHelpLabelCol + i, static_cast<uint8_t>(kHelpLabel[i]), window.border_attr());
  const int right = window.bounds().width() - 1;
  window.BorderChar(1, right, kUpArrow, window.border_attr());
  window.BorderChar(rows - 6, right, kDownArrow, window.border_attr());

  ViewerText text;
  if (!LoadText(s, path, &text)) return;
  // Built after loading, as StartViewer needs the line count; it only refers to window and text,
  // so both must outlive it.
  ViewerScreen screen{window, text, StartViewer(rows, static_cast<long>(text.lines.size()))};
  screen.Browse();
}

}  // namespace installer
