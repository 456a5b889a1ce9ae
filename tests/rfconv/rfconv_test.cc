// Runs the real rfconv in a temporary directory mapped as drive C:.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_drive.h"

namespace {

namespace fs = std::filesystem;

// Each test fills its own project directory, runs the built rfconv there as a child process with
// the directory mapped through VELDO_DRIVES, and compares the exit status, the output and the
// names left on disk. Start sends both streams to files in base_, beside the project, so that
// listings of the project show none of them. RunOnTerminal serves the output that depends on
// standard output being a terminal. Both helpers wait for the child, so the directory can be
// checked as soon as they return.
const char kBanner[] = "\nProgrammer's VELDO-FORGE (TM) RESPONSE FILE Name Conversion Utility\n\n";

// A status of -1 means the child did not exit by itself, for instance because a signal ended it.
// Start's child gives 126 when its set-up fails and 127 when rfconv cannot be executed.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Rfconv : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir_); }

  // Replaces the content of an existing file. A directory in `rel` must already exist. The stream
  // is a temporary, so the bytes are written out and the file closed before the call returns.
  void Touch(const std::string& rel, const std::string& bytes = "") {
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  std::vector<std::string> Names(const fs::path& d) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted by byte value: '.' before capitals,
    // capitals before small letters. Expected lists must follow that order.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs rfconv in `cwd` with VELDO_DRIVES set to `drives` and the given arguments,
  // standard input from /dev/null and no controlling terminal.
  Outcome Start(const std::string& drives, const fs::path& cwd,
                const std::vector<std::string>& args = {"ignored-argument"}) {
    fs::path out = base_ / "stdout", err = base_ / "stderr";
    // The pointers borrow from `args`, which stays alive until the exec; execv needs the null
    // pointer at the end.
    std::vector<const char*> argv{"rfconv"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int i = open("/dev/null", O_RDONLY);
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The child leaves by _exit on every path, so it never goes on running tests or flushes
      // output buffers copied from the parent. setsid succeeds because a newly forked child does
      // not lead a process group.
      if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
          chdir(cwd.c_str()) != 0 || setsid() < 0)
        _exit(126);
      // Set after the fork, so the map reaches this run alone and the test process keeps its own
      // environment.
      setenv("VELDO_DRIVES", drives.c_str(), 1);
      execv(VELDO_BINARY_DIR "/bin/rfconv", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    Outcome r;
    int status = 0;
    // The output files are complete only once the child has ended, so the wait comes before
    // reading them.
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  Outcome RunInProject() { return Start("C:=" + dir_.string(), dir_); }

  // Runs rfconv in the project with its standard output on a pseudo-terminal and
  // returns what the terminal received.
  std::string RunOnTerminal() {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pty";
    // ptsname may return a static buffer, hence the copy.
    const std::string slave_name = ptsname(master);
    pid_t pid = fork();
    if (pid == 0) {
      // Only the child opens the terminal's slave side. If the parent held it open too, the read
      // loop would not see the end when the child exits.
      int slave = open(slave_name.c_str(), O_RDWR);
      if (slave < 0 || dup2(slave, 1) < 0 || chdir(dir_.c_str()) != 0) _exit(126);
      setenv("VELDO_DRIVES", ("C:=" + dir_.string()).c_str(), 1);
      execl(VELDO_BINARY_DIR "/bin/rfconv", "rfconv", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string seen;
    char buf[512];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      // The limit is five seconds of silence for each wait, not for the whole run.
      if (poll(&p, 1, 5000) <= 0) break;
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;  // EIO once the child has closed the terminal
      seen.append(buf, static_cast<size_t>(n));
    }
    waitpid(pid, nullptr, 0);
    close(master);
    return seen;
  }

  // The order of these members matters: base_ is initialised from tree_, and dir_ from base_.
  veldo::testing::TempTree tree_;
  const fs::path base_{tree_.root()};
  const fs::path dir_ = base_ / "project";
};

TEST_F(Rfconv, RenamesTheThreeOldExtensions) {
  Touch("PROG.LRS", "small");
  Touch("PROG.LRM", "medium");
  Touch("PROG.LRL", "large");
  Outcome r = RunInProject();
  EXPECT_EQ(r.status, 0);
  // The files were made in the order S, M, L, but the report is expected in name order: LRL, LRM,
  // LRS.
  EXPECT_EQ(r.out, std::string(kBanner) +
                       "\nPROG.LRL changed to PROG.LR3"
                       "\nPROG.LRM changed to PROG.LR2"
                       "\nPROG.LRS changed to PROG.LR1"
                       "\n\n3 files changed.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"PROG.LR1", "PROG.LR2", "PROG.LR3"}));
  EXPECT_EQ(Slurp(dir_ / "PROG.LR1"), "small");
  EXPECT_EQ(Slurp(dir_ / "PROG.LR3"), "large");
}

// --help (also -h and /?) and --version answer on standard output, among other
// arguments too, and never rename a file of the directory they are run in.
TEST_F(Rfconv, HelpAndVersionRenameNothing) {
  Touch("PROG.LRS", "small");
  Touch("prog.lrm", "medium");
  const std::vector<std::vector<std::string>> requests = {
      {"--help"}, {"--version"}, {"ignored", "--help"}, {"--version", "--help"}, {"-h"}, {"/?"}, {"x", "-h"}};
  for (const auto& args : requests) {
    Outcome r = Start("C:=" + dir_.string(), dir_, args);
    EXPECT_EQ(r.status, 0) << args.back();
    EXPECT_EQ(r.err, "");
    // The banner belongs to a conversion run, so its absence shows that the request was answered
    // instead.
    EXPECT_EQ(r.out.find(kBanner), std::string::npos) << r.out;
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"PROG.LRS", "prog.lrm"})) << args.back();
  }
  Outcome help = Start("C:=" + dir_.string(), dir_, {"--help"});
  // Searching backwards from position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(help.out.rfind("Usage: rfconv [-h | /? | --help | --version]\n", 0), 0u) << help.out;
  EXPECT_EQ(Start("C:=" + dir_.string(), dir_, {"-h"}).out, help.out);
  EXPECT_NE(help.out.find("VELDO_DRIVES"), std::string::npos);
  EXPECT_NE(help.out.find("rfconv(1)"), std::string::npos);
  Outcome version = Start("C:=" + dir_.string(), dir_, {"--version"});
  EXPECT_EQ(version.out.rfind("rfconv (VELDO-FORGE) ", 0), 0u) << version.out;
  // Even where the drives cannot be set up, as nothing is looked at.
  Outcome anywhere = Start("not a map", dir_, {"--help"});
  EXPECT_EQ(anywhere.status, 0) << anywhere.err;
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"PROG.LRS", "prog.lrm"}));
}

TEST_F(Rfconv, LowerCaseNamesAreRecognisedAndGetUpperCaseNames) {
  Touch("prog.lrm", "m");
  Touch("Other.Lrs");
  Outcome r = RunInProject();
  EXPECT_EQ(r.out, std::string(kBanner) +
                       "\nOther.Lrs changed to OTHER.LR1"
                       "\nprog.lrm changed to PROG.LR2"
                       "\n\n2 files changed.\n");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"OTHER.LR1", "PROG.LR2"}));
}

TEST_F(Rfconv, AnExistingTargetOfAnyCaseIsNeverReplaced) {
  // On a host that distinguishes case, prog.lr1 would not stop a plain rename to PROG.LR1, so both
  // spellings are tried. NEXT.LRS shows that a skipped file does not end the run.
  for (const char* existing : {"PROG.LR1", "prog.lr1"}) {
    Touch("PROG.LRS", "old scheme");
    Touch(existing, "current");
    Touch("NEXT.LRS");
    Outcome r = RunInProject();
    EXPECT_EQ(r.out, std::string(kBanner) + "\nNEXT.LRS changed to NEXT.LR1\n\n1 files changed.\n") << existing;
    std::vector<std::string> expected{"NEXT.LR1", "PROG.LRS", existing};
    // The place of `existing` depends on its case: PROG.LR1 sorts before PROG.LRS, prog.lr1 after
    // it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir_), expected);
    EXPECT_EQ(Slurp(dir_ / existing), "current");
    EXPECT_EQ(Slurp(dir_ / "PROG.LRS"), "old scheme");
    // Clears the directory for the second spelling; a NEXT.LR1 left over would block that round's
    // rename.
    for (auto& n : Names(dir_)) fs::remove(dir_ / n);
  }
}

TEST_F(Rfconv, OtherNamesDirectoriesAndHiddenFilesAreLeftAlone) {
  // Each name misses in its own way: no dot, an extension already new, one letter too many,
  // another extension last, a leading dot, a file one level down, and a directory.
  Touch("LRS");
  Touch("PROG.LR1");
  Touch("PROG.LRSX");
  Touch("PROG.LRS.BAK");
  Touch(".hidden.lrs");
  fs::create_directory(dir_ / "SUB");
  Touch("SUB/INNER.LRS");
  fs::create_directory(dir_ / "DIR.LRM");
  Outcome r = RunInProject();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + "\n\n0 files changed.\n");
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{".hidden.lrs", "DIR.LRM", "LRS", "PROG.LR1", "PROG.LRS.BAK", "PROG.LRSX", "SUB"}));
  EXPECT_EQ(Names(dir_ / "SUB"), std::vector<std::string>{"INNER.LRS"});
}

TEST_F(Rfconv, EmptyDirectoryPrintsBannerAndZero) {
  Outcome r = RunInProject();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kBanner) + "\n\n0 files changed.\n");
}

TEST_F(Rfconv, WorksBelowADriveRoot) {
  fs::create_directories(dir_ / "Src" / "Link");
  Touch("Src/Link/APP.LRS");
  // The working directory lies under both drives, and two levels below the root of D:.
  Outcome r = Start("C:=/;D:=" + dir_.string(), dir_ / "Src" / "Link");
  EXPECT_EQ(r.out, std::string(kBanner) + "\nAPP.LRS changed to APP.LR1\n\n1 files changed.\n");
}

// A name is the user's, not the terminal's: its control bytes are shown as '?' on a
// terminal (the terminal adds CR to each LF) and kept as they are in a pipe.
TEST_F(Rfconv, ControlBytesInNamesAreShownAsQuestionMarksOnATerminal) {
  const std::string name = "A\x1b]0;owned\x07\x1b[2J.LRS";
  Touch(name);
  const std::string seen = RunOnTerminal();
  EXPECT_EQ(seen.find('\x1b'), std::string::npos) << seen;
  EXPECT_EQ(seen.find('\x07'), std::string::npos) << seen;
  EXPECT_NE(seen.find("A?]0;owned??[2J.LRS changed to A?]0;OWNED??[2J.LR1"), std::string::npos) << seen;

  // The first file already ends in .LR1 by now, so this run has only the new one to rename.
  Touch("B\x07.LRM");
  Outcome piped = RunInProject();
  EXPECT_NE(piped.out.find("\nB\x07.LRM changed to B\x07.LR2"), std::string::npos) << piped.out;
}

TEST_F(Rfconv, StartUpFailuresEndWithStatusTwo) {
  Touch("PROG.LRS");
  fs::create_directory(base_ / "elsewhere");
  // No drive covers this directory. The message must name it, and standard output stays empty,
  // without even the banner.
  Outcome outside = Start("C:=" + dir_.string(), base_ / "elsewhere");
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.out, "");
  EXPECT_NE(outside.err.find((base_ / "elsewhere").string()), std::string::npos) << outside.err;

  // The second entry lacks its colon. One bad entry fails the whole map although C: is well
  // formed, and the message quotes just that entry.
  Outcome malformed = Start("C:=" + dir_.string() + ";D=/tmp", dir_);
  EXPECT_EQ(malformed.status, 2);
  EXPECT_EQ(malformed.out, "");
  EXPECT_NE(malformed.err.find("\"D=/tmp\""), std::string::npos) << malformed.err;
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"PROG.LRS"});
}

}  // namespace
