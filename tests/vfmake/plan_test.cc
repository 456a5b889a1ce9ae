// The out-of-date decision over a disk in memory, on the traced example's make file
// as the writer writes it: which blocks run after what changed, and each file looked
// at once.
#include "vfmake/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_drive.h"
#include "tests/generator/make/make_file_writer_traced_example.h"
#include "vfmake/graph.h"
#include "vfmake/macros.h"
#include "vfmake/manifest.h"

namespace vfmake {
namespace {

// Ends each line with a newline, the last one too, so a test can append a further block directly
// to the result.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Tests load a make file, fill a MemoryDisk with Built, change it and compare what Run returns.
// SetUp has already loaded the traced example; a test that needs more blocks calls Load again,
// which replaces the manifest and graph.
class PlanTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(Joined(veldo::test::kTracedLines)); }
  // The ASSERTs leave only this function: in a test body that calls Load, the statements after it
  // still run.
  void Load(const std::string& text) {
    veldo::Result<Manifest> m = ParseManifest("MAIN.VFF", text);
    ASSERT_TRUE(m.ok()) << m.message();
    manifest_ = *m;
    veldo::Result<Graph> g = BuildGraph(manifest_, Macros(manifest_, BuildChoice{}), GraphSettings{"C:\\INC"});
    ASSERT_TRUE(g.ok()) << g.message();
    graph_ = *g;
  }
  // Everything built: sources and headers at 10, objects at 20, the program at 30.
  void Built(MemoryDisk* disk) {
    // The times are plain numbers of which only the order matters. Names are in upper case while
    // the make file writes MAIN.c, so the tests also rely on look-ups that ignore case.
    for (const char* f : {"C:\\PROJ\\MAIN.C", "C:\\PROJ\\UTIL.C", "C:\\PROJ\\FAST.ASM", "C:\\PROJ\\UTIL.H",
                          "C:\\INC\\STDIO.H"})
      disk->Put(f, 10);
    for (const char* f : {"C:\\PROJ\\MAIN.OBJ", "C:\\PROJ\\UTIL.OBJ", "C:\\PROJ\\FAST.OBJ"}) disk->Put(f, 20);
    disk->Put("C:\\PROJ\\MAIN.EXE", 30);
  }
  // Edge numbers serve as goals, in the order of the make file's blocks.
  std::vector<int> AllBlocks() const {
    std::vector<int> all;
    for (size_t e = 0; e < graph_.edges.size(); ++e) all.push_back(static_cast<int>(e));
    return all;
  }
  // The targets of the blocks that run, in order.
  std::vector<std::string> Run(MemoryDisk& disk, PlanOptions options = {}, std::vector<int> goals = {}) {
    // An empty goal list stands for all blocks, so this helper cannot ask for a plan without
    // goals.
    veldo::Result<Plan> plan = MakePlan(graph_, disk, goals.empty() ? AllBlocks() : goals, options, "MAIN.VFF");
    EXPECT_TRUE(plan.ok()) << plan.message();
    std::vector<std::string> targets;
    // An empty list also means that nothing needs to run; the EXPECT above has already marked the
    // test as failed, so the two cannot be confused.
    if (!plan.ok()) return targets;
    for (int e : plan->ToRun()) targets.push_back(graph_.nodes[graph_.edges[e].target].name);
    vanished_ = plan->vanished;
    return targets;
  }

  // Drive C: with C:\PROJ current: the make file's relative names are found there.
  veldo::testing::TestDrive drive_{veldo::testing::DriveLayout{"C:=", "PROJ"}};
  Manifest manifest_;
  Graph graph_;
  // Headers the latest successful plan did not find; a failed plan leaves the earlier list in
  // place.
  std::vector<std::string> vanished_;
};

// A block runs when a dependent is newer than its target, when the target is missing, or when a
// block it depends on runs. FAST.ASM at 40 is newer than FAST.OBJ at 20, so FAST.obj is made again
// and MAIN.exe after it. UTIL.C at 20 equals its object's time and starts nothing.
TEST_F(PlanTest, WhatChangedDecidesWhatRuns) {
  using Targets = std::vector<std::string>;
  struct Case {
    std::string name;
    std::function<void(MemoryDisk&)> change;
    PlanOptions options;
    Targets runs;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](MemoryDisk&) {}, {}, {}},
      {"a header in the project", [](MemoryDisk& d) { d.Put("C:\\PROJ\\UTIL.H", 40); }, {}, {"MAIN.obj", "MAIN.exe"}},
      {"a header through the include directory", [](MemoryDisk& d) { d.Put("C:\\INC\\STDIO.H", 40); }, {},
       {"MAIN.obj", "MAIN.exe"}},
      {"the assembler source", [](MemoryDisk& d) { d.Put("C:\\PROJ\\FAST.ASM", 40); }, {}, {"FAST.obj", "MAIN.exe"}},
      {"an object removed", [](MemoryDisk& d) { d.Remove("C:\\PROJ\\UTIL.OBJ"); }, {}, {"UTIL.obj", "MAIN.exe"}},
      {"an object newer than the program", [](MemoryDisk& d) { d.Put("C:\\PROJ\\UTIL.OBJ", 40); }, {}, {"MAIN.exe"}},
      {"the program removed", [](MemoryDisk& d) { d.Remove("C:\\PROJ\\MAIN.EXE"); }, {}, {"MAIN.exe"}},
      {"a dependent as old as its target", [](MemoryDisk& d) { d.Put("C:\\PROJ\\UTIL.C", 20); }, {}, {}},
      {"-B", [](MemoryDisk&) {}, {true}, {"MAIN.obj", "UTIL.obj", "FAST.obj", "MAIN.exe"}},
  };
  for (const Case& c : cases) {
    // A fresh disk for each case, so that changes do not add up.
    MemoryDisk disk;
    Built(&disk);
    c.change(disk);
    EXPECT_EQ(Run(disk, c.options), c.runs) << c.name;
    EXPECT_TRUE(vanished_.empty()) << c.name;
  }
}

TEST_F(PlanTest, EachFileIsLookedAtOnce) {
  MemoryDisk disk;
  Built(&disk);
  EXPECT_TRUE(Run(disk).empty());
  // Four targets, three sources, two headers.
  EXPECT_EQ(disk.stats(), 9);
}

// Unlike a missing source, a missing header does not fail the plan. The added X.obj block names
// util.h a second time, yet the list holds it once.
TEST_F(PlanTest, AHeaderThatIsGoneIsToldOnceAndForcesNothing) {
  // util.h named by two sources, gone since the make file was written.
  Load(Joined(veldo::test::kTracedLines) + "X.obj: C:\\PROJ\\X.c util.h\n         $(L1CC) $(L1) C:\\PROJ\\X.c\n\n");
  MemoryDisk disk;
  Built(&disk);
  // Source and object of the added block are up to date, so only the missing header could make it
  // run.
  disk.Put("C:\\PROJ\\X.C", 10);
  disk.Put("C:\\PROJ\\X.OBJ", 20);
  disk.Remove("C:\\PROJ\\UTIL.H");
  EXPECT_TRUE(Run(disk).empty());
  EXPECT_EQ(vanished_, std::vector<std::string>{"util.h"});
}

TEST_F(PlanTest, ATargetAsksOnlyForWhatItNeeds) {
  MemoryDisk disk;
  Built(&disk);
  disk.Put("C:\\PROJ\\UTIL.C", 40);
  disk.Put("C:\\PROJ\\FAST.ASM", 40);
  // Goal 1 is the block of UTIL.obj. FAST.ASM has changed as well, but UTIL.obj does not need it,
  // and the link that uses UTIL.obj is not asked for.
  EXPECT_EQ(Run(disk, {}, {1}), std::vector<std::string>{"UTIL.obj"});
}

// MAIN.BAK is never on the disk. Its block runs alone when all else is current, and after the link
// when UTIL.C has changed.
TEST_F(PlanTest, APlaceboBlockAlwaysRunsInItsPlace) {
  Load(Joined(veldo::test::kTracedLines) + "MAIN.BAK:  placebo\n         copy MAIN.exe A:\\\n\n");
  MemoryDisk disk;
  Built(&disk);
  // Run only makes the plan and executes nothing, so the same disk can be used again below.
  EXPECT_EQ(Run(disk), std::vector<std::string>{"MAIN.BAK"});
  disk.Put("C:\\PROJ\\UTIL.C", 40);
  EXPECT_EQ(Run(disk), (std::vector<std::string>{"UTIL.obj", "MAIN.exe", "MAIN.BAK"}));
}

TEST_F(PlanTest, MissingFilesStopTheBuildBeforeAnythingRuns) {
  struct Case {
    std::string remove;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"C:\\PROJ\\UTIL.C", "source C:\\PROJ\\UTIL.c not found (MAIN.VFF, line 44)"},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    Built(&disk);
    disk.Remove(c.remove);
    // MakePlan is called directly because Run expects success.
    veldo::Result<Plan> plan = MakePlan(graph_, disk, AllBlocks(), {}, "MAIN.VFF");
    EXPECT_FALSE(plan.ok());
    EXPECT_EQ(plan.message(), c.message);
  }
  // An object that no block makes (a picked header is listed among the link's dependents).
  Load(Joined(veldo::test::kTracedLines) + "LIB.exe: MAIN.obj UTIL.h.obj\n         $(LNCC) x\n\n");
  MemoryDisk disk;
  Built(&disk);
  veldo::Result<Plan> plan = MakePlan(graph_, disk, AllBlocks(), {}, "MAIN.VFF");
  // The line named is the dependency line of the block that wants the file, here the first one
  // after the traced text.
  EXPECT_EQ(plan.message(), "UTIL.h.obj not found, and no action block makes it (MAIN.VFF, line 53)");
}

}  // namespace
}  // namespace vfmake
