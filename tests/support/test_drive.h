// A private drive C: in a fresh temporary directory for each test, so that files are
// read and written through the DOS layer as the programs do, and helpers to put and
// read raw host files beside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"

namespace veldo::testing {

// Raw bytes on the host side (no CR LF translation); the directories are made.
inline void PutHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string HostFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Joins lines with CR LF after each, as text files lie on disk.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

class TestDrive {
 public:
  explicit TestDrive(std::string_view prefix = "veldo-test") {
    std::error_code cwd_error;
    saved_cwd_ = std::filesystem::current_path(cwd_error);
    std::string templ =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    EXPECT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    EXPECT_TRUE(Succeeded(dos::InitDrivesFrom("C:=" + root_, root_)));
  }
  // The drive's set-up made its root the working directory; the next test must not
  // start inside a directory that is gone.
  ~TestDrive() {
    std::error_code ec;
    std::filesystem::current_path(saved_cwd_.empty() ? std::filesystem::temp_directory_path() : saved_cwd_, ec);
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TestDrive(const TestDrive&) = delete;
  TestDrive& operator=(const TestDrive&) = delete;

  const std::string& root() const { return root_; }
  std::string Host(std::string_view relative) const { return root_ + "/" + std::string(relative); }
  void Put(std::string_view relative, std::string_view bytes) const { PutHostFile(Host(relative), bytes); }
  std::string Get(std::string_view relative) const { return HostFileBytes(Host(relative)); }
  bool Has(std::string_view relative) const { return std::filesystem::exists(Host(relative)); }
  void MakeDir(std::string_view relative) const { std::filesystem::create_directories(Host(relative)); }

 private:
  std::string root_;
  std::filesystem::path saved_cwd_;
};

}  // namespace veldo::testing
