// Drives in fresh temporary directories for each test: C: always, more on request, so
// that the selection code reads real trees and cache files through the DOS layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo::testing {

class SelectionDrives {
 public:
  // `extra` lists more drives as "D:=d;E:=e" with host names relative to the temporary
  // directory.
  explicit SelectionDrives(std::string_view extra = "") {
    std::string templ = (std::filesystem::temp_directory_path() / "veldo-sel-XXXXXX").string();
    char* made = mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    base_ = templ;
    std::filesystem::create_directories(base_ + "/c");
    std::string spec = "C:=" + base_ + "/c";
    std::string rest(extra);
    while (!rest.empty()) {
      size_t semi = rest.find(';');
      std::string item = rest.substr(0, semi);
      rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
      std::string host = base_ + "/" + item.substr(3);
      std::filesystem::create_directories(host);
      spec += ";" + item.substr(0, 3) + host;
    }
    EXPECT_TRUE(Succeeded(dos::InitDrivesFrom(spec, base_ + "/c")));
  }
  ~SelectionDrives() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::permissions(base_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(base_, ec);
  }
  SelectionDrives(const SelectionDrives&) = delete;
  SelectionDrives& operator=(const SelectionDrives&) = delete;

  const std::string& base() const { return base_; }
  // Host path below drive C:'s root.
  std::string Host(std::string_view relative) const { return base_ + "/c/" + std::string(relative); }

  void Dir(std::string_view relative) const { std::filesystem::create_directories(Host(relative)); }
  // Raw bytes (no CR LF translation).
  void Put(std::string_view relative, std::string_view bytes) const { PutHostFile(Host(relative), bytes); }
  std::string Get(std::string_view relative) const { return HostFileBytes(Host(relative)); }

 private:
  std::string base_;
};

// Lines joined with CR LF after each, as text files lie on disk.
inline std::string CrLf(std::initializer_list<std::string_view> lines) { return CrLfLines(lines); }

}  // namespace veldo::testing
