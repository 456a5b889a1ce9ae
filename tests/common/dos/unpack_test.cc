#include "common/dos/unpack.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <map>
#include <random>

#include "common/dos/paths.h"
#include "common/dos/runner.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

using test::OnPath;

namespace fs = std::filesystem;

// Everything under a host directory: relative path -> "file:<bytes>", "dir" or
// "link:<target>".
using Tree = std::map<std::string, std::string>;

Tree Snapshot(const std::string& root) {
  Tree tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& p = it->path();
    std::string rel = p.string().substr(root.size() + 1);  // links are not followed
    if (fs::is_symlink(it->symlink_status())) {
      tree[rel] = "link:" + fs::read_symlink(p).string();
    } else if (it->is_directory()) {
      tree[rel] = "dir";
    } else {
      std::ifstream in(p, std::ios::binary);
      tree[rel] = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

// Whether any staging directory is left under `root`.
bool StageLeft(const std::string& root) {
  for (const auto& [path, kind] : Snapshot(root)) {
    if (path.find(".unpack.") != std::string::npos) return true;
  }
  return false;
}

void Put(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

class DosUnpack : public test::TempDrive {
 protected:
  void TearDown() override {
    testing::ClearUnpackFaults();
  }
  std::string Target() const { return Host("VELDO"); }

  // A previous installation: a file spelled in lower case, one that stays, a
  // directory that a member merges into, a link.
  void SeedPrevious() {
    Put(Host("VELDO/vfe.exe"), "old program");
    Put(Host("VELDO/RFCONV.EXE"), "old rfconv");
    Put(Host("VELDO/KEEP.TXT"), "not in the archive");
    Put(Host("VELDO/DOCS/README.VF"), "old readme");
    fs::create_symlink("vfe.exe", Host("VELDO/VFE"));
  }
  // The archive's members as a filler would write them.
  static int FillNew(const std::string& stage) {
    Put(stage + "/VFE.EXE", "new program");
    Put(stage + "/RFCONV.EXE", "new rfconv");
    Put(stage + "/NEW.TXT", "new file");
    Put(stage + "/DOCS/README.VF", "new readme");
    Put(stage + "/DOCS/EXTRA.VF", "extra");
    Put(stage + "/MORE/DEEP/X.VF", "a new directory");
    return 0;
  }
  // How many moves a complete commit over the previous tree makes (on a copy of it).
  long CompleteMoves() {
    testing::FailUnpackMove(-1);
    fs::copy(Target(), Host("COPY"), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    EXPECT_EQ(UnpackInto(Host("COPY"), [](const std::string& s, std::string*) { return FillNew(s); }).code, 0);
    fs::remove_all(Host("COPY"));
    return testing::UnpackMovesMade();
  }
};

TEST_F(DosUnpack, CompleteUnpackReplacesWithoutRegardToCaseAndMergesDirectories) {
  SeedPrevious();
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchange" : "set aside");
    testing::SetUnpackExchange(exchange);
    UnpackResult r = UnpackInto(Target(), [](const std::string& stage, std::string*) { return FillNew(stage); });
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.failure, UnpackFailure::kNone);
    Tree want{{"vfe.exe", "file:new program"},  // the entry keeps its spelling
              {"RFCONV.EXE", "file:new rfconv"},
              {"KEEP.TXT", "file:not in the archive"},
              {"VFE", "link:vfe.exe"},
              {"NEW.TXT", "file:new file"},
              {"DOCS", "dir"},
              {"DOCS/README.VF", "file:new readme"},
              {"DOCS/EXTRA.VF", "file:extra"},
              {"MORE", "dir"},
              {"MORE/DEEP", "dir"},
              {"MORE/DEEP/X.VF", "file:a new directory"}};
    EXPECT_EQ(Snapshot(Target()), want);
  }
}

// Every move of the commit failing in turn: the previous tree comes back whole and
// nothing of the staging stays.
TEST_F(DosUnpack, AMoveThatFailsMidwayPutsThePreviousFilesBack) {
  SeedPrevious();
  const Tree previous = Snapshot(Target());
  for (bool exchange : {true, false}) {
    testing::SetUnpackExchange(exchange);
    const long moves = CompleteMoves();
    ASSERT_GE(moves, 5);
    for (long nth = 0; nth < moves; ++nth) {
      SCOPED_TRACE((exchange ? "exchange, move " : "set aside, move ") + std::to_string(nth));
      testing::FailUnpackMove(nth);
      UnpackResult r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
      EXPECT_EQ(r.failure, UnpackFailure::kMove);
      EXPECT_TRUE(r.disk_full);
      EXPECT_EQ(r.code, kUnpackDiskFull);
      EXPECT_TRUE(r.kept_stage.empty());
      EXPECT_EQ(Snapshot(Target()), previous);
    }
  }
}

// When even taking the moves back fails, what cannot be put back stays in the staging
// directory, and the result says where: no previous file is lost.
TEST_F(DosUnpack, WhenTheUndoFailsTooThePreviousFilesStayInTheNamedDirectory) {
  SeedPrevious();
  const Tree previous = Snapshot(Target());
  int rounds_kept = 0;
  for (bool exchange : {true, false}) {
    testing::SetUnpackExchange(exchange);
    const long moves = CompleteMoves();
    for (long nth = 0; nth < moves; ++nth) {
      SCOPED_TRACE((exchange ? "exchange, from move " : "set aside, from move ") + std::to_string(nth));
      testing::SetUnpackExchange(exchange);
      testing::FailUnpackMove(nth, true);
      UnpackResult r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
      testing::ClearUnpackFaults();
      EXPECT_EQ(r.failure, UnpackFailure::kMove);
      if (r.kept_stage.empty()) {
        EXPECT_EQ(Snapshot(Target()), previous);
        EXPECT_FALSE(StageLeft(Target()));
        continue;
      }
      ++rounds_kept;
      EXPECT_EQ(ToDosPath(r.kept_stage).value_or("").substr(0, 17), "C:\\VELDO\\.unpack.");
      // Every previous file is in its place or in the kept directory.
      Tree now = Snapshot(Target());
      Tree kept = Snapshot(r.kept_stage);
      for (const auto& [path, content] : previous) {
        if (content == "dir") continue;
        bool found = now[path] == content;
        for (const auto& [k, c] : kept) found = found || c == content;
        EXPECT_TRUE(found) << path;
      }
      // Back to the previous tree for the next round.
      fs::remove_all(Target());
      SeedPrevious();
    }
  }
  EXPECT_GT(rounds_kept, 0);
}

TEST_F(DosUnpack, AFailedOrEmptyUnpackChangesNothing) {
  SeedPrevious();
  const Tree previous = Snapshot(Target());
  struct Case {
    const char* what;
    int code;
    UnpackFailure failure;
    bool disk_full;
  };
  const Case cases[] = {
      {"disk full", kUnpackDiskFull, UnpackFailure::kProgram, true},
      {"nothing matched", kUnpackNothingMatched, UnpackFailure::kNothingMatched, false},
      {"damaged archive", 3, UnpackFailure::kProgram, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnpackResult r = UnpackInto(Target(), [&](const std::string& stage, std::string* out) {
      if (c.code == kUnpackNothingMatched) return c.code;
      Put(stage + "/RFCONV.EXE", "complete");
      Put(stage + "/VFE.EXE", "cut sh");  // the member being written when it failed
      *out += c.what;
      return c.code;
    });
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.disk_full, c.disk_full);
    EXPECT_EQ(Snapshot(Target()), previous);
  }
  // The program's words alone can say that the disk was full.
  UnpackResult r = UnpackInto(Target(), [](const std::string&, std::string* out) {
    *out += "VFE.EXE:  write error (disk full?).\n";
    return 1;
  });
  EXPECT_TRUE(r.disk_full);
  EXPECT_EQ(r.output, "VFE.EXE:  write error (disk full?).\n");
}

TEST_F(DosUnpack, AMissingTargetIsMadeAndGoesAgainWhenTheUnpackFails) {
  auto fill = [](const std::string& stage, std::string*) {
    Put(stage + "/A.TXT", "a");
    return 0;
  };
  UnpackResult failed = UnpackInto(Host("NEW/DEEPER/"), [](const std::string&, std::string*) { return 9; });
  EXPECT_EQ(failed.failure, UnpackFailure::kProgram);
  EXPECT_FALSE(HostExists("NEW"));
  EXPECT_EQ(UnpackInto(Host("NEW/DEEPER/"), fill).code, 0);
  EXPECT_EQ(Snapshot(Host("NEW")), (Tree{{"DEEPER", "dir"}, {"DEEPER/A.TXT", "file:a"}}));
  // A file where the target should be.
  Put(Host("BLOCKED"), "a file");
  UnpackResult blocked = UnpackInto(Host("BLOCKED"), fill);
  EXPECT_EQ(blocked.failure, UnpackFailure::kStaging);
  EXPECT_EQ(blocked.error, ENOTDIR);
  EXPECT_EQ(HostBytes("BLOCKED"), "a file");
}

TEST_F(DosUnpack, AnEntryOfTheOtherKindInTheWayStopsTheWholeUnpack) {
  struct Case {
    const char* name;
    bool existing_is_dir;  // in the target; the archive has the other kind
    int error;
  };
  for (const Case& c : {Case{"VFE.EXE", true, EISDIR}, Case{"MORE", false, ENOTDIR}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Target());
    if (c.existing_is_dir) {
      fs::create_directories(Target() + "/" + c.name);
    } else {
      Put(Target() + "/" + c.name, "a file");
    }
    Put(Target() + "/RFCONV.EXE", "old rfconv");  // replaced before, put back after
    const Tree previous = Snapshot(Target());
    UnpackResult r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
    EXPECT_EQ(r.failure, UnpackFailure::kMove);
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(r.disk_full);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Snapshot(Target()), previous);
  }
}

TEST_F(DosUnpack, ALinkInTheTargetIsReplacedNotWrittenThrough) {
  Put(Host("OUTSIDE/PRECIOUS"), "outside bytes");
  fs::create_directories(Target());
  fs::create_symlink(Host("OUTSIDE/PRECIOUS"), Target() + "/VFE.EXE");
  fs::create_symlink(Host("OUTSIDE"), Target() + "/DOCS");
  // A directory of the archive does not enter a link of that name.
  UnpackResult r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
  EXPECT_EQ(r.error, ENOTDIR);
  EXPECT_EQ(HostBytes("OUTSIDE/PRECIOUS"), "outside bytes");
  fs::remove(Target() + "/DOCS");
  r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(HostBytes("OUTSIDE/PRECIOUS"), "outside bytes");
  EXPECT_FALSE(fs::is_symlink(Target() + "/VFE.EXE"));
  EXPECT_EQ(HostBytes("VELDO/VFE.EXE"), "new program");
}

// A FIFO of a member's name is replaced as an entry: nothing opens it, so nothing
// blocks on it.
TEST_F(DosUnpack, AFifoInTheTargetIsReplacedWithoutBeingOpened) {
  fs::create_directories(Target());
  ASSERT_EQ(mkfifo((Target() + "/NEW.TXT").c_str(), 0644), 0);
  alarm(10);
  UnpackResult r = UnpackInto(Target(), [](const std::string& s, std::string*) { return FillNew(s); });
  alarm(0);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(HostBytes("VELDO/NEW.TXT"), "new file");
  EXPECT_FALSE(StageLeft(Target()));
}

volatile sig_atomic_t g_terms = 0;
void CountTerm(int) { g_terms = g_terms + 1; }

TEST_F(DosUnpack, AnEndingSignalWaitsUntilTheStagingDirectoryIsGone) {
  struct sigaction sa {}, old {};
  sa.sa_handler = CountTerm;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, &old);
  g_terms = 0;
  int during = -1;
  UnpackResult r = UnpackInto(Target(), [&](const std::string& stage, std::string*) {
    Put(stage + "/A.TXT", "a");
    kill(getpid(), SIGTERM);
    during = g_terms;
    return 0;
  });
  int after = g_terms;
  sigaction(SIGTERM, &old, nullptr);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(StageLeft(Target()));
}

// A small disk of its own: a tmpfs mounted for the test (as root), mapped as C:, with
// the distribution as A: on the ordinary temporary directory.
class DosUnpackFullDisk : public test::TempDrive {
 protected:
  void SetUp() override {
    if (!OnPath("zip") || !OnPath("unzip")) GTEST_SKIP() << "zip and unzip are not installed";
    MakeHostDir("disk");
    MakeHostDir("dist");
    if (mount("tmpfs", Host("disk").c_str(), "tmpfs", 0, "size=256k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs (" << std::strerror(errno)
                   << "): this test needs root; tests/e2e/install_full_disk_test.sh covers the full disk "
                      "in a user namespace";
    }
    mounted_ = true;
    drive_.Map("C:=disk;A:=dist", "disk");
  }
  void TearDown() override {
    if (mounted_ && umount2(Host("disk").c_str(), MNT_DETACH) != 0) ADD_FAILURE() << "cannot unmount";
  }
  bool mounted_ = false;
};

TEST_F(DosUnpackFullDisk, AMemberLargerThanTheSpaceLeavesThePreviousInstallationWhole) {
  // The archive: a program larger than the whole disk (random bytes do not shrink) and
  // a small file.
  Put(Host("pack/VFE.EXE"), RandomBytes(400 * 1024, 1));
  Put(Host("pack/README.VF"), "readme");
  ASSERT_EQ(RunProgram({"zip", "-q", "-j", Host("dist/vfak.zip"), Host("pack/VFE.EXE"), Host("pack/README.VF")}), 0);
  const std::string previous = RandomBytes(64 * 1024, 2);
  Put(Host("disk/VELDO/VFE.EXE"), previous);
  ASSERT_TRUE(ChangeDirectory("C:\\VELDO"));

  // A question would wait for this input for good; the alarm ends the test instead.
  alarm(30);
  CommandReport report;
  int code = RunCommand("PKUNZIP A:\\VFAK", &report);
  alarm(0);
  EXPECT_EQ(code, kUnpackDiskFull);
  EXPECT_TRUE(report.unpacked);
  EXPECT_EQ(report.archive, "A:\\vfak.zip");
  EXPECT_EQ(report.unpack.failure, UnpackFailure::kProgram);
  EXPECT_TRUE(report.unpack.disk_full);
  EXPECT_EQ(Snapshot(Host("disk/VELDO")), (Tree{{"VFE.EXE", "file:" + previous}}));
  EXPECT_EQ(Snapshot(Host("disk")), (Tree{{"VELDO", "dir"}, {"VELDO/VFE.EXE", "file:" + previous}}));

  // What fits still unpacks there.
  EXPECT_EQ(RunCommand("PKUNZIP A:\\VFAK *.vf", &report), 0);
  EXPECT_EQ(report.unpack.failure, UnpackFailure::kNone);
  EXPECT_EQ(Snapshot(Host("disk/VELDO")),
            (Tree{{"VFE.EXE", "file:" + previous}, {"README.VF", "file:readme"}}));
}

}  // namespace
}  // namespace dos
