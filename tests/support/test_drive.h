// Temporary host trees and drive maps for tests: a fresh directory removed with all
// below it at the end, and DOS drives mapped onto one with the working directory set,
// the previous drive table and working directory put back at the end (also when the
// test failed), so that files are read and written through the DOS layer as the
// programs do. Helpers put and read raw host files beside them.
//
// Free of the test framework, so that the fuzz targets use it too: a tree or map that
// cannot be made throws, which fails the test (or ends a fuzz run) before it touches
// any other directory.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/drives.h"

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

// A fresh directory in `base` (the system's temporary directory when empty), held in
// its canonical form. At the end every directory below it gets its owner's rights
// back (a test may have taken them away; links are not followed) and all is removed.
class TempTree {
 public:
  explicit TempTree(const std::string& base = "") {
    std::string templ =
        ((base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base)) / "veldo-test-XXXXXX")
            .string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory in " + templ);
    root_ = std::filesystem::canonical(templ).string();
  }
  ~TempTree() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_symlink(ec) && it->is_directory(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      ec.clear();
    }
    fs::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  // Host paths relative to the tree ("PROJ/MAIN.C").
  std::string Host(std::string_view relative) const { return root_ + "/" + std::string(relative); }
  void Put(std::string_view relative, std::string_view bytes = "") const { PutHostFile(Host(relative), bytes); }
  std::string Get(std::string_view relative) const { return HostFileBytes(Host(relative)); }
  bool Has(std::string_view relative) const { return std::filesystem::exists(Host(relative)); }
  void MakeDir(std::string_view relative) const { std::filesystem::create_directories(Host(relative)); }
  // The names in a directory of the tree (its root when empty), sorted.
  std::vector<std::string> Names(std::string_view relative = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(relative.empty() ? root_ : Host(relative)))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string root_;
};

// How a TestDrive maps its tree. `drives` is a drive map whose host directories are
// relative to the tree ("C:=" maps the tree itself, "C:=c;D:=d" two directories in it;
// each is made) or absolute ("D:=/dev", kept as written). `cwd`, relative to the tree
// and then made, or absolute, becomes the host working directory, and with it the
// current drive and directory. `base` is where the tree is made (see TempTree).
struct DriveLayout {
  std::string drives = "C:=";
  std::string cwd = "";
  std::string base = "";
};

class TestDrive : public TempTree {
 public:
  TestDrive() : TestDrive(DriveLayout{}) {}
  explicit TestDrive(const DriveLayout& layout) : TempTree(layout.base), saved_table_(dos::DriveState()) {
    std::error_code ec;
    saved_cwd_ = std::filesystem::current_path(ec);
    // An earlier test may have left the process in a directory that is gone.
    if (ec) saved_cwd_ = std::filesystem::temp_directory_path();
    Map(layout.drives, layout.cwd);
  }
  ~TestDrive() {
    std::error_code ec;
    std::filesystem::current_path(saved_cwd_, ec);
    dos::DriveState() = saved_table_;
  }

  // Maps the drives again, in the same form as DriveLayout; throws when the drive
  // layer refuses the map.
  void Map(std::string_view drives, std::string_view cwd = "") {
    std::string host_map;
    for (size_t pos = 0; pos <= drives.size();) {
      size_t end = drives.find(';', pos);
      if (end == std::string_view::npos) end = drives.size();
      const std::string entry(drives.substr(pos, end - pos));
      pos = end + 1;
      if (entry.empty()) continue;
      const size_t eq = entry.find('=');
      std::string dir = eq == std::string::npos ? "" : entry.substr(eq + 1);
      if (eq != std::string::npos && (dir.empty() || dir[0] != '/')) {
        dir = dir.empty() ? root() : Host(dir);
        std::filesystem::create_directories(dir);
      }
      host_map += (host_map.empty() ? "" : ";") + entry.substr(0, eq == std::string::npos ? eq : eq + 1) + dir;
    }
    const std::string host_cwd = cwd.empty() ? root() : cwd[0] == '/' ? std::string(cwd) : Host(cwd);
    std::filesystem::create_directories(host_cwd);
    const Outcome mapped = dos::InitDrivesFrom(host_map, host_cwd);
    if (!mapped.ok()) throw std::runtime_error("cannot map the drives " + host_map + ": " + mapped.message());
    drive_map_ = host_map;
  }
  // The map in force with host paths, as VELDO_DRIVES takes it (for a child program).
  const std::string& DriveMap() const { return drive_map_; }

 private:
  dos::DriveTable saved_table_;
  std::filesystem::path saved_cwd_;
  std::string drive_map_;
};

}  // namespace veldo::testing
