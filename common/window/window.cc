#include "common/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/window/cp437.h"
#include "common/window/internal.h"
#include "common/window/screen.h"

namespace win {

namespace {

struct WindowRecord {
  int id = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  int border = kSingleBorder;
  std::uint8_t border_attr = 0x07, inside_attr = 0x07;
  CellRect under;  // what the window covers
};

struct WindowStack {
  std::vector<WindowRecord> windows;  // bottom first
  int next_id = 1;
  std::function<void()> fatal_hook;
  bool in_fatal = false;
};

WindowStack& W() {
  static WindowStack stack;
  return stack;
}

WindowRecord* Find(int id) {
  for (auto& w : W().windows)
    if (w.id == id) return &w;
  return nullptr;
}

const WindowRecord kNone{};
const WindowRecord& Get(int id) {
  const WindowRecord* w = Find(id);
  return w ? *w : kNone;
}

void DrawFrame(const WindowRecord& w) {
  CellBuffer& b = ScreenCells();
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
int InsideRows(const WindowRecord& w) { return w.bottom - w.top + 1 - (w.border ? 2 : 0); }
int InsideCols(const WindowRecord& w) { return w.right - w.left + 1 - (w.border ? 2 : 0); }

// Text clipped to the inside of w, at inside position (row, col).
void InsidePrint(const WindowRecord& w, int row, int col, std::string_view text,
                 std::uint8_t attr) {
  if (row < 0 || row >= InsideRows(w)) return;
  int cols = InsideCols(w);
  if (col < 0) {
    if (static_cast<size_t>(-col) >= text.size()) return;
    text.remove_prefix(static_cast<size_t>(-col));
    col = 0;
  }
  if (col >= cols) return;
  if (static_cast<int>(text.size()) > cols - col) text = text.substr(0, cols - col);
  ScreenCells().Print(InsideTop(w) + row, InsideLeft(w) + col, text, attr);
  internal::NoteDrawn();
}

}  // namespace

namespace internal {
void ResetWindows() {
  W().windows.clear();
}

Area ActiveArea() {
  Area a;
  if (!W().windows.empty()) {
    const WindowRecord& w = W().windows.back();
    a.top = InsideTop(w);
    a.left = InsideLeft(w);
    a.rows = InsideRows(w);
    a.cols = InsideCols(w);
  } else {
    a.rows = ScreenRows();
    a.cols = ScreenCols();
  }
  return a;
}
}  // namespace internal

Window::Window(Window&& other) noexcept : id_(other.id_), status_(other.status_) {
  other.id_ = 0;
}

Window& Window::operator=(Window&& other) noexcept {
  if (this != &other) {
    Close();
    id_ = other.id_;
    status_ = other.status_;
    other.id_ = 0;
  }
  return *this;
}

int Window::Open(const WindowSpec& spec) {
  Close();
  auto fail = [&](int st) {
    status_ = st;
    SetLastStatus(st);
    return st;
  };
  if (!ScreenStarted()) return fail(kNoScreen);
  if (spec.border < kNoBorder || spec.border > kDoubleBorder) return fail(kInvalidBorder);
  WindowRecord w;
  w.top = spec.top;
  w.left = spec.left;
  w.bottom = spec.bottom;
  w.right = spec.right;
  int height = w.bottom - w.top + 1, width = w.right - w.left + 1;
  int min = spec.border ? 3 : 1;
  if (height < min || width < min) return fail(kInvalidCoordinates);
  if (spec.centring & kCentreHorizontal) {
    w.left = (ScreenCols() - width) / 2;
    w.right = w.left + width - 1;
  }
  if (spec.centring & kCentreVertical) {
    w.top = (ScreenRows() - height) / 2;
    w.bottom = w.top + height - 1;
  }
  if (w.top < 0 || w.left < 0 || w.bottom >= ScreenRows() || w.right >= ScreenCols())
    return fail(kInvalidCoordinates);
  w.border = spec.border;
  w.border_attr = spec.border_attr;
  w.inside_attr = spec.inside_attr;
  w.under = ScreenCells().Save(w.top, w.left, w.bottom, w.right);
  w.id = W().next_id++;
  DrawFrame(w);
  W().windows.push_back(std::move(w));
  id_ = W().windows.back().id;
  internal::NoteDrawn();
  status_ = kOk;
  SetLastStatus(kOk);
  return kOk;
}

void Window::Close() {
  if (id_ == 0) return;
  auto& ws = W().windows;
  auto it = std::find_if(ws.begin(), ws.end(), [&](const WindowRecord& w) { return w.id == id_; });
  id_ = 0;
  if (it == ws.end()) return;
  CellBuffer& b = ScreenCells();
  size_t index = static_cast<size_t>(it - ws.begin());
  // Lift the windows above this one (top first), keeping their pictures.
  std::vector<CellRect> pictures;
  for (size_t j = ws.size() - 1; j > index; --j) {
    pictures.push_back(b.Save(ws[j].top, ws[j].left, ws[j].bottom, ws[j].right));
    b.Restore(ws[j].under);
  }
  b.Restore(ws[index].under);
  // Lay them back, bottom first, each saving what it now covers.
  for (size_t j = index + 1, p = pictures.size(); j < ws.size(); ++j) {
    ws[j].under = b.Save(ws[j].top, ws[j].left, ws[j].bottom, ws[j].right);
    b.Restore(pictures[--p]);
  }
  ws.erase(ws.begin() + static_cast<long>(index));
  internal::NoteDrawn();
}

int Window::top() const { return Get(id_).top; }
int Window::left() const { return Get(id_).left; }
int Window::bottom() const { return Get(id_).bottom; }
int Window::right() const { return Get(id_).right; }
int Window::border() const { return Get(id_).border; }
int Window::rows() const { return id_ ? InsideRows(Get(id_)) : 0; }
int Window::cols() const { return id_ ? InsideCols(Get(id_)) : 0; }
std::uint8_t Window::inside_attr() const { return Get(id_).inside_attr; }
std::uint8_t Window::border_attr() const { return Get(id_).border_attr; }
bool Window::IsTop() const { return id_ != 0 && !W().windows.empty() && W().windows.back().id == id_; }

void Window::Title(std::string_view text, TitlePosition pos, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w || !w->border) return;
  int room = w->right - w->left - 1;
  if (room <= 0) return;
  if (static_cast<int>(text.size()) > room) text = text.substr(0, room);
  int len = static_cast<int>(text.size());
  int col = w->left + 1;
  if (pos == TitlePosition::kCentre) col = w->left + (w->right - w->left + 1 - len) / 2;
  if (pos == TitlePosition::kRight) col = w->right - len;
  ScreenCells().Print(w->top, col, text, attr);
  internal::NoteDrawn();
}

void Window::BottomText(int col, std::string_view text, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w || !w->border) return;
  int width = w->right - w->left + 1;
  if (col < 0 || col >= width) return;
  if (static_cast<int>(text.size()) > width - col) text = text.substr(0, width - col);
  ScreenCells().Print(w->bottom, w->left + col, text, attr);
  internal::NoteDrawn();
}

void Window::BorderChar(int frame_row, int frame_col, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w || !w->border) return;
  int height = w->bottom - w->top + 1, width = w->right - w->left + 1;
  if (frame_row < 0 || frame_row >= height || frame_col < 0 || frame_col >= width) return;
  bool on_border = frame_row == 0 || frame_row == height - 1 || frame_col == 0 || frame_col == width - 1;
  if (!on_border) return;
  ScreenCells().Put(w->top + frame_row, w->left + frame_col, Cell{ch, attr});
  internal::NoteDrawn();
}

void Window::DrawBorder() {
  const WindowRecord* w = Find(id_);
  if (!w || !w->border) return;
  CellRect inside = ScreenCells().Save(InsideTop(*w), InsideLeft(*w), w->bottom - 1, w->right - 1);
  DrawFrame(*w);
  ScreenCells().Restore(inside);
  internal::NoteDrawn();
}

void Window::Print(int row, int col, std::string_view text, std::uint8_t attr) {
  if (const WindowRecord* w = Find(id_)) InsidePrint(*w, row, col, text, attr);
}

void Window::Printf(int row, int col, std::uint8_t attr, const char* fmt, ...) {
  char small[256];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    Print(row, col, std::string_view(small, static_cast<size_t>(n)), attr);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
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
  const WindowRecord* w = Find(id_);
  if (!w) return;
  int col = std::max(0, (InsideCols(*w) - static_cast<int>(text.size())) / 2);
  InsidePrint(*w, row, col, text, attr);
}

void Window::SetAttr(int row, int col, int count, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w || row < 0 || row >= InsideRows(*w)) return;
  int start = std::max(col, 0), end = std::min(InsideCols(*w), col + count);
  if (end <= start) return;
  ScreenCells().SetAttr(InsideTop(*w) + row, InsideLeft(*w) + start, end - start, attr);
  internal::NoteDrawn();
}

void Window::Fill(int top, int left, int bottom, int right, std::uint8_t ch, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w) return;
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, InsideRows(*w) - 1);
  right = std::min(right, InsideCols(*w) - 1);
  if (top > bottom || left > right) return;
  ScreenCells().Fill(InsideTop(*w) + top, InsideLeft(*w) + left, InsideTop(*w) + bottom,
                     InsideLeft(*w) + right, ch, attr);
  internal::NoteDrawn();
}

void Window::Clear() {
  const WindowRecord* w = Find(id_);
  if (!w) return;
  Fill(0, 0, InsideRows(*w) - 1, InsideCols(*w) - 1, ' ', w->inside_attr);
}

void Window::ClearRow(int row, std::uint8_t attr) {
  const WindowRecord* w = Find(id_);
  if (!w) return;
  Fill(row, 0, row, InsideCols(*w) - 1, ' ', attr);
}

void Window::SetCursor(int row, int col) {
  const WindowRecord* w = Find(id_);
  if (!w) return;
  win::SetCursor(InsideTop(*w) + row, InsideLeft(*w) + col);
}

int WindowCount() { return static_cast<int>(W().windows.size()); }

void CloseAllWindows() {
  CellBuffer& b = ScreenCells();
  auto& ws = W().windows;
  while (!ws.empty()) {
    b.Restore(ws.back().under);
    ws.pop_back();
  }
}

void OpenRequired(Window& window, const WindowSpec& spec) {
  int st = window.Open(spec);
  if (st != kOk) {
    std::string_view reason = StatusText(st);
    FatalWindowError(reason.empty() ? "Window Not Opened" : reason);
  }
}

void SetFatalHook(std::function<void()> hook) { W().fatal_hook = std::move(hook); }

void FatalWindowError(std::string_view reason) {
  WindowStack& st = W();
  if (st.fatal_hook && !st.in_fatal) {
    st.in_fatal = true;
    auto hook = st.fatal_hook;
    hook();
  }
  EndScreen();
  std::string text = "\a\nTCXL window error : ";
  text += reason;
  text += "!\a\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  std::exit(255);
}

}  // namespace win
