/*
 * Runs the loading of the setup record with a shared directory C:\SHARED and a current directory
 * C:\PROJ, then the directory lookups and the file copy that go with it. A scripted object stands
 * in for the user, so a test fixes the replies, loads, and checks the end code, the record, the
 * local flag and the list of questions put. The code_dir slot, set to GLOBAL or LOCAL, tells which
 * file the record came from.
 */
#include "generator/project/setup_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/setup_file_io.h"
#include "support/installer_defaults.h"
#include "support/test_drive.h"

namespace veldo::testing {
namespace {

// Answers from a script and records each question.
class Answers : public SetupQuestions {
 public:
  // One flag answers each CopyDefinition call alike, so a script cannot take one definition file
  // and decline another.
  Answers(bool copy, bool use_global, bool definitions)
      : copy_(copy), use_global_(use_global), definitions_(definitions) {}
  bool CopyFromGlobal() override {
    asked.push_back("copy");
    return copy_;
  }
  bool UseGlobal() override {
    asked.push_back("global");
    return use_global_;
  }
  bool CopyDefinition(std::string_view name) override {
    asked.push_back(std::string(name));
    return definitions_;
  }
  // Holds the questions in the order they were put. Tests compare the whole list, so an extra,
  // missing or reordered question fails them.
  std::vector<std::string> asked;

 private:
  bool copy_, use_global_, definitions_;
};

class SetupLoadTest : public ::testing::Test {
 protected:
  // The limit is set through a free function and not held in the fixture, so it is put back here
  // or it would carry over into the next test.
  void TearDown() override { LimitCopyBuffer(0); }
  // With `use_local` at 1 the global record asks for a local setup, which is what leads to the
  // questions when C:\PROJ has none.
  void PutGlobal(uint16_t use_local) {
    SetupRecord r = InstallerDefaults();
    r.use_local_setup = use_local;
    SetSlot(r.code_dir, "GLOBAL");
    drive_.Put("SHARED/veldo.ini", SetupToBytes(r));
  }
  SetupLoad Load(SetupQuestions& q) {
    return LoadSetupRecord(SetupDirectory{"C:\\SHARED"}, std::nullopt, q, &record_, &local_);
  }

  TestDrive drive_{{.cwd = "PROJ"}};
  SetupRecord record_ = EmptySetupRecord();
  bool local_ = false;
};

TEST_F(SetupLoadTest, NoGlobalSetupNamesItsPath) {
  Answers q(true, true, true);
  const SetupLoad load = Load(q);
  EXPECT_EQ(load.end, SetupLoadEnd::kNoGlobalSetup);
  EXPECT_EQ(load.global_path, "C:\\SHARED\\veldo.ini");
  EXPECT_TRUE(q.asked.empty());
}

TEST_F(SetupLoadTest, LocalSetupInForceIsRead) {
  PutGlobal(1);
  SetupRecord local = InstallerDefaults();
  SetSlot(local.code_dir, "LOCAL");
  drive_.Put("PROJ/veldo.ini", SetupToBytes(local));
  Answers q(true, true, true);
  EXPECT_EQ(Load(q).end, SetupLoadEnd::kLoaded);
  EXPECT_TRUE(local_);
  EXPECT_EQ(SlotText(record_.code_dir), "LOCAL");
  EXPECT_TRUE(q.asked.empty());
}

// Declining the copy leads to the second question, and declining that as well ends the load with
// kDeclined. The second load can start from the same drive because the first wrote nothing.
TEST_F(SetupLoadTest, DecliningTheCopyUsesTheGlobalSetupAndWritesNothing) {
  PutGlobal(1);
  Answers q(false, true, true);
  EXPECT_EQ(Load(q).end, SetupLoadEnd::kLoaded);
  EXPECT_FALSE(local_);
  EXPECT_EQ(SlotText(record_.code_dir), "GLOBAL");
  EXPECT_EQ(q.asked, (std::vector<std::string>{"copy", "global"}));
  EXPECT_FALSE(drive_.Has("PROJ/veldo.ini"));

  Answers neither(false, false, true);
  EXPECT_EQ(Load(neither).end, SetupLoadEnd::kDeclined);
}

// LANG2.VF is not offered because the project already has one. LANG3.VF and those after it are
// offered although the shared directory lacks them, and agreeing to copy them still ends in
// kLoaded.
TEST_F(SetupLoadTest, TheCopyOffersEachMissingDefinitionFileThenLoadsTheLocalCopy) {
  PutGlobal(1);
  drive_.Put("SHARED/LANG1.VF", "one\r\n");
  drive_.Put("PROJ/LANG2.VF", "here already\r\n");
  Answers q(true, true, true);
  EXPECT_EQ(Load(q).end, SetupLoadEnd::kLoaded);
  EXPECT_TRUE(local_);
  EXPECT_EQ(q.asked, (std::vector<std::string>{"copy", "LANG1.VF", "LANG3.VF", "LINKER.VF", "LIB.VF",
                                               "LASTMACS.VF", "TEMPLATE.VF"}));
  EXPECT_EQ(drive_.Get("PROJ/LANG1.VF"), "one\r\n");
  EXPECT_EQ(drive_.Get("PROJ/veldo.ini"), drive_.Get("SHARED/veldo.ini"));
}

// A given directory comes back as typed, trailing backslash included. One taken from the program's
// path loses it, so a program in the root gives "C:", while the current directory at the root
// stays "C:\".
TEST_F(SetupLoadTest, FindVeldoDirAndStartDirectory) {
  EXPECT_EQ(FindVeldoDir(std::string("C:\\VELDO\\"), "C:\\BIN\\VFE.EXE", 3), "C:\\VELDO\\");
  EXPECT_EQ(FindVeldoDir(std::nullopt, "C:\\TOOLS\\VFGEN.EXE", 6), "C:\\TOOLS");
  EXPECT_EQ(FindVeldoDir(std::nullopt, "C:\\VFGEN.EXE", 6), "C:");
  EXPECT_EQ(FindVeldoDir(std::nullopt, "C:\\VFGEN.EXE", 2), std::nullopt);
  EXPECT_EQ(CurrentStartDirectory(), "C:\\PROJ");
  ASSERT_TRUE(dos::ChangeDirectory("C:\\"));
  EXPECT_EQ(CurrentStartDirectory(), "C:\\");
}

TEST_F(SetupLoadTest, CopyKeepsBytesAndTimeAndReportsFailure) {
  std::string big(150000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  drive_.Put("PROJ/BIG.BIN", big);
  drive_.MakeDir("SHARED");
  // A DOS time stores seconds halved, so the 8 stands for 16 seconds. A stamp built from the
  // packed fields loses nothing to rounding and can be compared exactly.
  dos::FileTime stamp{static_cast<uint16_t>((10 << 9) | (5 << 5) | 17),
                      static_cast<uint16_t>((13 << 11) | (14 << 5) | 8)};
  ASSERT_TRUE(dos::SetFileTime("BIG.BIN", stamp));
  EXPECT_EQ(CopyFileKeepingTime("BIG.BIN", "C:\\SHARED\\COPY.BIN"), FileCopy::kCopied);
  EXPECT_EQ(drive_.Get("SHARED/COPY.BIN"), big);
  dos::FileTime copied;
  ASSERT_TRUE(dos::GetFileTime("C:\\SHARED\\COPY.BIN", &copied));
  EXPECT_EQ(copied.date, stamp.date);
  EXPECT_EQ(copied.time, stamp.time);

  EXPECT_EQ(CopyFileKeepingTime("NONE.BIN", "OUT.BIN"), FileCopy::kFailed);
  EXPECT_FALSE(drive_.Has("PROJ/OUT.BIN"));
  EXPECT_EQ(CopyFileKeepingTime("BIG.BIN", "C:\\NODIR\\OUT.BIN"), FileCopy::kFailed);
}

// With memory for a small buffer only, the copy goes through it in many rounds; with
// not even 4 KiB to be had nothing is written and the caller is told so.
TEST_F(SetupLoadTest, CopyMakesDoWithTheBufferMemoryAllows) {
  std::string big(150000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13 + 1);
  drive_.Put("PROJ/BIG.BIN", big);
  drive_.Put("PROJ/OLD.BIN", "old bytes");
  // At 8192 bytes a round, 150000 bytes take 18 full rounds and a last one of 2544, so the short
  // final read is covered too.
  LimitCopyBuffer(8192);
  EXPECT_EQ(CopyFileKeepingTime("BIG.BIN", "SMALL.BIN"), FileCopy::kCopied);
  EXPECT_EQ(drive_.Get("PROJ/SMALL.BIN"), big);
  // One byte under 4 KiB. The target already exists here, which shows that the buffer is settled
  // before the target is truncated.
  LimitCopyBuffer(4095);
  EXPECT_EQ(CopyFileKeepingTime("BIG.BIN", "OLD.BIN"), FileCopy::kNoBuffer);
  EXPECT_EQ(drive_.Get("PROJ/OLD.BIN"), "old bytes");
}

}  // namespace
}  // namespace veldo::testing
