/*
 * Draws windows straight into the kit's cell buffer and keeps a record of each open one, with the
 * cells it covers, in a vector in the kit's state. A Window object holds just the kit pointer and
 * an id, so each call looks its record up again. Open checks the spec, saves the covered cells,
 * draws the frame and pushes the record; Close puts the cells back. Drawing calls turn inside
 * positions into screen positions, cut them to the window, write the buffer and then report
 * through NoteDrawn.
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

// Kept in the order of opening, so the back is the topmost window. Close and CloseAllWindows
// depend on this order to restore covered cells correctly.
std::vector<WindowRecord>& Stack(Kit& kit) { return kit.state().windows.windows; }

// The pointer leads into the vector: opening or closing a window may invalidate it, so use it at
// once and don't store it.
WindowRecord* Find(Kit& kit, int id) {
  for (auto& w : Stack(kit))
    if (w.id == id) return &w;
  return nullptr;
}

// Stands in when an id has no record, so the getters can return a reference without a null check.
const WindowRecord kNone{};
const WindowRecord& Get(Kit& kit, int id) {
  const WindowRecord* w = Find(kit, id);
  return w ? *w : kNone;
}

// Blanks the whole frame, inside included, before drawing the border over its edge. A caller that
// wants to keep the contents must save them first, as DrawBorder does.
void DrawFrame(Kit& kit, const WindowRecord& w) {
  CellBuffer& b = ScreenCells(kit);
  const Rect& f = w.bounds;
  b.Fill(f, ' ', w.inside_attr);
  if (w.border == kNoBorder) return;
  bool dbl = w.border == kDoubleBorder;
  std::uint8_t h = dbl ? glyph::kDoubleHorizontal : glyph::kSingleHorizontal;
  std::uint8_t v = dbl ? glyph::kDoubleVertical : glyph::kSingleVertical;
  std::uint8_t a = w.border_attr;
  b.Fill({f.top, f.left + 1, f.top, f.right - 1}, h, a);
  b.Fill({f.bottom, f.left + 1, f.bottom, f.right - 1}, h, a);
  b.Fill({f.top + 1, f.left, f.bottom - 1, f.left}, v, a);
  b.Fill({f.top + 1, f.right, f.bottom - 1, f.right}, v, a);
  b.Put(f.top, f.left, Cell{dbl ? glyph::kDoubleTopLeft : glyph::kSingleTopLeft, a});
  b.Put(f.top, f.right, Cell{dbl ? glyph::kDoubleTopRight : glyph::kSingleTopRight, a});
  b.Put(f.bottom, f.left, Cell{dbl ? glyph::kDoubleBottomLeft : glyph::kSingleBottomLeft, a});
  b.Put(f.bottom, f.right, Cell{dbl ? glyph::kDoubleBottomRight : glyph::kSingleBottomRight, a});
}

// The inside of w on the screen: the frame less its border.
Rect Inside(const WindowRecord& w) { return w.bounds.Inset(w.border ? 1 : 0); }

// Text clipped to the inside of w, at inside position (row, col).
void InsidePrint(Kit& kit, const WindowRecord& w, int row, int col, std::string_view text,
                 std::uint8_t attr) {
  const Rect inside = Inside(w);
  if (row < 0 || row >= inside.height()) return;
  int cols = inside.width();
  if (col < 0) {
    // Text that ends left of the inside is dropped here, which also keeps remove_prefix within the
    // text's length. With col -2, "abcde" goes on as "cde" at column 0.
    if (static_cast<size_t>(-col) >= text.size()) return;
    text.remove_prefix(static_cast<size_t>(-col));
    col = 0;
  }
  if (col >= cols) return;
  if (static_cast<int>(text.size()) > cols - col) text = text.substr(0, cols - col);
  ScreenCells(kit).Print(inside.top + row, inside.left + col, text, attr);
  internal::NoteDrawn(kit);
}

}  // namespace

namespace internal {
// Drops the records without putting any cells back. Window objects keep their ids, which then find
// nothing, so their drawing calls and Close have no effect.
void ResetWindows(Kit& kit) { Stack(kit).clear(); }

Rect ActiveArea(Kit& kit) {
  return Stack(kit).empty() ? ScreenRect(kit) : Inside(Stack(kit).back());
}
}  // namespace internal

Window::Window(Window&& other) noexcept
    : kit_(other.kit_), id_(other.id_), status_(other.status_) {
  // Without this the moved-from object's destructor would close the window that now belongs to the
  // new object.
  other.id_ = 0;
}

Window& Window::operator=(Window&& other) noexcept {
  if (this != &other) {
    // The window held so far must be closed while kit_ and id_ still refer to it.
    Close();
    kit_ = other.kit_;
    id_ = other.id_;
    status_ = other.status_;
    other.id_ = 0;
  }
  return *this;
}

int Window::Open(const WindowSpec& spec) {
  // Happens before any check, so a failed Open still leaves the previous window closed.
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
  w.bounds = spec.bounds;
  // A border takes one cell on each side, so 3 leaves a single inside cell.
  int min = spec.border ? 3 : 1;
  if (w.bounds.height() < min || w.bounds.width() < min) return fail(kInvalidCoordinates);
  const Rect screen = ScreenRect(kit);
  // Centring comes before the screen check, so it is the final position that has to fit.
  if (spec.centring & kCentreHorizontal) w.bounds = w.bounds.CentredAcross(screen);
  if (spec.centring & kCentreVertical) w.bounds = w.bounds.CentredDown(screen);
  // The whole frame must stand on the screen.
  if (Intersection(w.bounds, screen) != w.bounds) return fail(kInvalidCoordinates);
  w.border = spec.border;
  w.border_attr = spec.border_attr;
  w.inside_attr = spec.inside_attr;
  // Must come before DrawFrame, or the window's own frame would be saved as what lies under it.
  w.under = ScreenCells(kit).Save(w.bounds);
  w.id = kit.state().windows.next_id++;
  DrawFrame(kit, w);
  Stack(kit).push_back(std::move(w));
  // Read from the stack, since w has been moved from.
  id_ = Stack(kit).back().id;
  internal::NoteDrawn(kit);
  status_ = kOk;
  SetLastStatus(kit, kOk);
  return kOk;
}

void Window::Close() {
  if (id_ == 0) return;
  auto& ws = Stack(*kit_);
  auto it = std::find_if(ws.begin(), ws.end(), [&](const WindowRecord& w) { return w.id == id_; });
  // Cleared before the lookup result is tested, because the record may already be gone through
  // ResetWindows or CloseAllWindows.
  id_ = 0;
  if (it == ws.end()) return;
  CellBuffer& b = ScreenCells(*kit_);
  size_t index = static_cast<size_t>(it - ws.begin());
  // Lift the windows above this one (top first), keeping their pictures.
  std::vector<CellRect> pictures;
  // With A, B, C open and A closing, C is lifted, then B, so pictures holds C, B. The second loop
  // reads it backwards and lays B, then C.
  for (size_t j = ws.size() - 1; j > index; --j) {
    pictures.push_back(b.Save(ws[j].bounds));
    b.Restore(ws[j].under);
  }
  b.Restore(ws[index].under);
  // Lay them back, bottom first, each saving what it now covers.
  for (size_t j = index + 1, p = pictures.size(); j < ws.size(); ++j) {
    // The old saved cells may show the closed window, so they are taken afresh before the picture
    // goes back.
    ws[j].under = b.Save(ws[j].bounds);
    b.Restore(pictures[--p]);
  }
  ws.erase(ws.begin() + static_cast<long>(index));
  internal::NoteDrawn(*kit_);
}

Rect Window::bounds() const { return Get(*kit_, id_).bounds; }
int Window::border() const { return Get(*kit_, id_).border; }
int Window::rows() const { return id_ ? Inside(Get(*kit_, id_)).height() : 0; }
int Window::cols() const { return id_ ? Inside(Get(*kit_, id_)).width() : 0; }
int Window::ScreenRow(int row) const { return Inside(Get(*kit_, id_)).top + row; }
int Window::ScreenCol(int col) const { return Inside(Get(*kit_, id_)).left + col; }
std::uint8_t Window::inside_attr() const { return Get(*kit_, id_).inside_attr; }
std::uint8_t Window::border_attr() const { return Get(*kit_, id_).border_attr; }
bool Window::IsTop() const {
  return id_ != 0 && !Stack(*kit_).empty() && Stack(*kit_).back().id == id_;
}

// The text stays between the corners. In a frame 20 wide from column 10, five characters start at
// 17 when centred and at 24 on the right, ending beside the corner at 29.
void Window::Title(std::string_view text, TitlePosition pos, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  const Rect& f = w->bounds;
  int room = f.width() - 2;
  if (room <= 0) return;
  if (static_cast<int>(text.size()) > room) text = text.substr(0, room);
  int len = static_cast<int>(text.size());
  int col = f.left + 1;
  if (pos == TitlePosition::kCentre) col = f.left + (f.width() - len) / 2;
  if (pos == TitlePosition::kRight) col = f.right - len;
  ScreenCells(*kit_).Print(f.top, col, text, attr);
  internal::NoteDrawn(*kit_);
}

// Unlike Title, this may overwrite the corners.
void Window::BottomText(int col, std::string_view text, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  int width = w->bounds.width();
  if (col < 0 || col >= width) return;
  if (static_cast<int>(text.size()) > width - col) text = text.substr(0, width - col);
  ScreenCells(*kit_).Print(w->bounds.bottom, w->bounds.left + col, text, attr);
  internal::NoteDrawn(*kit_);
}

void Window::BorderChar(int frame_row, int frame_col, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  const Rect& f = w->bounds;
  const int row = f.top + frame_row, col = f.left + frame_col;
  if (!f.Contains(row, col) || f.Inset(1).Contains(row, col)) return;
  ScreenCells(*kit_).Put(row, col, Cell{ch, attr});
  internal::NoteDrawn(*kit_);
}

void Window::DrawBorder() {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w || !w->border) return;
  // DrawFrame blanks the inside, so its cells are held here and put back afterwards. A title or
  // bottom text is not kept.
  CellRect inside = ScreenCells(*kit_).Save(w->bounds.Inset(1));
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
  // 255 characters still fit with the terminating zero; 256 take the second path.
  if (static_cast<size_t>(n) < sizeof small) {
    Print(row, col, std::string_view(small, static_cast<size_t>(n)), attr);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first vsnprintf used up the argument list, so it has to be started again.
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
  int col = std::max(0, (Inside(*w).width() - static_cast<int>(text.size())) / 2);
  InsidePrint(*kit_, *w, row, col, text, attr);
}

void Window::SetAttr(int row, int col, int count, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  const Rect inside = Inside(*w);
  if (row < 0 || row >= inside.height()) return;
  // Column -2 with count 5 gives cells 0 to 2; a zero or negative count gives an empty range.
  int start = std::max(col, 0), end = std::min(inside.width(), col + count);
  if (end <= start) return;
  ScreenCells(*kit_).SetAttr(inside.top + row, inside.left + start, end - start, attr);
  internal::NoteDrawn(*kit_);
}

void Window::Fill(const Rect& area, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  const Rect inside = Inside(*w);
  const Rect cells = Intersection(area.Moved(inside.top, inside.left), inside);
  if (cells.empty()) return;
  ScreenCells(*kit_).Fill(cells, ch, attr);
  internal::NoteDrawn(*kit_);
}

void Window::Clear() {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  Fill(RectOfSize(0, 0, rows(), cols()), ' ', w->inside_attr);
}

void Window::ClearRow(int row, std::uint8_t attr) {
  if (!Find(*kit_, id_)) return;
  Fill(RectOfSize(row, 0, 1, cols()), ' ', attr);
}

void Window::SetCursor(int row, int col) {
  const WindowRecord* w = Find(*kit_, id_);
  if (!w) return;
  const Rect inside = Inside(*w);
  // The qualifier is needed because the member of the same name hides the free function.
  win::SetCursor(*kit_, inside.top + row, inside.left + col);
}

int WindowCount(Kit& kit) { return static_cast<int>(Stack(kit).size()); }

void CloseAllWindows(Kit& kit) {
  CellBuffer& b = ScreenCells(kit);
  auto& ws = Stack(kit);
  // Top first, since an upper window's saved cells may contain parts of the windows below.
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
  // The flag keeps a hook that itself ends in a fatal error from being run again.
  if (st.hook && !st.in_fatal) {
    st.in_fatal = true;
    // A copy, so the running function survives if the hook calls SetFatalHook.
    auto hook = st.hook;
    hook();
  }
  EndScreen(kit);
  ProgramEnd end;
  end.text = "\a\nTCXL window error : ";
  // The reason is read only now, so its text must stay valid through the hook and EndScreen.
  end.text += reason;
  end.text += "!\a\n";
  end.status = 255;
  EndProgram(kit, end);
}

}  // namespace win
