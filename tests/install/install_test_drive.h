// A private drive C: in a fresh temporary directory for each test, so the installer's
// files are read and written through the DOS layer as the program does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/dos/drives.h"

namespace veldo::testing {

class InstallDrive {
 public:
  InstallDrive() {
    std::string templ = (std::filesystem::temp_directory_path() / "veldo-install-XXXXXX").string();
    EXPECT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    std::string error;
    EXPECT_TRUE(dos::InitDrivesFrom("C:=" + root_, root_, &error)) << error;
  }
  ~InstallDrive() {
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }
  InstallDrive(const InstallDrive&) = delete;
  InstallDrive& operator=(const InstallDrive&) = delete;

  std::string Host(std::string_view relative) const { return root_ + "/" + std::string(relative); }
  void Put(std::string_view relative, std::string_view bytes) const {
    std::filesystem::path p = Host(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Get(std::string_view relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Has(std::string_view relative) const { return std::filesystem::exists(Host(relative)); }
  void MakeDir(std::string_view relative) const { std::filesystem::create_directories(Host(relative)); }

 private:
  std::string root_;
};

}  // namespace veldo::testing
