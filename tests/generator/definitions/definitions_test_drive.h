// A private drive C: in a fresh temporary directory for each test, so files are read
// and written through the DOS layer as the programs do.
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

class TestDrive {
 public:
  TestDrive() {
    std::string templ = (std::filesystem::temp_directory_path() / "veldo-defs-XXXXXX").string();
    char* made = mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    root_ = templ;
    std::string error;
    EXPECT_TRUE(dos::InitDrivesFrom("C:=" + root_, root_, &error)) << error;
  }
  ~TestDrive() {
    std::error_code ec;
    // The drive set-up made the directory current: leave it before it goes, so that
    // the tests after this one have a current directory.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(root_, ec);
  }
  TestDrive(const TestDrive&) = delete;
  TestDrive& operator=(const TestDrive&) = delete;

  const std::string& root() const { return root_; }
  std::string Host(std::string_view relative) const { return root_ + "/" + std::string(relative); }

  // Raw bytes on the host side (no CR LF translation).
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

 private:
  std::string root_;
};

// Joins lines with CR LF after each, as text files lie on disk.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace veldo::testing
