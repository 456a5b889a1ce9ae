// A temporary drive C: with the project directory C:\PROJ current and an include
// directory C:\INC, for the make file writer and header scanner tests.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "support/outcome_assert.h"

namespace veldo::test {

class ProjectDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    // An earlier test may have removed the directory it left current.
    char here[PATH_MAX];
    saved_cwd_ = getcwd(here, sizeof here) != nullptr ? here : "/";
    saved_table_ = dos::DriveState();
    char tmpl[] = "/tmp/veldo_make_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = std::filesystem::canonical(tmpl).string();
    std::filesystem::create_directories(root_ + "/PROJ");
    std::filesystem::create_directories(root_ + "/INC");
    ASSERT_TRUE(Succeeded(dos::InitDrivesFrom("C:=" + root_, root_ + "/PROJ")));
  }
  void TearDown() override {
    dos::testing::ClearWriteFailure();
    if (chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_cwd_;
    dos::DriveState() = saved_table_;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Host files by path relative to the drive root ("PROJ/MAIN.C").
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  void Put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Host(rel)).parent_path());
    std::ofstream(Host(rel), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HostExists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }

  // Lines joined with CR LF, each ended by one.
  static std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }

  std::string root_;

 private:
  std::string saved_cwd_;
  dos::DriveTable saved_table_;
};

}  // namespace veldo::test
