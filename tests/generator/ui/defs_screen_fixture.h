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

namespace veldo::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "veldo-defs-ui-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root_ = std::filesystem::canonical(templ).string();
    std::filesystem::create_directories(root_ + "/VELDO");
    std::filesystem::create_directories(root_ + "/PROJ");
    ASSERT_TRUE(Succeeded(dos::InitDrivesFrom("C:=" + root_, root_ + "/PROJ")));
    session.app.veldo_dir = "C:\\VELDO";
    screen_ = &win::StartHeadlessScreen(kit, 25, 80);
  }
  void TearDown() override {
    win::EndScreen(kit);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void ScreenUp(const SetupRecord& r) {
    session.setup.record = r;
    session.app.screen_up = true;
  }

  std::string Host(std::string_view rel) const { return root_ + "/" + std::string(rel); }
  void Put(std::string_view rel, std::string_view bytes) const {
    std::filesystem::path p = Host(rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Get(std::string_view rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(std::string_view rel) const { return std::filesystem::exists(Host(rel)); }

  // What the screen buffer holds now.
  std::string Row(int row) { return win::ScreenCells(kit).RowText(row); }
  std::string Text(int row, int col, int len) {
    return win::ScreenCells(kit).RowText(row, col, col + len - 1);
  }
  uint8_t Attr(int row, int col) { return win::CellAt(kit, row, col).attr; }

  // The kit before the session, which draws on it.
  win::Kit kit;
  VfeSession session{kit};
  win::HeadlessBackend* screen_ = nullptr;
  std::string root_;
};

}  // namespace veldo::testing
