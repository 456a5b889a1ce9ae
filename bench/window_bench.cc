// Window kit costs: what moving the bar of a long pick list sends to the terminal,
// and opening and closing a deep stack of windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/window/backend.h"
#include "common/window/cell_buffer.h"
#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "common/window/terminal_output.h"
#include "common/window/window.h"

namespace {

// Encodes frames as the terminal backend would and counts the bytes; its key source
// is the benchmark loop itself.
class CountingBackend : public win::Backend {
 public:
  CountingBackend(benchmark::State& state, std::vector<win::KeyCode> cycle)
      : state_(state), cycle_(std::move(cycle)), encoder_(win::ColourMode::kColour16, true) {}

  int rows() const override { return 25; }
  int cols() const override { return 80; }
  void DrawCells(int row, int col, const win::Cell* cells, int count) override {
    encoder_.Cells(row, col, cells, count, &out_);
    rows_touched_.insert(row);
  }
  void SetCaret(int row, int col, bool visible) override { encoder_.Caret(row, col, visible, &out_); }
  void EndFrame() override {
    last_frame_bytes_ = out_.size();
    last_frame_rows_ = rows_touched_.size();
    out_.clear();
    rows_touched_.clear();
  }
  win::InputEvent ReadInput(int) override {
    if (measuring_) {
      total_bytes_ += last_frame_bytes_;
      total_rows_ += last_frame_rows_;
      ++frames_;
    }
    last_frame_bytes_ = last_frame_rows_ = 0;
    win::InputEvent ev;
    ev.kind = win::InputEvent::Kind::kKey;
    if (!measuring_) {
      measuring_ = true;  // the first read follows the list's first full frame
    }
    ev.key = state_.KeepRunning() ? cycle_[next_++ % cycle_.size()] : win::kEsc;
    return ev;
  }

  double bytes_per_frame() const { return frames_ ? double(total_bytes_) / frames_ : 0; }
  double rows_per_frame() const { return frames_ ? double(total_rows_) / frames_ : 0; }

 private:
  benchmark::State& state_;
  std::vector<win::KeyCode> cycle_;
  size_t next_ = 0;
  win::TerminalEncoder encoder_;
  std::string out_;
  std::set<int> rows_touched_;
  size_t last_frame_bytes_ = 0, last_frame_rows_ = 0;
  size_t total_bytes_ = 0, total_rows_ = 0, frames_ = 0;
  bool measuring_ = false;
};

std::vector<std::string> Entries() {
  std::vector<std::string> v;
  for (int i = 0; i < 1000; ++i) v.push_back("SOURCE" + std::to_string(i) + ".C");
  return v;
}

void RunList(benchmark::State& state, std::vector<win::KeyCode> cycle) {
  auto entries = Entries();
  auto owned = std::make_unique<CountingBackend>(state, std::move(cycle));
  CountingBackend& be = *owned;
  win::Kit kit(std::move(owned));
  win::FillRect(kit, {0, 0, 24, 79}, 0xB0, 0x13);
  win::PickListSpec spec;
  spec.bounds = {3, 20, 23, 60};
  spec.border_attr = 0x1B;
  spec.text_attr = 0x1F;
  spec.bar_attr = 0x70;
  spec.title = "[ Files ]";
  win::PickList(kit, entries, spec);
  state.counters["bytes_per_key"] = be.bytes_per_frame();
  state.counters["rows_per_key"] = be.rows_per_frame();
}

// The bar moves one entry inside the window (Down, Up, ...): two rows change.
void BM_PickListMoveBar(benchmark::State& state) { RunList(state, {win::kDown, win::kUp}); }
BENCHMARK(BM_PickListMoveBar);

// The bar stands on the last visible row and every Down scrolls the window by one.
void BM_PickListScroll(benchmark::State& state) {
  std::vector<win::KeyCode> keys;
  for (int i = 0; i < 950; ++i) keys.push_back(win::kDown);
  keys.push_back(win::kHome);
  RunList(state, keys);
}
BENCHMARK(BM_PickListScroll);

// Opens 100 nested windows and closes them; the screen must come back exactly.
void BM_NestedWindows100(benchmark::State& state) {
  class Null : public win::Backend {
   public:
    int rows() const override { return 25; }
    int cols() const override { return 80; }
    void DrawCells(int, int, const win::Cell*, int) override {}
    void SetCaret(int, int, bool) override {}
    void EndFrame() override {}
    win::InputEvent ReadInput(int) override { return {}; }
  };
  win::Kit kit(std::make_unique<Null>());
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) win::PutCharAt(kit, r, c, static_cast<std::uint8_t>(r * 80 + c), static_cast<std::uint8_t>(c));
  const auto before = win::ScreenCells(kit).cells();
  for (auto _ : state) {
    std::vector<win::Window> stack;
    stack.reserve(100);
    for (int i = 0; i < 100; ++i) {
      int top = i % 10, left = i % 30;
      stack.emplace_back(kit, win::WindowSpec{win::RectOfSize(top, left, 13, 46), 1 + i % 2,
                                              static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i + 1)});
      stack.back().Print(0, 0, "window " + std::to_string(i));
    }
    while (!stack.empty()) stack.pop_back();
    benchmark::DoNotOptimize(win::ScreenCells(kit).cells().data());
  }
  if (win::ScreenCells(kit).cells() != before) state.SkipWithError("screen not restored");
}
BENCHMARK(BM_NestedWindows100);

}  // namespace
