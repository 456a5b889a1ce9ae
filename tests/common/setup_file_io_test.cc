#include "common/setup_file_io.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;

// The record as bytes 0, 1, 2, ... (mod 251), so that every byte shows where it went.
std::string CountingBytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// A read takes the file's first 1810 bytes over the record: a short file only the
// bytes it has, a long one no more than a record; a missing file changes nothing.
TEST(SetupFileIoTest, ReadOverwritesOnlyTheBytesTheFileHas) {
  TestDrive drive;
  const SetupRecord before = InstalledSetupRecord(true);
  const std::string whole = CountingBytes(kSetupRecordSize);
  struct Case {
    size_t size;
    std::string want;
  };
  const Case cases[] = {
      {0, SetupToBytes(before)},
      {100, whole.substr(0, 100) + SetupToBytes(before).substr(100)},
      {kSetupRecordSize, whole},
      {kSetupRecordSize + 500, whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    drive.Put("VELDO.INI", CountingBytes(c.size));
    SetupRecord record = before;
    ASSERT_TRUE(ReadSetupFile("C:\\veldo.ini", &record));
    EXPECT_EQ(SetupToBytes(record), c.want);
  }
  SetupRecord record = before;
  EXPECT_FALSE(ReadSetupFile("C:\\NONE.INI", &record));
  EXPECT_EQ(SetupToBytes(record), SetupToBytes(before));
}

TEST(SetupFileIoTest, WriteGivesTheRecordsBytesAndTheScopeWordChangesOnlyItself) {
  TestDrive drive;
  SetupRecord record = InstalledSetupRecord(false);
  SetSlot(record.text_editor, "EDIT");
  ASSERT_TRUE(WriteSetupFile("C:\\VELDO.INI", record));
  EXPECT_EQ(drive.Get("VELDO.INI"), SetupToBytes(record));

  ASSERT_EQ(WriteScopeWord("C:\\VELDO.INI", 1), ScopeWordResult::kWritten);
  record.use_local_setup = 1;
  EXPECT_EQ(drive.Get("VELDO.INI"), SetupToBytes(record));
  EXPECT_EQ(WriteScopeWord("C:\\NONE.INI", 1), ScopeWordResult::kCannotRead);
  EXPECT_FALSE(drive.Has("NONE.INI"));
}

}  // namespace
}  // namespace veldo
