/*
 * Keeps the open windows as a stack of records in the kit, topmost last, each holding the cells it
 * covers; a Window object carries an id and looks its record up when needed. Open saves the cells
 * underneath, draws the frame and pushes the record; Close puts those cells back, lifting the
 * windows above for a moment. Print, Fill and their kin take positions inside the border, clip
 * them, write to the kit's cell buffer and call NoteDrawn. On a closed window they find no record
 * and draw nothing.
 */
#include "common/window/window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/window/cp437.h"
#include "common/window/internal.h"
#include "common/window/screen.h"

namespace win {

namespace {

using internal::WindowRecord;

std::vector<WindowRecord>& Stack(Kit& kit) { return kit.state().windows.windows; }

// The pointer goes into the vector, so it holds only until a window is opened or closed.
WindowRecord* Find(Kit& kit, int id) {
  for (auto& w : Stack(kit))
    if (w.id == id) return &w;
  return nullptr;
}

// Stands in for a missing record, so the accessors of a closed window have something to read.
const WindowRecord kNone{};
const WindowRecord& Get(Kit& kit, int id) {
  const WindowRecord* w = Find(kit, id);
  return w ? *w : kNone;
}

void DrawFrame(Kit& kit, const WindowRecord& w) {
  CellBuffer& b = ScreenCells(kit);
  // Blanks the whole rectangle, contents included; DrawBorder has to save the inside around this
  // call.
  b.Fill(w.top, w.left, w.bottom, w.right, ' ', w.inside_attr);
  if (w.border == kNoBorder) return;
  bool dbl = w.border == kDoubleBorder;
  std::uint8_t h = dbl ? glyph::kDoubleHorizontal : glyph::kSingleHorizontal;
  std::uint8_t v = dbl ? glyph::kDoubleVertical : glyph::kSingleVertical;
  std::uint8_t a = w.border_attr;
  b.Fill(w.top, w.left + 1, w.top, w.right - 1, h, a);
  b.Fill(w.bottom, w.left + 1, w.bottom, w.right - 1, h, a);
  b.Fill(w.top + 1, w.left, w.bottom - 1, w.left, v, a);
  b.Fill(w.top + 1, w.right, w.bottom - 1, w.right, v, a);
  b.Put(w.top, w.left, Cell{dbl ? glyph::kDoubleTopLeft : glyph::kSingleTopLeft, a});
  b.Put(w.top, w.right, Cell{dbl ? glyph::kDoubleTopRight : glyph::kSingleTopRight, a});
  b.Put(w.bottom, w.left, Cell{dbl ? glyph::kDoubleBottomLeft : glyph::kSingleBottomLeft, a});
  b.Put(w.bottom, w.right, Cell{dbl ? glyph::kDoubleBottomRight : glyph::kSingleBottomRight, a});
}

int InsideTop(const WindowRecord& w) { return w.top + (w.border ? 1 : 0); }
int InsideLeft(const WindowRecord& w) { return w.left + (w.border ? 1 : 0); }
// With a border, top 5 and bottom 10 span 6 rows, of which 4 are inside.
int InsideRows(const WindowRecord& w) { return w.bottom - w.top + 1 - (w.border ? 2 : 0); }
int InsideCols(const WindowRecord& w) { return w.right - w.left + 1 - (w.border ? 2 : 0); }

// Text clipped to the inside of w, at inside position (row, col).
void InsidePrint(Kit& kit, const WindowRecord& w, int row, int col, std::string_view text,
                 std::uint8_t attr) {
  if (row < 0 || row >= InsideRows(w)) return;
  int cols = InsideCols(w);
  // A start left of the inside drops the characters that fall outside: "Hello" at column -2 prints
  // "llo" at column 0.
  if (col < 0) {
    if (static_cast<size_t>(-col) >= text.size()) return;
    text.remove_prefix(static_cast<size_t>(-col));
    col = 0;
  }
  if (col >= cols) return;
  if (static_cast<int>(text.size()) > cols - col) text = text.substr(0, cols - col);
  ScreenCells(kit).Print(InsideTop(w) + row, InsideLeft(w) + col, text, attr);
  internal::NoteDrawn(kit);
}

}  // namespace

namespace internal {
void ResetWindows(Kit& kit) { Stack(kit).clear(); }

Area ActiveArea(Kit& kit) {
  Area a;
  if (!Stack(kit).empty()) {
    const WindowRecord& w = Stack(kit).back();
    a.top = InsideTop(w);
    a.left = InsideLeft(w);
    a.rows = InsideRows(w);
    a.cols = InsideCols(w);
  } else {
    a.rows = ScreenRows(kit);
    a.cols = ScreenCols(kit);
  }
  return a;
}
}  // namespace internal

// The record stays where it is in the kit, since it is found by id. Setting the source's id to 0
// leaves one owner, and closing the source then does nothing.
Window::Window(Window&& other) noexcept
    : kit_(other.kit_), id_(other.id_), status_(other.status_) {
  other.id_ = 0;
}

Window& Window::operator=(Window&& other) noexcept {
  // Without this test, assigning a window to itself would close it.
  if (this != &other) {
    Close();
    kit_ = other.kit_;
    id_ = other.id_;
    status_ = other.status_;
    other.id_ = 0;
  }
  return *this;
}

int Window::Open(const WindowSpec& spec) {
  // The window held so far is closed even when the new one is then refused.
  Close();
  Kit& kit = *kit_;
  auto fail = [&](int st) {
    status_ = st;
    SetLastStatus(kit, st);
    return st;
  };
  if (!ScreenStarted(kit)) return fail(kNoScreen);
  if (spec.border < kNoBorder || spec.border > kDoubleBorder) return fail(kInvalidBorder);
  WindowRecord w;
  w.top = spec.top;
  w.left = spec.left;
  w.bottom = spec.bottom;
  w.right = spec.right;
  int height = w.bottom - w.top + 1, width = w.right - w.left + 1;
  // A border takes a cell on each side, so 3 is the least that leaves one inside.
  int min = spec.border ? 3 : 1;
  if (height < min || width < min) return fail(kInvalidCoordinates);
  // Centring replaces the position and keeps the size: a width of 20 on 80 columns gives left 30
  // and right 49.
  if (spec.centring & kCentreHorizontal) {
    w.left = (ScreenCols(kit) - width) / 2;
    w.right = w.left + width - 1;
  }
  if (spec.centring & kCentreVertical) {
    w.top = (ScreenRows(kit) - height) / 2;
    w.bottom = w.top + height - 1;
  }
  // Checked after centring, because a window larger than the screen gets a negative start there.
  if (w.top < 0 || w.left < 0 || w.bottom >= ScreenRows(kit) || w.right >= ScreenCols(kit))
    return fail(kInvalidCoordinates);
  w.border = spec.border;
  w.border_attr = spec.border_attr;
  w.inside_attr = spec.inside_attr;
  // Must come before DrawFrame, or the window would save its own frame as the background.
  w.under = ScreenCells(kit).Save(w.top, w.left, w.bottom, w.right);
  w.id = kit.state().windows.next_id++;
  DrawFrame(kit, w);
  Stack(kit).push_back(std::move(w));
  id_ = Stack(kit).back().id;
  internal::NoteDrawn(kit);
  status_ = kOk;
  SetLastStatus(kit, kOk);
  return kOk;
}

// Works for a window anywhere in the stack. The windows above may have saved cells of this one as
// their background, so their saved cells have to be taken anew once it is gone.
void Window::Close() {
  if (id_ == 0) return;
  auto& ws = Stack(*kit_);
  auto it = std::find_if(ws.begin(), ws.end(), [&](const WindowRecord& w) { return w.id == id_; });
  // Cleared before the search ends, so the object counts as closed even when CloseAllWindows has
  // already removed its record.
  id_ = 0;
  if (it == ws.end()) return;
  CellBuffer& b = ScreenCells(*kit_);
  size_t index = static_cast<size_t>(it - ws.begin());
  // Lift the windows above this one (top first), keeping their pictures.
  std::vector<CellRect> pictures;
  // The order counts: a window's picture is complete only after those above it have been lifted
  // off.
  for (size_t j = ws.size() - 1; j > index; --j) {
    pictures.push_back(b.Save(ws[j].top, ws[j].left, ws[j].bottom, ws[j].right));
    b.Restore(ws[j].under);
  }
  b.Restore(ws[index].under);
  // Lay them back, bottom first, each saving what it now covers.
  for (size_t j = index + 1, p = pictures.size(); j < ws.size(); ++j) {
    // Pictures were stored top first, so they are taken from the end. Closing A under B and C
    // stores C, B and lays back B, then C.
    ws[j].under = b.Save(ws[j].top, ws[j].left, ws[j].bottom, ws[j].right);
    b.Restore(pictures[--p]);
  }
  ws.erase(ws.begin() + static_cast<long>(index));
  internal::NoteDrawn(*kit_);
}

int Window::top() const { return Get(*kit_, id_).top; }
int Window::left() const { return Get(*kit_, id_).left; }
int Window::bottom() const { return Get(*kit_, id_).bottom; }
int Window::right() const { return Get(*kit_, id_).right; }
int Window::border() const { return Get(*kit_, id_).border; }
// The id test is needed because the size formula adds 1, so a record with equal top and bottom
// would not count as empty.
int Window::rows() const { return id_ ? InsideRows(Get(*kit_, id_)) : 0; }
int Window::cols() const { return id_ ? InsideCols(Get(*kit_, id_)) : 0; }
std::uint8_t Window::inside_attr() const { return Get(*kit_, id_).inside_attr; }
std::uint8_t Window::border_attr() const { return Get(*kit_, id_).border_attr; }
bool Window::IsTop() const {
  return id_ != 0 && !Stack(*kit_).empty() && Stack(*kit_).back().id == id_;
}

void Window::Title(std::string_view text, TitlePosition pos, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  // The corners are left out, so a title never covers them.
  int room = w->right - w->left - 1;
  if (room <= 0) return;
  if (static_cast<int>(text.size()) > room) text = text.substr(0, room);
  int len = static_cast<int>(text.size());
  int col = w->left + 1;
  // For a frame from column 10 to 29, a title of 6 characters starts at 17 when centred and at 23
  // on the right, ending just before the corner.
  if (pos == TitlePosition::kCentre) col = w->left + (w->right - w->left + 1 - len) / 2;
  if (pos == TitlePosition::kRight) col = w->right - len;
  ScreenCells(*kit_).Print(w->top, col, text, attr);
  internal::NoteDrawn(*kit_);
}

void Window::BottomText(int col, std::string_view text, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  // Here col counts from the left corner of the frame, so column 0 and the last column overwrite
  // the corners, unlike in Title.
  int width = w->right - w->left + 1;
  if (col < 0 || col >= width) return;
  if (static_cast<int>(text.size()) > width - col) text = text.substr(0, width - col);
  ScreenCells(*kit_).Print(w->bottom, w->left + col, text, attr);
  internal::NoteDrawn(*kit_);
}

void Window::BorderChar(int frame_row, int frame_col, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  int height = w->bottom - w->top + 1, width = w->right - w->left + 1;
  if (frame_row < 0 || frame_row >= height || frame_col < 0 || frame_col >= width) return;
  // A position within the frame but off its edge is ignored, so this cannot touch the contents.
  bool on_border = frame_row == 0 || frame_row == height - 1 || frame_col == 0 || frame_col == width - 1;
  if (!on_border) return;
  ScreenCells(*kit_).Put(w->top + frame_row, w->left + frame_col, Cell{ch, attr});
  internal::NoteDrawn(*kit_);
}

void Window::DrawBorder() {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  // DrawFrame blanks the contents, so they are saved first and put back after it. Titles and other
  // marks on the border are lost.
  CellRect inside = ScreenCells(*kit_).Save(InsideTop(*w), InsideLeft(*w), w->bottom - 1, w->right - 1);
  DrawFrame(*kit_, *w);
  ScreenCells(*kit_).Restore(inside);
  internal::NoteDrawn(*kit_);
}

void Window::Print(int row, int col, std::string_view text, std::uint8_t attr) {
  if (const WindowRecord* w = Find(*kit_, id_)) InsidePrint(*kit_, *w, row, col, text, attr);
}

void Window::Printf(int row, int col, std::uint8_t attr, const char* fmt, ...) {
  char small[256];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  if (n < 0) return;
  // n leaves out the final 0, so up to 255 characters fit the small buffer. A longer text has been
  // cut there and is formatted again.
  if (static_cast<size_t>(n) < sizeof small) {
    Print(row, col, std::string_view(small, static_cast<size_t>(n)), attr);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first pass used up the argument list, so it is started afresh.
  va_start(ap, fmt);
  std::vsnprintf(big.data(), big.size(), fmt, ap);
  va_end(ap);
  big.resize(static_cast<size_t>(n));
  Print(row, col, big, attr);
}

void Window::PutChar(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  char c = static_cast<char>(ch);
  Print(row, col, std::string_view(&c, 1), attr);
}

void Window::PrintCentred(int row, std::string_view text, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  // A text wider than the window starts at column 0 and loses its end, rather than a part on both
  // sides.
  int col = std::max(0, (InsideCols(*w) - static_cast<int>(text.size())) / 2);
  InsidePrint(*kit_, *w, row, col, text, attr);
}

void Window::SetAttr(int row, int col, int count, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || row < 0 || row >= InsideRows(*w)) return;
  // Clips at both ends: column -2 with a count of 5 changes columns 0 to 2.
  int start = std::max(col, 0), end = std::min(InsideCols(*w), col + count);
  if (end <= start) return;
  ScreenCells(*kit_).SetAttr(InsideTop(*w) + row, InsideLeft(*w) + start, end - start, attr);
  internal::NoteDrawn(*kit_);
}

void Window::Fill(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  // All four edges are inclusive. A rectangle wholly outside ends up with an edge past its
  // opposite, and nothing is drawn.
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, InsideRows(*w) - 1);
  right = std::min(right, InsideCols(*w) - 1);
  if (top > bottom || left > right) return;
  ScreenCells(*kit_).Fill(InsideTop(*w) + top, InsideLeft(*w) + left, InsideTop(*w) + bottom,
                     InsideLeft(*w) + right, ch, attr);
  internal::NoteDrawn(*kit_);
}

void Window::Clear() {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  Fill(0, 0, InsideRows(*w) - 1, InsideCols(*w) - 1, ' ', w->inside_attr);
}

void Window::ClearRow(int row, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  // A row outside the window needs no test here: for row -1, Fill gets top 0 and bottom -1 and
  // returns.
  Fill(row, 0, row, InsideCols(*w) - 1, ' ', attr);
}

void Window::SetCursor(int row, int col) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  // The prefix picks the function that takes screen positions; the member of the same name hides
  // it.
  win::SetCursor(*kit_, InsideTop(*w) + row, InsideLeft(*w) + col);
}

int WindowCount(Kit& kit) { return static_cast<int>(Stack(kit).size()); }

void CloseAllWindows(Kit& kit) {
  CellBuffer& b = ScreenCells(kit);
  auto& ws = Stack(kit);
  // Going from the top down, each restore uncovers the window below as it was. Window objects keep
  // their ids, but these no longer match a record.
  while (!ws.empty()) {
    b.Restore(ws.back().under);
    ws.pop_back();
  }
}

void OpenRequired(Window& window, const WindowSpec& spec) {
  int st = window.Open(spec);
  if (st != kOk) {
    std::string_view reason = StatusText(st);
    FatalWindowError(window.kit(), reason.empty() ? "Window Not Opened" : reason);
  }
}

void SetFatalHook(Kit& kit, std::function<void()> hook) { kit.state().fatal.hook = std::move(hook); }

void FatalWindowError(Kit& kit, std::string_view reason) {
  internal::FatalState& st = kit.state().fatal;
  if (st.hook && !st.in_fatal) {
    // Set before the hook runs, so that a window error raised inside it goes straight to the end
    // instead of calling the hook again.
    st.in_fatal = true;
    // A copy is called, so the hook may replace itself through SetFatalHook while it runs.
    auto hook = st.hook;
    hook();
  }
  // The screen ends before the program does, so the message is not written over a live one.
  EndScreen(kit);
  ProgramEnd end;
  end.text = "\a\nTCXL window error : ";
  end.text += reason;
  end.text += "!\a\n";
  end.status = 255;
  EndProgram(kit, end);
}

}  // namespace win
