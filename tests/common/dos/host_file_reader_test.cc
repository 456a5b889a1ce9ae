#include "common/dos/host_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "temp_drive.h"

namespace dos {
namespace {

using HostReader = test::TempDrive;

TEST_F(HostReader, ReadsTheNamedFileNotAMissingOneAndADirectoryFailsItsRead) {
  // Two names that differ only in case: the host path names exactly one of them.
  MakeHostFile("Mixed.h", "upper");
  MakeHostFile("mixed.h", "lower");
  HostFileReader f = HostFileReader::Open(Host("Mixed.h"));
  ASSERT_TRUE(f);
  char buf[16];
  EXPECT_EQ(std::string(buf, f.Read(buf, sizeof buf)), "upper");
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  EXPECT_FALSE(f.Failed());
  HostFileReader moved = std::move(f);
  EXPECT_FALSE(f);
  EXPECT_TRUE(moved);

  EXPECT_FALSE(HostFileReader::Open(Host("none.h")));
  EXPECT_FALSE(HostFileReader::Open(Host("none/x.h")));
  MakeHostDir("INC");
  HostFileReader dir = HostFileReader::Open(Host("INC"));
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir.Read(buf, sizeof buf), 0u);
  EXPECT_TRUE(dir.Failed());
}

}  // namespace
}  // namespace dos
