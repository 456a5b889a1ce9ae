// vfgen's command line, statuses and messages, run in the test's process on a drive
// of its own (C: with the shared files in C:\SHARED and the project C:\PROJ current).
#include "vfgen/vfgen_run.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/setup_record.h"
#include "generator/make/make_file_writer.h"
#include "support/captured_run.h"
#include "support/installer_defaults.h"
#include "support/sample_project.h"
#include "support/test_drive.h"
#include "support/write_faults.h"

namespace vfgen {
namespace {

using veldo::testing::TestDrive;

using Ran = veldo::testing::CapturedRun;

class VfgenRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    veldo::testing::PutSharedDirectory(drive_.root(), veldo::testing::InstallerDefaults());
    drive_.Put("PROJ/MAIN.C", "int main(void) { return 0; }\r\n");
    drive_.Put("PROJ/UTIL.C", "int util;\r\n");
    const char* old = getenv("VELDOFILES");
    saved_veldofiles_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("VELDOFILES", "C:\\SHARED", 1);
  }
  void TearDown() override {
    dos::testing::ClearWriteFailure();
    if (saved_veldofiles_) {
      setenv("VELDOFILES", saved_veldofiles_->c_str(), 1);
    } else {
      unsetenv("VELDOFILES");
    }
  }
  Ran RunWith(const std::vector<std::string>& args) {
    return veldo::testing::RunCaptured(
        [](const std::vector<std::string>& a, std::FILE* out, std::FILE* err) { return vfgen::Run(a, out, err); }, args);
  }
  veldo::faults::Tree Project() { return veldo::faults::Snapshot(drive_.Host("PROJ")); }

  TestDrive drive_{{.cwd = "PROJ"}};
  std::optional<std::string> saved_veldofiles_;
};

// With no --name, the first source names the project: MAIN.C gives MAIN.VFF and MAIN.lnt. The lint
// list keeps the order of the arguments.
TEST_F(VfgenRunTest, WritesEveryFileAndSaysSoLineByLine) {
  const Ran ran = RunWith({"MAIN.C", "UTIL.C"});
  EXPECT_EQ(ran.status, kAllWritten) << ran.err;
  EXPECT_EQ(ran.out,
            "VELDO-FORGE Make File Written!\nPC-Lint \".lnt\" File Written!\nClear+ List File Written!\n");
  EXPECT_TRUE(drive_.Has("PROJ/MAIN.VFF"));
  EXPECT_EQ(drive_.Get("PROJ/MAIN.lnt"), "MAIN.C\r\nUTIL.C\r\n");
}

TEST_F(VfgenRunTest, ARefusedSourceIsNamedAndNothingIsWritten) {
  // The FIFO lies beside the project, whose snapshot reads every file.
  drive_.MakeDir("PIPES");
  ASSERT_EQ(mkfifo(drive_.Host("PIPES/PIPE.C").c_str(), 0600), 0);
  // A symbolic link that points nowhere is in no listing, but it is there.
  ASSERT_EQ(symlink("GONE.C", drive_.Host("PIPES/NOWHERE.C").c_str()), 0);
  const veldo::faults::Tree before = Project();
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"MAIN.C", "GONE.C"}, "vfgen: GONE.C: no such file\n"},
      {{"../PIPES/PIPE.C", "MAIN.C"}, "vfgen: ../PIPES/PIPE.C: not a regular file\n"},
      {{"MAIN.C", "/etc/hostname"}, "vfgen: /etc/hostname: not on a mapped drive\n"},
      {{"C:\\PROJ"}, "vfgen: C:\\PROJ: a directory, not a file\n"},
      {{"../PIPES/NOWHERE.C"}, "vfgen: ../PIPES/NOWHERE.C: not a regular file\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = RunWith(c.args);
    EXPECT_EQ(ran.status, kNotWritten) << c.said;
    EXPECT_EQ(ran.err, c.said + "vfgen: nothing written\n");
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(Project(), before) << c.said;
  }
}

// A notice the scan gives once per source is printed once, with its count, after the
// make file; one that came once has no count.
TEST_F(VfgenRunTest, RepeatedNoticesArePrintedOnceWithTheirCount) {
  veldo::SetupRecord setup = veldo::testing::InstallerDefaults();
  setup.multi_deps = 1;
  veldo::testing::PutSharedDirectory(drive_.root(), setup);
  // 40 headers of 20 characters fill a dependency line (750) long before the last.
  std::string includes;
  for (int h = 0; h < 40; ++h) {
    const std::string name = "HEADER_NUMBER_" + std::to_string(100 + h) + ".H";
    drive_.Put("PROJ/" + name, "");
    includes += "#include \"" + name + "\"\r\n";
  }
  std::vector<std::string> args = {"--name", "BIG"};
  for (int s = 0; s < 3; ++s) {
    const std::string name = "S" + std::to_string(s) + ".C";
    drive_.Put("PROJ/" + name, includes);
    args.push_back(name);
  }
  drive_.Put("PROJ/ONE.C", "#include \"PIPE.H\"\r\n");
  ASSERT_EQ(mkfifo(drive_.Host("PROJ/PIPE.H").c_str(), 0600), 0);  // found, but not opened
  args.push_back("ONE.C");
  const Ran ran = RunWith(args);
  EXPECT_EQ(ran.status, kAllWritten) << ran.err;
  EXPECT_EQ(ran.err,
            "vfgen: Too many headers to fit on a line. (3 times)\n"
            "vfgen: Can't open file: PIPE.H\n");
  EXPECT_TRUE(ran.out.starts_with("VELDO-FORGE Make File Written!\n")) << ran.out;
}

// The sources are looked up in the listings the run makes of their directories, which
// the writers then go on with: the disk is asked as often for thirty sources as for
// three.
TEST_F(VfgenRunTest, LookupsDoNotGrowWithTheSources) {
  auto lookups_for = [&](int sources) {
    std::vector<std::string> args = {"--name", "T"};
    for (int s = 0; s < sources; ++s) {
      const std::string name = "F" + std::to_string(s) + ".C";
      drive_.Put("PROJ/" + name, "int f;\r\n");
      args.push_back(s % 2 ? name : "C:\\PROJ\\" + name);
    }
    for (const char* out : {"T.VFF", "T.lnt", "T.l"}) std::filesystem::remove(drive_.Host(std::string("PROJ/") + out));
    dos::testing::LookupCounters& counters = dos::testing::PathLookupCounters();
    counters = {};
    const Ran ran = RunWith(args);
    EXPECT_EQ(ran.status, kAllWritten) << ran.err;
    return std::pair(counters.stats, counters.listings);
  };
  const auto three = lookups_for(3);
  EXPECT_EQ(lookups_for(30), three);
}

TEST_F(VfgenRunTest, NoSetupIsStatusThree) {
  setenv("VELDOFILES", "C:\\NOWHERE", 1);
  Ran ran = RunWith({"MAIN.C"});
  EXPECT_EQ(ran.status, kNoSetup);
  // Just the first line is compared, because a hint follows it. With no newline at all, npos + 1
  // wraps to 0, the substring is empty and the check fails.
  EXPECT_EQ(ran.err.substr(0, ran.err.find('\n') + 1), "VF128: Can't find required files: C:\\NOWHERE\\veldo.ini\n");
  EXPECT_FALSE(drive_.Has("PROJ/MAIN.VFF"));
  // Without VELDOFILES the program's own directory is looked in (the test's has none).
  unsetenv("VELDOFILES");
  ran = RunWith({"MAIN.C"});
  EXPECT_EQ(ran.status, kNoSetup);
  // The directory shown depends on where the test program lies, so the check stops at the fixed
  // start of the message.
  EXPECT_EQ(ran.err.rfind("VF128: Can't find required files: ", 0), 0u) << ran.err;
}

TEST_F(VfgenRunTest, AMakeFileThatCannotBeWrittenKeepsThePreviousOne) {
  drive_.Put("PROJ/MAIN.VFF", "PREVIOUS\r\n");
  // Armed after PREVIOUS is in place and cleared straight after the run, so that the fault covers
  // the run alone.
  dos::testing::FailWritesAfter(0);
  const Ran ran = RunWith({"MAIN.C"});
  dos::testing::ClearWriteFailure();
  EXPECT_EQ(ran.status, kNotWritten);
  EXPECT_EQ(ran.err.rfind("vfgen: Can't Write Make File.  File Not Made. Press a key.\n", 0), 0u) << ran.err;
  // The failure shows on both streams: the writer's message on err, its result line on out.
  EXPECT_EQ(ran.out.substr(0, ran.out.find('\n')), ">>File names chosen?<<");
  EXPECT_EQ(drive_.Get("PROJ/MAIN.VFF"), "PREVIOUS\r\n");
  EXPECT_FALSE(drive_.Has("PROJ/MAIN.b-s"));
}

TEST_F(VfgenRunTest, UsageErrorsAreStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the first line on standard error; "" for any "vfgen: " line
  };
  const Case cases[] = {
      {{}, "vfgen: no SOURCE given (and no --reopen or --all)"},
      {{"--all", "--reopen", "OLD"}, "vfgen: --all and --reopen cannot be given together"},
      {{"--bogus", "MAIN.C"}, "vfgen: unknown option --bogus"},
      {{"-nA", "MAIN.C"}, "vfgen: unknown option -nA"},
      {{"--help=x"}, "vfgen: unknown option --help=x"},
      {{"--name"}, "vfgen: --name needs a value"},
      {{"--name=", "MAIN.C"}, "vfgen: --name needs a value"},
      {{"-r", " ", "MAIN.C"}, "vfgen: -r needs a value"},
      {{"--name", "A", "--name", "B", "MAIN.C"}, "vfgen: --name given twice"},
      {{"--name=A", "-n", "B", "MAIN.C"}, "vfgen: -n given twice"},
      {{"--reopen", "PROJ.MAK"}, ""},
      // Names that make no DOS file name.
      {{"--name", "P*", "MAIN.C"}, ""},        {{"--name", "P?.X", "MAIN.C"}, ""},
      {{"--name", "NUL", "MAIN.C"}, ""},       {{"--name=con.vff", "MAIN.C"}, ""},
      {{"--name", "LPT1", "MAIN.C"}, ""},      {{"--name", "..\\UP", "MAIN.C"}, ""},
      {{"--name", "A/B", "MAIN.C"}, ""},       {{"--name", "C:X", "MAIN.C"}, ""},
      {{"--name", "TOOLONGNAME", "MAIN.C"}, ""}, {{"--name", "A.B.C", "MAIN.C"}, ""},
      {{"--name", "A\x01" "B", "MAIN.C"}, ""}, {{"--name", "A\x1b", "MAIN.C"}, ""},   {{"--name", "TWO WORDS", "MAIN.C"}, ""},
  };
  for (const Case& c : cases) {
    const Ran ran = RunWith(c.args);
    EXPECT_EQ(ran.status, kUsage) << (c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(ran.err.rfind("vfgen: ", 0), 0u) << ran.err;
    if (!c.said.empty()) {
      EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), c.said);
    }
    EXPECT_EQ(ran.out, "");
  }
  EXPECT_FALSE(drive_.Has("PROJ/MAIN.VFF"));
}

TEST_F(VfgenRunTest, HelpVersionNameAndReopen) {
  Ran ran = RunWith({"--help"});
  EXPECT_EQ(ran.status, kAllWritten);
  EXPECT_EQ(ran.out, HelpText());
  // Each option's help in its column, a second line under the first.
  EXPECT_NE(ran.out.find("\n  -n, --name NAME  name the project NAME (as choosing that make-file name);\n"
                         "                   without it the first code file names the project\n"
                         "  -r, --reopen F   pick the files"),
            std::string::npos)
      << ran.out;
  ran = RunWith({"--version"});
  EXPECT_EQ(ran.out, VersionText());
  EXPECT_NE(VersionText().find(VFGEN_TEST_VERSION), std::string::npos);

  ran = RunWith({"--name", "proj.x", "UTIL.C", "MAIN.C"});
  EXPECT_EQ(ran.status, kAllWritten) << ran.err;
  EXPECT_TRUE(drive_.Has("PROJ/proj.VFF"));
  EXPECT_EQ(drive_.Get("PROJ/proj.lnt"), "UTIL.C\r\nMAIN.C\r\n");

  // The old make file's files, in its order, and a file given after them.
  drive_.Put("PROJ/EXTRA.C", "");
  ran = RunWith({"--reopen", "proj", "EXTRA.C"});
  EXPECT_EQ(ran.status, kAllWritten) << ran.err;
  EXPECT_TRUE(drive_.Has("PROJ/proj.b-s"));
  const std::string make_file = drive_.Get("PROJ/proj.VFF");
  EXPECT_NE(make_file.find("TNAMES = \r\n        UTIL.obj&\r\n        MAIN.obj&\r\n        EXTRA.obj\r\n"),
            std::string::npos) << make_file;
  // The make file spells the sources with their language's extension ("UTIL.c"); the
  // lint list takes them in either case, as held, before the file given after them.
  EXPECT_EQ(drive_.Get("PROJ/proj.lnt"), "UTIL.c\r\nMAIN.c\r\nEXTRA.C\r\n");

  ran = RunWith({"--reopen", "GONE.VFF"});
  EXPECT_EQ(ran.status, kNotWritten);
  EXPECT_EQ(ran.err, "vfgen: GONE.VFF: VF171: Can't open make file.  Try entering full path.\n");
}

// --all picks every code file of each DIR (none: the current directory) as the
// file view lists them, then the SOURCEs given; a DIR off the drives is refused as a
// source is.
TEST_F(VfgenRunTest, AllPicksEverySourceOfEachDirectory) {
  drive_.Put("PROJ/SRC/b.c", "");
  drive_.Put("PROJ/SRC/A.C", "");
  drive_.Put("PROJ/SRC/NOTES.TXT", "");
  drive_.Put("PROJ/SRC/DEEPER/X.C", "");
  drive_.MakeDir("EMPTY");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string lint;  // the lint list ("" = not written)
    std::string err;
  };
  const Case cases[] = {
      {{"--all"}, kAllWritten, "MAIN.C\r\nUTIL.C\r\n", ""},
      {{"--all", "SRC", "UTIL.C"}, kAllWritten, "A.C\r\nb.c\r\nUTIL.C\r\n", ""},
      {{"-a", "C:\\PROJ\\SRC", "."}, kAllWritten, "A.C\r\nb.c\r\nMAIN.C\r\nUTIL.C\r\n", ""},
      {{"--all", "../EMPTY", "MAIN.C"}, kAllWritten, "MAIN.C\r\n", "vfgen: No code files in C:\\EMPTY\n"},
      {{"--all", "/etc"}, kNotWritten, "", "vfgen: /etc: not on a mapped drive\nvfgen: nothing written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    for (const char* f : {"PROJ/A.lnt", "PROJ/MAIN.lnt"}) std::remove(drive_.Host(f).c_str());
    const Ran ran = RunWith(c.args);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.err, c.err);
    const std::string lint = drive_.Has("PROJ/A.lnt") ? drive_.Get("PROJ/A.lnt")
                             : drive_.Has("PROJ/MAIN.lnt") ? drive_.Get("PROJ/MAIN.lnt") : "";
    EXPECT_EQ(lint, c.lint);
  }
}

// Two sources of one object are both picked and written, and vfgen says so.
TEST_F(VfgenRunTest, TwoSourcesOfOneObjectAreNamed) {
  drive_.Put("PROJ/SUB/UTIL.C", "");
  const Ran ran = RunWith({"MAIN.C", "UTIL.C", "SUB/UTIL.C"});
  EXPECT_EQ(ran.status, kAllWritten);
  EXPECT_EQ(ran.err, "vfgen: warning: C:\\PROJ\\UTIL.C and C:\\PROJ\\SUB\\UTIL.C both give UTIL.obj; "
                     "the make file builds it once\n");
  const std::string make_file = drive_.Get("PROJ/MAIN.VFF");
  EXPECT_NE(make_file.find("UTIL.obj: C:\\PROJ\\UTIL.c\r\n"), std::string::npos) << make_file;
  EXPECT_NE(make_file.find("UTIL.obj: C:\\PROJ\\SUB\\UTIL.c\r\n"), std::string::npos) << make_file;
}

}  // namespace
}  // namespace vfgen
