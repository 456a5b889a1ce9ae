// A fresh host directory mapped as drive C: for one test, removed afterwards, with the
// DOS layer tests' names for its host-file helpers.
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
#include "support/test_drive.h"

namespace dos::test {

// Whether an executable of that name is on PATH (tests that need zip or unzip skip
// without them).
inline bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t pos = 0;
  // The search must also reach the last entry, which has no colon after it. For "/bin:/usr", end
  // is 4, then 9, and pos becomes 10, past the size of 9, which ends the loop.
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
  std::string Host(const std::string& rel) const { return drive_.Host(rel); }
  void MakeHostFile(const std::string& rel, const std::string& bytes = "") const { drive_.Put(rel, bytes); }
  void MakeHostDir(const std::string& rel) const { drive_.MakeDir(rel); }
  std::string HostBytes(const std::string& rel) const { return drive_.Get(rel); }
  bool HostExists(const std::string& rel) const { return drive_.Has(rel); }
  // Names in a directory on the host (the root when empty), sorted.
  std::vector<std::string> HostNames(const std::string& rel = "") const { return drive_.Names(rel); }

  veldo::testing::TestDrive drive_;
  const std::string& root_ = drive_.root();
};

}  // namespace dos::test
