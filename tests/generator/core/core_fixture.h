// A private drive C: for one test (shared files in C:\SHARED, the project in C:\PROJ,
// the current directory), a window kit of its own on a headless 80x25 screen and a
// fresh session on that kit, so that screens and setup flows run as in the program.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/dos/drives.h"
#include "common/setup_record.h"
#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "generator/core/vfe_session.h"
#include "support/installer_defaults.h"
#include "support/outcome_assert.h"

namespace veldo::testing {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An earlier test may have left the process in a directory that is gone.
    char here[PATH_MAX];
    saved_cwd_ = getcwd(here, sizeof here) != nullptr ? here : "/tmp";
    char tmpl[] = "/tmp/veldo_core_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = std::filesystem::canonical(tmpl).string();
    std::filesystem::create_directories(root_ + "/SHARED");
    std::filesystem::create_directories(root_ + "/PROJ");
    ASSERT_TRUE(Succeeded(dos::InitDrivesFrom("C:=" + root_, root_ + "/PROJ")));
    session.app.veldo_dir = "C:\\SHARED";
    screen_ = &win::StartHeadlessScreen(kit, 25, 80);
  }
  void TearDown() override {
    win::EndScreen(kit);
    if (chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_cwd_;
    std::error_code ec;
    std::filesystem::permissions(root_ + "/SHARED", std::filesystem::perms::owner_all, ec);
    std::filesystem::permissions(root_ + "/SHARED/veldo.ini", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  // The program's screen is up and the setup record holds `r`.
  void ScreenUp(const SetupRecord& r) {
    session.setup.record = r;
    session.app.screen_up = true;
    session.app.beep_allowed = true;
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
  void PutGlobal(const SetupRecord& r) const { Put("SHARED/veldo.ini", SetupToBytes(r)); }

  // What the screen buffer holds now.
  std::string Row(int row) { return win::ScreenCells(kit).RowText(row); }
  std::string Text(int row, int col, int len) {
    return win::ScreenCells(kit).RowText(row, col, col + len - 1);
  }
  uint8_t Attr(int row, int col) { return win::CellAt(kit, row, col).attr; }
  std::string ScreenText() {
    std::string all;
    for (int r = 0; r < win::ScreenRows(kit); ++r) all += Row(r) + "\n";
    return all;
  }

  // The kit before the session, which draws on it.
  win::Kit kit;
  VfeSession session{kit};
  win::HeadlessBackend* screen_ = nullptr;
  std::string root_;

 private:
  std::string saved_cwd_;
};

}  // namespace veldo::testing
