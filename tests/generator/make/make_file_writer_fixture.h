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
#include "support/test_drive.h"

namespace veldo::test {

class ProjectDrive : public ::testing::Test {
 protected:
  void SetUp() override { drive_.MakeDir("INC"); }
  void TearDown() override { dos::testing::ClearWriteFailure(); }

  // Host files by path relative to the drive root ("PROJ/MAIN.C").
  std::string Host(const std::string& rel) const { return drive_.Host(rel); }
  void Put(const std::string& rel, const std::string& bytes) const { drive_.Put(rel, bytes); }
  std::string Get(const std::string& rel) const { return drive_.Get(rel); }
  bool HostExists(const std::string& rel) const { return drive_.Has(rel); }

  // Lines joined with CR LF, each ended by one.
  static std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }

  veldo::testing::TestDrive drive_{{.cwd = "PROJ"}};
};

}  // namespace veldo::test
