// A fresh kit on a headless screen for each test; a screen that keeps waiting after its
// key script ran out fails the test instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "common/window/screen.h"

namespace win {

struct ScriptRanOut : std::runtime_error {
  ScriptRanOut() : std::runtime_error("the key script ran out") {}
};

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.set_exhausted_limit(20);
    screen_.set_on_exhausted([] { throw ScriptRanOut(); });
  }
  void TearDown() override { EndScreen(kit_); }

  Kit& kit() { return kit_; }
  HeadlessBackend& screen() { return screen_; }
  // Rows of the buffer as text (what the program drew, flushed or not).
  std::string Rows(int top, int left, int bottom, int right) {
    return ScreenCells(kit_).Text({top, left, bottom, right});
  }
  std::string Row(int row) { return ScreenCells(kit_).RowText(row); }

 private:
  Kit kit_;
  HeadlessBackend& screen_ = StartHeadlessScreen(kit_, 25, 80);
};

}  // namespace win
