/*
 * Replaces the terminal with a cell grid in memory and a queue of scripted steps. The Queue
 * methods append to one script, and ReadInput takes one step from its front per read, so keys,
 * clicks, resizes and calls happen in the order queued. DrawCells fills the grid that the text and
 * attribute getters read back.
 */
#include "common/window/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/window/screen.h"

namespace win {

HeadlessBackend::HeadlessBackend(int rows, int cols)
    : rows_(rows), cols_(cols), shown_(rows, cols) {}

void HeadlessBackend::QueueKey(KeyCode key) {
  Step s;
  s.event.kind = InputEvent::Kind::kKey;
  s.event.key = key;
  script_.push_back(std::move(s));
}

void HeadlessBackend::QueueKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) QueueKey(k);
}

void HeadlessBackend::QueueText(std::string_view text) {
  for (char c : text) QueueKey(CharKey(static_cast<unsigned char>(c)));
}

void HeadlessBackend::QueueMouse(KeyCode button, int row, int col) {
  Step s;
  s.event.kind = InputEvent::Kind::kKey;
  s.event.key = button;
  s.event.mouse_row = row;
  s.event.mouse_col = col;
  script_.push_back(std::move(s));
}

void HeadlessBackend::QueueCall(std::function<void()> fn) {
  Step s;
  s.call = std::move(fn);
  script_.push_back(std::move(s));
}

void HeadlessBackend::QueueResize(int rows, int cols) {
  Step s;
  s.event.kind = InputEvent::Kind::kResize;
  // The mouse fields carry the new size; rows() and cols() keep the old one until ReadInput
  // reaches this step.
  s.event.mouse_row = rows;
  s.event.mouse_col = cols;
  script_.push_back(std::move(s));
}

std::string HeadlessBackend::RowText(int row) const { return shown_.RowText(row); }
std::string HeadlessBackend::RowText(int row, int left, int right) const {
  return shown_.RowText(row, left, right);
}
std::string HeadlessBackend::Text(const Rect& area) const {
  return shown_.Text(area);
}
std::uint8_t HeadlessBackend::CharAt(int row, int col) const { return shown_.At(row, col).ch; }
std::uint8_t HeadlessBackend::AttrAt(int row, int col) const { return shown_.At(row, col).attr; }

void HeadlessBackend::DrawCells(int row, int col, const Cell* cells, int count) {
  for (int i = 0; i < count; ++i) shown_.Put(row, col + i, cells[i]);
  cells_drawn_ += count;
}

void HeadlessBackend::SetCaret(int row, int col, bool visible) {
  caret_row_ = row;
  caret_col_ = col;
  caret_visible_ = visible;
}

void HeadlessBackend::Invalidate() { shown_.Clear(0x07); }

InputEvent HeadlessBackend::ReadInput(int /*timeout_ms*/) {
  if (script_.empty()) {
    ++exhausted_reads_;
    // With the limit at 200, reads 1 to 200 past the script give Esc and the 201st runs the
    // handler. If the handler returns, Esc is still given, and each further read runs it again.
    if (exhausted_reads_ > exhausted_limit_) {
      if (on_exhausted_) {
        on_exhausted_();
      } else {
        std::fprintf(stderr,
                     "headless screen: the key script ran out and the screen kept "
                     "waiting for keys (%d reads)\n",
                     exhausted_reads_);
        std::abort();
      }
    }
    InputEvent ev;
    ev.kind = InputEvent::Kind::kKey;
    ev.key = kEsc;
    return ev;
  }
  // The step leaves the queue before its call runs, so a call can queue more steps or read input
  // without meeting itself again.
  Step step = std::move(script_.front());
  script_.pop_front();
  if (step.call) {
    step.call();
    return InputEvent{};
  }
  if (step.event.kind == InputEvent::Kind::kResize) {
    rows_ = step.event.mouse_row;
    cols_ = step.event.mouse_col;
    shown_.Resize(rows_, cols_);
    InputEvent ev;
    ev.kind = InputEvent::Kind::kResize;
    return ev;
  }
  return step.event;
}

HeadlessBackend& StartHeadlessScreen(Kit& kit, int rows, int cols) {
  auto backend = std::make_unique<HeadlessBackend>(rows, cols);
  // Taken before the move, which empties the pointer but leaves the object in place.
  HeadlessBackend& ref = *backend;
  StartScreen(kit, std::move(backend));
  return ref;
}

}  // namespace win
