/*
 * Reads host files by their exact names, either by full path or by a plain name inside a directory
 * held open. Readers and directories test true while they hold something, and a move passes that
 * on and leaves the source false.
 */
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
  // Zero is returned both at the end of the file and on an error; only Failed tells them apart.
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  EXPECT_FALSE(f.Failed());
  HostFileReader moved = std::move(f);
  EXPECT_FALSE(f);
  EXPECT_TRUE(moved);

  EXPECT_FALSE(HostFileReader::Open(Host("none.h")));
  EXPECT_FALSE(HostFileReader::Open(Host("none/x.h")));
  MakeHostDir("INC");
  HostFileReader dir = HostFileReader::Open(Host("INC"));
  // Opening a directory succeeds, so the error shows up at the first read and not here.
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir.Read(buf, sizeof buf), 0u);
  EXPECT_TRUE(dir.Failed());
}

TEST_F(HostReader, OpensByNameWithinAHeldDirectory) {
  MakeHostDir("INC/Sub");
  MakeHostFile("INC/Deep.h", "deep");
  MakeHostFile("INC/Sub/x.h", "x");
  HostDirectory dir = HostDirectory::Open(Host("INC"));
  ASSERT_TRUE(dir);
  HostFileReader f = HostFileReader::OpenIn(dir, "Deep.h");
  ASSERT_TRUE(f);
  char buf[16];
  EXPECT_EQ(std::string(buf, f.Read(buf, sizeof buf)), "deep");
  // A plain name only; no file of another spelling; nothing in a directory not held.
  EXPECT_FALSE(HostFileReader::OpenIn(dir, "Sub/x.h"));
  EXPECT_FALSE(HostFileReader::OpenIn(dir, "deep.h"));
  EXPECT_FALSE(HostDirectory::Open(Host("none")));
  EXPECT_FALSE(HostDirectory::Open(Host("INC/Deep.h")));
  // A default-constructed directory holds nothing, so opening in it must fail and not fall back to
  // the working directory.
  EXPECT_FALSE(HostFileReader::OpenIn(HostDirectory(), "Deep.h"));
  HostDirectory moved = std::move(dir);
  EXPECT_FALSE(dir);
  EXPECT_TRUE(HostFileReader::OpenIn(moved, "Deep.h"));
}

}  // namespace
}  // namespace dos
