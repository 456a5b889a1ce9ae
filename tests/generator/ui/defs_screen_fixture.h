// The set-up of the setup form and definition editor screen tests: a private drive C:
// (shared files in C:\VELDO, the project in C:\PROJ, the current directory), a headless
// 80x25 screen on a window kit of its own, and a fresh session on that kit.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/dos/drives.h"
#include "common/setup_record.h"
#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "generator/core/vfe_session.h"
#include "support/installer_defaults.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.MakeDir("VELDO");
    session.app.veldo_dir = "C:\\VELDO";
    screen_ = &win::StartHeadlessScreen(kit, 25, 80);
  }
  void TearDown() override { win::EndScreen(kit); }
  void ScreenUp(const SetupRecord& r) {
    session.setup.record = r;
    session.app.screen_up = true;
  }

  std::string Host(std::string_view rel) const { return drive_.Host(rel); }
  void Put(std::string_view rel, std::string_view bytes) const { drive_.Put(rel, bytes); }
  std::string Get(std::string_view rel) const { return drive_.Get(rel); }
  bool Has(std::string_view rel) const { return drive_.Has(rel); }

  // What the screen buffer holds now.
  std::string Row(int row) { return win::ScreenCells(kit).RowText(row); }
  std::string Text(int row, int col, int len) {
    return win::ScreenCells(kit).RowText(row, col, col + len - 1);
  }
  uint8_t Attr(int row, int col) { return win::CellAt(kit, row, col).attr; }

  // The drive first, so that it is put back last; the kit before the session, which
  // draws on it.
  TestDrive drive_{{.cwd = "PROJ"}};
  win::Kit kit;
  VfeSession session{kit};
  win::HeadlessBackend* screen_ = nullptr;
};

}  // namespace veldo::testing
