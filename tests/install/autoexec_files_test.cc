#include "install/autoexec_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/dos/file.h"
#include "install/autoexec_rewrite.h"
#include "support/test_drive.h"

namespace installer {
namespace {

const char kPrevious[] = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;\r\n";

// The whole file-level run: back up, read, rewrite, write.
AutoexecFailure RunEdit(const AutoexecFiles& files) {
  if (AutoexecFailure f = BackUpAutoexec(files); f != AutoexecFailure::kNone) return f;
  auto text = ReadPreviousAutoexec(files);
  if (!text) return AutoexecFailure::kOpenOld;
  return WriteNewAutoexec(files, RewriteAutoexec(*text, "C:", "C:\\VELDO", {true, true}));
}

TEST(AutoexecFiles, KeepsThePreviousFileAsOldAndWritesTheNewOneWithCrLf) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  drive.Put("AUTOEXEC.OLD", "an older backup\r\n");
  ASSERT_EQ(RunEdit(AutoexecFilesIn("C:")), AutoexecFailure::kNone);
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), kPrevious);
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"),
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;C:\\VELDO\r\nSET VELDOFILES=C:\\VELDO\r\n");
}

TEST(AutoexecFiles, RejectingPutsThePreviousFileBackAndKeepsTheCopy) {
  veldo::testing::TestDrive drive;
  drive.Put("BOOT/autoexec.bat", kPrevious);
  AutoexecFiles files = AutoexecFilesIn("C:\\BOOT");
  ASSERT_EQ(RunEdit(files), AutoexecFailure::kNone);
  ASSERT_EQ(RestorePreviousAutoexec(files), AutoexecFailure::kNone);
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.BAT"), kPrevious);
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.OLD"), kPrevious);
  // And again from the start: the copy beside it is replaced by the same file.
  ASSERT_EQ(RunEdit(files), AutoexecFailure::kNone);
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.OLD"), kPrevious);
}

TEST(AutoexecFiles, AMissingFileLeavesAnOlderBackupAlone) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.OLD", "an older backup\r\n");
  EXPECT_EQ(RunEdit(AutoexecFilesIn("C:\\")), AutoexecFailure::kRename);
  EXPECT_STREQ(AutoexecFailureMessage(AutoexecFailure::kRename), "Couldn't Rename Autoexec");
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), "an older backup\r\n");
  EXPECT_FALSE(drive.Has("AUTOEXEC.BAT"));
}

TEST(AutoexecFiles, ARenameThatFailsLeavesTheFileInPlace) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  drive.MakeDir("AUTOEXEC.OLD");  // a directory in the way cannot be deleted or replaced
  EXPECT_EQ(RunEdit(AutoexecFilesIn("C:\\")), AutoexecFailure::kRename);
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"), kPrevious);
}

TEST(AutoexecFiles, AFailedWritePutsThePreviousFileBack) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  AutoexecFiles files = AutoexecFilesIn("C:");
  ASSERT_EQ(BackUpAutoexec(files), AutoexecFailure::kNone);
  dos::testing::FailWritesAfter(0);
  AutoexecFailure f = WriteNewAutoexec(files, "SET VELDOFILES=C:\\VELDO\n");
  dos::testing::ClearWriteFailure();
  EXPECT_EQ(f, AutoexecFailure::kWriteNew);
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"), kPrevious);
}

TEST(AutoexecFiles, ABinaryFileIsKeptWholeInTheBackup) {
  veldo::testing::TestDrive drive;
  std::string binary;
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  drive.Put("AUTOEXEC.BAT", binary);
  ASSERT_EQ(RunEdit(AutoexecFilesIn("C:")), AutoexecFailure::kNone);
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), binary);
  EXPECT_TRUE(drive.Has("AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace installer
