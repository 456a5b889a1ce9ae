#include "fuzz_support.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/dos/drives.h"
#include "common/dos/file.h"

namespace fuzz {

namespace {

// The drive's directory, removed when the run ends normally (a plain array, so that it
// outlives every destructor that runs at exit).
char drive_dir[PATH_MAX];

void RemoveDrive() {
  std::error_code ec;
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(drive_dir, ec);
}

}  // namespace

const std::string& Drive() {
  static const std::string root = [] {
    // A memory file system where there is one: a rename on a busy disk can stall for
    // longer than the one-second hang limit, which would be reported as a hang.
    const char* base = std::getenv("VELDO_FUZZ_TMP");
    if (base == nullptr) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/veldo-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl.data());
    if (!dir || std::strlen(dir) >= sizeof drive_dir) std::abort();
    std::strcpy(drive_dir, dir);
    std::atexit(RemoveDrive);
    if (!dos::InitDrivesFrom(std::string("C:=") + dir, dir)) std::abort();
    return std::string(dir);
  }();
  return root;
}

std::string PutFile(std::string_view name, std::string_view data) {
  Drive();
  std::string path = "C:\\" + std::string(name);
  dos::WriteWholeFile(path, dos::FileKind::Binary, data);
  return path;
}

std::string PutFile(std::string_view name, const uint8_t* data, size_t size) {
  return PutFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < size; ++i) {
    if (out.size() < parts && i + 1 < size && data[i] == 0xFF && data[i + 1] == 0x00) {
      out.emplace_back();
      ++i;
      continue;
    }
    out.back().push_back(static_cast<char>(data[i]));
  }
  return out;
}

}  // namespace fuzz
