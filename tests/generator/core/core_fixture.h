// A private drive C: for one test (shared files in C:\SHARED, the project in C:\PROJ,
// the current directory), a headless 80x25 screen, and VFE's run-time state reset, so
// that screens and setup flows run as in the program.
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
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "generator/core/app_state.h"
#include "generator/core/setup_state.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/template_script.h"

namespace veldo::testing {

// The record a new installation writes on a colour screen, field by field.
inline SetupRecord InstallerDefaults() {
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  r.colour_main_background = 0x13;
  r.colour_message_bar = 0x31;
  r.colour_menu_frame = 0x1B;
  r.colour_menu_window = 0x1B;
  r.colour_menu_text = 0x1B;
  r.colour_menu_selection_letter = 0x1E;
  r.colour_menu_bar = 0x31;
  r.colour_message_frame = 0x0D;
  r.colour_message_text = 0x09;
  r.colour_help_frame = 0x0D;
  r.colour_help_text = 0x03;
  r.colour_help_bar = 0x50;
  std::strcpy(r.default_def_name, "NONE");
  std::strcpy(r.default_map_name, "NONE");
  std::strcpy(r.build_make, "Y");
  std::strcpy(r.spare_567, "Y");
  std::strcpy(r.build_response, "Y");
  std::strcpy(r.build_lib_response, "Y");
  std::strcpy(r.build_map, "Y");
  std::strcpy(r.build_lint, "Y");
  std::strcpy(r.build_clear, "Y");
  std::strcpy(r.response_prefix, "@");
  std::strcpy(r.def_ext, "VF");
  std::strcpy(r.use_def_files, "Y");
  std::strcpy(r.model_libs[0][0], "SMALL");
  std::strcpy(r.model_libs[1][0], "MEDIUM");
  std::strcpy(r.model_libs[2][0], "LARGE");
  r.multi_deps = 1;
  r.name_from_code = 1;
  r.target_kind = 1;
  r.asm_semicolon = 1;
  r.all_dirs = 1;
  r.lib_deps_obj = 1;
  r.backups = 1;
  r.model_letters = 1;
  r.sound = 1;
  r.max_include_lines = 150;
  r.background_char = 0xFFB0;
  return r;
}

inline std::string RecordBytes(const SetupRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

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
    std::string error;
    ASSERT_TRUE(dos::InitDrivesFrom("C:=" + root_, root_ + "/PROJ", &error)) << error;
    ResetState();
    App().veldo_dir = "C:\\SHARED";
    screen_ = &win::StartHeadlessScreen(25, 80);
    win::ClearHotKeys();
    win::ClearKeyQueue();
  }
  void TearDown() override {
    win::SetIdleHook({});
    win::EndScreen();
    ResetState();
    if (chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_cwd_;
    std::error_code ec;
    std::filesystem::permissions(root_ + "/SHARED", std::filesystem::perms::owner_all, ec);
    std::filesystem::permissions(root_ + "/SHARED/veldo.ini", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  static void ResetState() {
    veldo::Setup() = SetupState{};
    App() = AppState{};
    ClearPickedFiles(PickedFiles());
    PickedFiles().on_count_changed = nullptr;
    Template() = TemplateState{};
    win::ResetScreenSaved();
  }

  // The program's screen is up and the setup record holds `r`.
  void ScreenUp(const SetupRecord& r) {
    veldo::Setup().record = r;
    App().screen_up = true;
    App().beep_allowed = true;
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
  void PutGlobal(const SetupRecord& r) const { Put("SHARED/veldo.ini", RecordBytes(r)); }

  // What the screen buffer holds now.
  static std::string Row(int row) { return win::ScreenCells().RowText(row); }
  static std::string Text(int row, int col, int len) {
    return win::ScreenCells().RowText(row, col, col + len - 1);
  }
  static uint8_t Attr(int row, int col) { return win::CellAt(row, col).attr; }
  static std::string ScreenText() {
    std::string all;
    for (int r = 0; r < win::ScreenRows(); ++r) all += Row(r) + "\n";
    return all;
  }

  win::HeadlessBackend* screen_ = nullptr;
  std::string root_;

 private:
  std::string saved_cwd_;
};

}  // namespace veldo::testing
