#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/dos/background_close.h"
#include "common/dos/file.h"
#include "support/test_drive.h"

namespace fuzz {

namespace {

// A memory file system where there is one: a rename on a busy disk can stall for
// longer than the one-second hang limit, which would be reported as a hang.
std::string DriveBase() {
  const char* base = std::getenv("VELDO_FUZZ_TMP");
  if (base == nullptr) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return base;
}

}  // namespace

// The drive of the whole run, removed when the run ends normally; one that cannot be
// made ends the run.
const std::string& Drive() {
  // A close on a thread of its own would free the thread's memory after the run that
  // started it: leak detection would count that run as a leak and be turned off.
  static const bool foreground = (dos::testing::CloseInForeground(true), true);
  (void)foreground;
  static const veldo::testing::TestDrive drive({.base = DriveBase()});
  return drive.root();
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
