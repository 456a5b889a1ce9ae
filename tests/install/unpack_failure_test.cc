// What the installer says when an archive did not unpack, and that the plain output
// screen keeps it until a key is pressed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/runner.h"
#include "common/dos/unpack.h"
#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "install/full_installation.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/unpack_message.h"
#include "support/test_drive.h"
#include "tests/install/headless_session.h"

namespace installer {
namespace {

using Lines = std::vector<std::string>;

// Builds the report of an unpack of A:\vfak.zip. `code` is the exit code and `error` an errno
// value, 0 when no system call is to blame. `unpacked` has to be set, since the default report
// further down stands for a command that was no unpack.
dos::CommandReport Report(dos::UnpackFailure failure, int code, int error, bool disk_full,
                          std::string output = "") {
  dos::CommandReport r;
  r.unpacked = true;
  r.archive = "A:\\vfak.zip";
  r.unpack.failure = failure;
  r.unpack.code = code;
  r.unpack.error = error;
  r.unpack.disk_full = disk_full;
  r.unpack.output = std::move(output);
  return r;
}

// The cases fix which fact decides the wording. disk_full comes first, at whatever step it
// happened, and hides the program's output. Otherwise the exit code speaks for a failed program:
// 9, 3, or the bare number when there are no words for it. For staging and moving, errno chooses
// the reason.
TEST(UnpackFailureLines, NameTheArchiveAndTheReason) {
  using F = dos::UnpackFailure;
  struct Case {
    const char* what;
    dos::CommandReport report;
    Lines want;
  };
  // Output kept from the program stands before the VFERR line, trimmed and without blank lines. In
  // the case with code 10, five lines have text; the last four are kept, so "one" is dropped and "
  // four  " loses its blanks.
  const Case cases[] = {
      // The program's question is not shown: it was never waited for.
      {"disk full while unzip wrote",
       Report(F::kProgram, 50, 0, true,
              "/c/VELDO/.unpack.1.x/VFE.EXE:  write error (disk full?).  Continue? (y/n/^C) \n"
              "warning:  /c/VELDO/.unpack.1.x/VFE.EXE is probably truncated\n"),
       {"VFERR: Can't Unpack A:\\vfak.zip: Disk Full."}},
      {"disk full while moving into place", Report(F::kMove, 50, ENOSPC, true),
       {"VFERR: Can't Unpack A:\\vfak.zip: Disk Full."}},
      {"a quota", Report(F::kStaging, 50, EDQUOT, true), {"VFERR: Can't Unpack A:\\vfak.zip: Disk Full."}},
      {"archive missing", Report(F::kProgram, 9, 0, false, "unzip:  cannot find or open A.ZIP\n"),
       {"unzip:  cannot find or open A.ZIP", "VFERR: Can't Unpack A:\\vfak.zip: Archive Not Found."}},
      {"damaged", Report(F::kProgram, 3, 0, false), {"VFERR: Can't Unpack A:\\vfak.zip: Archive Damaged."}},
      {"unknown code: the program's last four lines",
       Report(F::kProgram, 10, 0, false, "one\n\ntwo\nthree\n  four  \nfive\n"),
       {"two", "three", "four", "five", "VFERR: Can't Unpack A:\\vfak.zip: Error 10."}},
      {"directory in the way", Report(F::kMove, 1, EISDIR, false),
       {"VFERR: Can't Unpack A:\\vfak.zip: A Directory Of That Name Is In The Way."}},
      {"file in the way", Report(F::kStaging, 1, ENOTDIR, false),
       {"VFERR: Can't Unpack A:\\vfak.zip: A File Of That Name Is In The Way."}},
      {"no permission", Report(F::kStaging, 1, EACCES, false),
       {"VFERR: Can't Unpack A:\\vfak.zip: Access Denied."}},
      {"read-only disk", Report(F::kStaging, 1, EROFS, false),
       {"VFERR: Can't Unpack A:\\vfak.zip: Disk Write-Protected."}},
      // Not failures of the unpack: the interpreter's words say enough, or nothing.
      {"nothing matched", Report(F::kNothingMatched, 11, 0, false), {}},
      {"success", Report(F::kNone, 0, 0, false), {}},
      {"not an unpack", dos::CommandReport{}, {}},
  };
  // The trace adds the case's description to a failure, which would otherwise not tell which row
  // it came from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UnpackFailureLines(c.report), c.want);
  }
}

TEST(UnpackFailureLines, SayWhereThePreviousFilesAreKept) {
  veldo::testing::TestDrive drive;
  dos::CommandReport r = Report(dos::UnpackFailure::kMove, 50, ENOSPC, true);
  // kept_stage is a path of the host, while the message shows it as a DOS path on C:. The drive
  // has to exist for that translation.
  r.unpack.kept_stage = drive.Host("VELDO/.unpack.7.AbCdEf");
  EXPECT_EQ(UnpackFailureLines(r), (Lines{"VFERR: Can't Unpack A:\\vfak.zip: Disk Full.",
                                          "VFERR: The Previous Files Are Kept In C:\\VELDO\\.unpack.7.AbCdEf."}));
}

// The shell looks along PATH at each call, so the answer follows a change of PATH made by a test.
bool ZipTools() { return std::system("command -v zip >/dev/null && command -v unzip >/dev/null") == 0; }

// The constructor sets what these tests need in the session without going through the earlier
// screens: the source directory, the zip form of the archives and the unzip command.
class UnpackFailureScreens : public ::testing::Test {
 protected:
  UnpackFailureScreens() {
    s_.colours = kInstallerColourSet;
    s_.sound_on = true;
    s_.source_dir = "C:\\DIST";
    s_.archive_is_exe = false;
    s_.unzip_command = "PKUNZIP";
  }
  // An injected fault is not part of the fixture's objects. Clearing it here keeps it from
  // reaching the next test, even when an ASSERT leaves this one early.
  ~UnpackFailureScreens() override { dos::testing::ClearUnpackFaults(); }
  std::string Shown() const { return screen_.Text({0, 0, 24, 79}); }
  testing::HeadlessSession installer_;
  win::HeadlessBackend& screen_ = installer_.screen;
  InstallerSession& s_ = installer_.session;
  veldo::testing::TestDrive drive_;
};

TEST_F(UnpackFailureScreens, SampleFilesThatCannotBeMovedInAreReportedAndTheOldOnesStay) {
  if (!ZipTools()) GTEST_SKIP() << "zip and unzip are not installed";
  drive_.Put("pack/SAMPLE.C", "new sample");
  drive_.Put("pack/SAMPLE.H", "new header");
  drive_.MakeDir("DIST");
  // The -j option stores the bare names, so the files unpack straight into the target and not into
  // a pack directory.
  ASSERT_EQ(dos::RunProgram({"zip", "-q", "-j", drive_.Host("DIST/vfutil.zip"), drive_.Host("pack/SAMPLE.C"),
                             drive_.Host("pack/SAMPLE.H")}),
            0);
  // Only SAMPLE.C exists beforehand. One move therefore replaces a file and the other adds one,
  // and undoing them has to treat the two differently.
  drive_.Put("VELDO/SAMPLE.C", "my sample");

  // The second move fails for want of room, after the first went through.
  dos::testing::FailUnpackMove(1);
  std::string plain;
  screen_.QueueKey(win::kCtrlEnter);  // drive C, directory \VELDO
  // The plain screen is copied while it waits, because the installer's own screen is back when the
  // function returns.
  screen_.QueueCall([&] { plain = Shown(); });
  screen_.QueueKey(win::kSpace);      // the plain screen waits for a key
  SampleFilesReinstall(s_);
  win::FlushScreenNow(s_.kit);
  EXPECT_NE(plain.find("PKUNZIP C:\\DIST\\vfutil C:\\VELDO\\ sample*.*"), std::string::npos) << plain;
  EXPECT_NE(plain.find("VFERR: Can't Unpack C:\\DIST\\vfutil.zip: Disk Full."), std::string::npos) << plain;
  EXPECT_NE(plain.find("Setup Facility.  Press Any Key."), std::string::npos) << plain;
  EXPECT_EQ(plain.find("ended with code"), std::string::npos) << plain;
  // The two counts belong together: no key is left over and no read found the queue empty. The
  // plain screen therefore waited for the one key meant for it.
  EXPECT_EQ(screen_.pending(), 0u);
  EXPECT_EQ(screen_.exhausted_reads(), 0);
  EXPECT_NE(screen_.RowText(24).find("Done!"), std::string::npos);
  // The old bytes are back although the first move had gone through. The listing below then shows
  // that neither SAMPLE.H nor a staging directory remains.
  EXPECT_EQ(drive_.Get("VELDO/SAMPLE.C"), "my sample");
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(drive_.Host("VELDO"))) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"SAMPLE.C"});

  // With room, the same entry unpacks and ends without waiting.
  dos::testing::ClearUnpackFaults();
  // No Space is queued this time. A wait on the plain screen would show up as an exhausted read.
  screen_.QueueKey(win::kCtrlEnter);
  SampleFilesReinstall(s_);
  EXPECT_EQ(screen_.exhausted_reads(), 0);
  EXPECT_EQ(drive_.Get("VELDO/SAMPLE.C"), "new sample");
  EXPECT_EQ(drive_.Get("VELDO/SAMPLE.H"), "new header");
}

TEST_F(UnpackFailureScreens, AMissingUnpackingProgramIsNamedWithItsPackage) {
  // A PATH that holds neither PKUNZIP nor unzip.
  drive_.MakeDir("EMPTYBIN");
  const char* saved = std::getenv("PATH");
  // The value is copied before setenv runs, because the pointer from getenv may no longer be valid
  // after it.
  const std::string saved_path = saved ? saved : "";
  setenv("PATH", drive_.Host("EMPTYBIN").c_str(), 1);
  drive_.MakeDir("DIST");
  // Taken after both directories are made, so that any difference at the end comes from the
  // command.
  const std::vector<std::string> before = drive_.Names();
  const std::string command = "PKUNZIP C:\\DIST\\VFAK";
  const bool missing = UnpackerMissing(command);
  BeginDosOutput(s_);
  const int result = RunShownCommand(s_, command);
  win::FlushScreenNow(s_.kit);
  // What depends on the emptied PATH is collected first and checked after PATH is restored.
  // ZipTools and the second UnpackerMissing call need the real one.
  const std::string plain = Shown();
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_TRUE(missing);
  if (ZipTools()) {
    EXPECT_FALSE(UnpackerMissing(command));  // with unzip on PATH again
  }
  EXPECT_EQ(result, dos::kRunNotFound);
  EXPECT_NE(plain.find("VFERR: The unpacking program unzip is not on PATH."), std::string::npos) << plain;
  EXPECT_NE(plain.find("Install the package unzip (as: apt-get install unzip), then install again."),
            std::string::npos)
      << plain;
  EXPECT_EQ(drive_.Names(), before);  // nothing written
  // Another program that is missing is only the interpreter's "Bad command".
  EXPECT_FALSE(UnpackerMissing("NOSUCHPROGRAM X"));
}

}  // namespace
}  // namespace installer
