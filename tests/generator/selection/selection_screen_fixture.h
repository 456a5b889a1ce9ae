// The core test set-up (drive C: with C:\SHARED and the project C:\PROJ current, a
// headless 80x25 screen) with the file selection state reset and the start directory
// remembered, for the selection screens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/window/headless_backend.h"
#include "generator/core/core_fixture.h"
#include "generator/core/setup_file.h"
#include "generator/make/output_names.h"
#include "generator/selection_data/selection_state.h"

namespace veldo::testing {

class SelectionScreenTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Reset();
    SetupRecord r = InstallerDefaults();
    SetSlot(r.source_ext_1, "c");
    r.sound = 0;
    ScreenUp(r);
    RememberStartDirectory();
  }
  void TearDown() override {
    Reset();
    CoreTest::TearDown();
  }
  static void Reset() {
    Selection() = SelectionState{};
    Names() = NamesState{};
  }
  SetupRecord& Record() { return veldo::Setup().record; }

  // Runs fn when the script reaches this point (the screen as it is then).
  void At(std::function<void()> fn) { screen_->QueueCall(std::move(fn)); }
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  void Type(std::string_view text) { screen_->QueueText(text); }

  // The bottom row's message text after the "ALT-h:Help Bar  | " prefix.
  static std::string BarText() { return Row(24); }
  static bool ScreenHas(std::string_view text) { return ScreenText().find(text) != std::string::npos; }
  std::string PickedPaths() const {
    std::string all;
    for (const PickedFile& f : PickedFiles()) all += f.path + ";";
    return all;
  }
};

}  // namespace veldo::testing
