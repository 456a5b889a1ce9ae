// A fresh host directory mapped as drive C: for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"

namespace dos::test {

// Whether an executable of that name is on PATH (tests that need zip or unzip skip
// without them).
inline bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(pos, end - pos) + "/" + name).c_str(), X_OK) == 0) return true;
    pos = end + 1;
  }
  return false;
}

// The host working directory ("" when it cannot be read).
inline std::string HostCwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "";
}

class TempDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    saved_cwd_ = here;
    saved_table_ = DriveState();
    char tmpl[] = "/tmp/veldo_dos_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = std::filesystem::canonical(tmpl).string();
    ASSERT_TRUE(Succeeded(InitDrivesFrom("C:=" + root_, root_)));
  }
  void TearDown() override {
    if (chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_cwd_;
    DriveState() = saved_table_;
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  void MakeHostFile(const std::string& rel, const std::string& bytes = "") const {
    std::ofstream(Host(rel), std::ios::binary) << bytes;
  }
  void MakeHostDir(const std::string& rel) const { std::filesystem::create_directories(Host(rel)); }
  std::string HostBytes(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HostExists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }
  // Names in the root directory on the host, sorted.
  std::vector<std::string> HostNames(const std::string& rel = "") const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(rel.empty() ? root_ : Host(rel)))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;

 private:
  std::string saved_cwd_;
  DriveTable saved_table_;
};

}  // namespace dos::test
