// The core test set-up (drive C: with C:\SHARED and the project C:\PROJ current, a
// headless 80x25 screen, a fresh session) with a setup whose code files are .c and
// the start directory remembered, for the selection screens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/window/headless_backend.h"
#include "generator/core/core_fixture.h"
#include "generator/core/start_directory.h"
#include "generator/definitions/picked_files.h"

namespace veldo::testing {

class SelectionScreenTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SetupRecord r = InstallerDefaults();
    SetSlot(r.source_ext_1, "c");
    r.sound = 0;
    ScreenUp(r);
    RememberStartDirectory(session.setup);
  }
  SetupRecord& Record() { return session.setup.record; }

  // Runs fn when the script reaches this point (the screen as it is then).
  void At(std::function<void()> fn) { screen_->QueueCall(std::move(fn)); }
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  void Type(std::string_view text) { screen_->QueueText(text); }

  // The bottom row's message text after the "ALT-h:Help Bar  | " prefix.
  std::string BarText() { return Row(24); }
  bool ScreenHas(std::string_view text) { return ScreenText().find(text) != std::string::npos; }
  std::string PickedPaths() const {
    std::string all;
    for (const PickedFile& f : session.picked_files) all += f.path + ";";
    return all;
  }
};

}  // namespace veldo::testing
