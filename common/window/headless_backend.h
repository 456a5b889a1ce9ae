// The headless backend: the same screen without a terminal, fed by a scripted key
// queue. Screen tests run whole screens in-process and read back the rows and
// attributes that the last flush showed.
//
// When the script runs out, reads return Esc so that every screen unwinds; after
// exhausted_limit such reads the exhaustion handler runs (by default it prints a
// message and aborts, so that a screen that never ends fails its test at once).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/backend.h"
#include "common/window/kit.h"
#include "common/window/rect.h"

namespace win {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int rows = 25, int cols = 80);

  // Script.
  void QueueKey(KeyCode key);
  void QueueKeys(std::initializer_list<KeyCode> keys);
  // Each byte as the key a PC keyboard gives for it (CharKey).
  void QueueText(std::string_view text);
  void QueueMouse(KeyCode button, int row, int col);
  // Runs fn when the script reaches this point: after every earlier key has been
  // read and the screen flushed, before the next key is read.
  void QueueCall(std::function<void()> fn);
  void QueueResize(int rows, int cols);
  size_t pending() const { return script_.size(); }

  void set_exhausted_limit(int reads) { exhausted_limit_ = reads; }
  void set_on_exhausted(std::function<void()> handler) { on_exhausted_ = std::move(handler); }
  int exhausted_reads() const { return exhausted_reads_; }

  // What the last flush showed.
  std::string RowText(int row) const;                      // code page 437 bytes
  std::string RowText(int row, int left, int right) const;
  std::string Text(const Rect& area) const;                 // rows + '\n'
  std::uint8_t CharAt(int row, int col) const;
  std::uint8_t AttrAt(int row, int col) const;
  int caret_row() const { return caret_row_; }
  int caret_col() const { return caret_col_; }
  bool caret_visible() const { return caret_visible_; }

  // Counters.
  long frames() const { return frames_; }
  long cells_drawn() const { return cells_drawn_; }
  int bells() const { return bells_; }
  int suspends() const { return suspends_; }
  bool mouse_enabled() const { return mouse_enabled_; }

  // Backend.
  int rows() const override { return rows_; }
  int cols() const override { return cols_; }
  void DrawCells(int row, int col, const Cell* cells, int count) override;
  void SetCaret(int row, int col, bool visible) override;
  void EndFrame() override { ++frames_; }
  void Invalidate() override;
  InputEvent ReadInput(int timeout_ms) override;
  void Suspend() override {
    ++suspends_;
    if (on_suspend_) on_suspend_();
  }
  // Called when the screen hands the terminal over (a test looks at it then).
  void set_on_suspend(std::function<void()> call) { on_suspend_ = std::move(call); }
  void Resume() override {}
  void SetMouseEnabled(bool on) override { mouse_enabled_ = on; }
  void Bell() override { ++bells_; }

 private:
  struct Step {
    InputEvent event;
    std::function<void()> call;
  };
  int rows_, cols_;
  CellBuffer shown_;
  std::deque<Step> script_;
  std::function<void()> on_suspend_;
  int caret_row_ = 0, caret_col_ = 0;
  bool caret_visible_ = true;
  long frames_ = 0, cells_drawn_ = 0;
  int bells_ = 0, suspends_ = 0;
  bool mouse_enabled_ = false;
  int exhausted_reads_ = 0, exhausted_limit_ = 200;
  std::function<void()> on_exhausted_;
};

// Starts the kit's screen on a new headless backend (ending any screen the kit runs)
// and returns it; the kit owns it until EndScreen(kit).
HeadlessBackend& StartHeadlessScreen(Kit& kit, int rows = 25, int cols = 80);

}  // namespace win
