/*
 * Runs the AUTOEXEC.BAT edit on a test drive and compares the files left behind with the expected
 * bytes. RunEdit chains the steps in the order they depend on: the backup turns AUTOEXEC.BAT into
 * AUTOEXEC.OLD, then the previous text is read, rewritten in memory and written as the new
 * AUTOEXEC.BAT. Other cases make the backup or the write fail and check which file still holds the
 * old text.
 */
#include "install/autoexec_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/dos/file.h"
#include "install/autoexec_rewrite.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace installer {
namespace {

const char kPrevious[] = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;\r\n";

// The whole file-level run: back up, read, rewrite, write.
veldo::Outcome RunEdit(const AutoexecFiles& files) {
  // Without a finished backup the run must stop here, or the write below could replace the user's
  // only copy.
  if (veldo::Outcome backed_up = BackUpAutoexec(files); !backed_up) return backed_up;
  veldo::Result<std::string> text = ReadPreviousAutoexec(files);
  if (!text) return text.outcome();
  return WriteNewAutoexec(files, RewriteAutoexec(*text, "C:", "C:\\VELDO", {true, true}));
}

TEST(AutoexecFiles, KeepsThePreviousFileAsOldAndWritesTheNewOneWithCrLf) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  drive.Put("AUTOEXEC.OLD", "an older backup\r\n");
  ASSERT_TRUE(Succeeded(RunEdit(AutoexecFilesIn("C:"))));
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), kPrevious);
  // The old PATH already ends in a semicolon, so C:\VELDO follows it directly; the SET line goes
  // at the end.
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"),
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;C:\\VELDO\r\nSET VELDOFILES=C:\\VELDO\r\n");
}

TEST(AutoexecFiles, RejectingPutsThePreviousFileBackAndKeepsTheCopy) {
  veldo::testing::TestDrive drive;
  drive.Put("BOOT/autoexec.bat", kPrevious);
  AutoexecFiles files = AutoexecFilesIn("C:\\BOOT");
  ASSERT_TRUE(Succeeded(RunEdit(files)));
  ASSERT_TRUE(Succeeded(RestorePreviousAutoexec(files)));
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.BAT"), kPrevious);
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.OLD"), kPrevious);
  // And again from the start: the copy beside it is replaced by the same file.
  ASSERT_TRUE(Succeeded(RunEdit(files)));
  EXPECT_EQ(drive.Get("BOOT/AUTOEXEC.OLD"), kPrevious);
}

TEST(AutoexecFiles, AMissingFileLeavesAnOlderBackupAlone) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.OLD", "an older backup\r\n");
  // The message belongs to the backup step, so a missing source must be noticed before
  // AUTOEXEC.OLD is given up.
  EXPECT_EQ(RunEdit(AutoexecFilesIn("C:\\")).message(), "Couldn't Rename Autoexec");
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), "an older backup\r\n");
  EXPECT_FALSE(drive.Has("AUTOEXEC.BAT"));
}

TEST(AutoexecFiles, ARenameThatFailsLeavesTheFileInPlace) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  drive.MakeDir("AUTOEXEC.OLD");  // a directory in the way cannot be deleted or replaced
  EXPECT_EQ(RunEdit(AutoexecFilesIn("C:\\")).message(), "Couldn't Rename Autoexec");
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"), kPrevious);
}

TEST(AutoexecFiles, AFailedWritePutsThePreviousFileBack) {
  veldo::testing::TestDrive drive;
  drive.Put("AUTOEXEC.BAT", kPrevious);
  AutoexecFiles files = AutoexecFilesIn("C:");
  ASSERT_TRUE(Succeeded(BackUpAutoexec(files)));
  // Armed after the backup so that only the new file's write fails, and cleared before the checks
  // so that later tests can write again.
  dos::testing::FailWritesAfter(0);
  veldo::Outcome written = WriteNewAutoexec(files, "SET VELDOFILES=C:\\VELDO\n");
  dos::testing::ClearWriteFailure();
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(written.message(), "Couldn't Write New Autoexec File");
  EXPECT_EQ(drive.Get("AUTOEXEC.BAT"), kPrevious);
}

TEST(AutoexecFiles, ABinaryFileIsKeptWholeInTheBackup) {
  veldo::testing::TestDrive drive;
  std::string binary;
  // 37 is odd, so the 512 steps pass through each byte value twice (0, 37, 74 ... 222, 3),
  // including NUL, CR and LF.
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  drive.Put("AUTOEXEC.BAT", binary);
  ASSERT_TRUE(Succeeded(RunEdit(AutoexecFilesIn("C:"))));
  EXPECT_EQ(drive.Get("AUTOEXEC.OLD"), binary);
  EXPECT_TRUE(drive.Has("AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace installer
