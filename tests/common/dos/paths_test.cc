#include "common/dos/paths.h"

#include <gtest/gtest.h>

#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

TEST(DosTextRules, LooksLikeDosPath) {
  EXPECT_TRUE(LooksLikeDosPath("C:\\X"));
  EXPECT_TRUE(LooksLikeDosPath("d:file"));
  EXPECT_TRUE(LooksLikeDosPath("SRC\\MAIN.C"));
  EXPECT_FALSE(LooksLikeDosPath("-o"));
  EXPECT_FALSE(LooksLikeDosPath("main.c"));
}

using DosPathLookup = test::TempDrive;

TEST_F(DosPathLookup, AbsolutePathNormalisesAndNeverLeavesTheRoot) {
  MakeHostDir("SRC/INC");
  // Gives C: a current directory below its root, so that relative paths and a bare "C:" differ
  // from paths taken from the root.
  ASSERT_TRUE(ChangeDirectory("C:\\SRC"));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"MAIN.C", "C:\\SRC\\MAIN.C"},
      {"INC\\..\\.\\X.H", "C:\\SRC\\X.H"},
      {"\\A/B\\\\C", "C:\\A\\B\\C"},
      {"..\\..\\..\\..", "C:\\"},
      {"c:..\\..\\ETC", "C:\\ETC"},
      {"C:\\..\\..\\TOP", "C:\\TOP"},
      {"C:", "C:\\SRC"},
  };
  // For "c:..\..\ETC" the first ".." goes from SRC to the root, the second has no effect, and ETC
  // follows. The "?" turns a missing result into an ordinary mismatch.
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.in).value_or("?"), c.out) << c.in;
  EXPECT_FALSE(AbsolutePath("Q:\\X").has_value());
  // However many ".." there are, the host path stays inside the drive's directory.
  EXPECT_EQ(ToHostPath("..\\..\\..\\etc\\passwd").value(), root_ + "/etc/passwd");
}

TEST_F(DosPathLookup, CaseBlindComponentLookup) {
  MakeHostDir("Src/Inc");
  MakeHostFile("Src/Inc/Defs.H", "x");
  MakeHostFile("VELDO.INI");
  EXPECT_EQ(ToHostPath("C:\\SRC\\INC\\DEFS.H").value(), root_ + "/Src/Inc/Defs.H");
  EXPECT_EQ(ToHostPath("src/inc/defs.h").value(), root_ + "/Src/Inc/Defs.H");
  EXPECT_EQ(ToHostPath("veldo.ini").value(), root_ + "/VELDO.INI");
  // A missing component and all after it are kept as spelled.
  EXPECT_EQ(ToHostPath("SRC\\NEW\\File.c").value(), root_ + "/Src/NEW/File.c");
  auto r = ResolvePath("src\\inc\\defs.h");
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->exists);
  EXPECT_EQ(r->dos, "C:\\Src\\Inc\\Defs.H");
  // A missing file still resolves to a value, with exists false; having no value is kept for paths
  // that cannot be mapped.
  EXPECT_FALSE(ResolvePath("src\\nothing").value().exists);
}

TEST_F(DosPathLookup, ExactSpellingWinsOverAFoldedMatch) {
  MakeHostFile("main.c", "lower");
  MakeHostFile("MAIN.C", "upper");
  // In byte order capitals come before small letters, so the three names sort as MAIN.C, Main.C,
  // main.c. This decides the lookup below that matches none of them exactly.
  MakeHostFile("Main.C", "mixed");
  EXPECT_EQ(ToHostPath("main.c").value(), root_ + "/main.c");
  EXPECT_EQ(ToHostPath("Main.C").value(), root_ + "/Main.C");
  // No exact spelling: the first of the folded matches in byte order.
  EXPECT_EQ(ToHostPath("MAIN.c").value(), root_ + "/MAIN.C");
}

TEST_F(DosPathLookup, ExactHitsNeedNoListing) {
  MakeHostDir("SRC");
  MakeHostFile("SRC/MAIN.C");
  auto& counters = testing::PathLookupCounters();
  counters = {};
  ToHostPath("C:\\SRC\\MAIN.C");
  // One stat for each component, SRC and MAIN.C, and as both are spelled exactly no directory has
  // to be listed.
  EXPECT_EQ(counters.stats, 2u);
  EXPECT_EQ(counters.listings, 0u);
  counters = {};
  ToHostPath("C:\\src\\main.c");
  // Neither component exists as typed, so the root is listed to find SRC, and then SRC to find
  // MAIN.C.
  EXPECT_EQ(counters.listings, 2u);
  EXPECT_EQ(counters.cached, 0u);  // just changed: too fresh to keep
}

TEST_F(DosPathLookup, CachedListingsFollowChangesToTheDirectory) {
  MakeHostDir("Src");
  MakeHostFile("Src/Main.c");
  // Keep every listing, however fresh, so that the changes below hit a cached one;
  // each change waits for the next tick of a coarse file-system clock.
  testing::SetListingSettleSeconds(-100);
  // Waits 50 milliseconds.
  auto next_tick = [] { usleep(50'000); };
  auto& counters = testing::PathLookupCounters();
  counters = {};
  EXPECT_EQ(ToHostPath("SRC\\MAIN.C").value(), Host("Src/Main.c"));
  EXPECT_EQ(counters.listings, 2u);
  counters = {};
  EXPECT_EQ(ToHostPath("src\\main.c").value(), Host("Src/Main.c"));
  EXPECT_EQ(ToHostPath("src\\other.c").value(), Host("Src/other.c"));
  EXPECT_EQ(counters.listings, 0u);
  // Two lookups through two directories each make four cached listings. The missing other.c is
  // answered from the cache too.
  EXPECT_EQ(counters.cached, 4u);
  // A new entry, a removed one and a rename are all seen at once.
  next_tick();
  MakeHostFile("Src/new.C");
  EXPECT_EQ(ToHostPath("SRC\\NEW.C").value(), Host("Src/new.C"));
  next_tick();
  std::filesystem::remove(Host("Src/Main.c"));
  EXPECT_FALSE(ResolvePath("SRC\\MAIN.C")->exists);
  next_tick();
  std::filesystem::rename(Host("Src"), Host("Source"));
  EXPECT_EQ(ToHostPath("SOURCE\\NEW.C").value(), Host("Source/new.C"));
  // The old name must be gone as well: a stale listing of the root would still offer Src.
  EXPECT_FALSE(ResolvePath("SRC")->exists);
  // The setting outlives this test, so the normal value is put back for those that follow.
  testing::SetListingSettleSeconds(testing::kNormalListingSettleSeconds);
}

TEST_F(DosPathLookup, ToDosPathMapsThroughTheLongestRoot) {
  MakeHostDir("d/sub");
  drive_.Map("C:=;D:=d");
  EXPECT_EQ(ToDosPath(root_ + "/x/y.c").value(), "C:\\x\\y.c");
  EXPECT_EQ(ToDosPath(root_ + "/d/sub/z.c").value(), "D:\\sub\\z.c");
  EXPECT_EQ(ToDosPath(root_ + "/d").value(), "D:\\");
  EXPECT_EQ(ToDosPath(root_ + "/dd").value(), "C:\\dd");  // whole components only
  EXPECT_EQ(ToDosPath(root_ + "/d/../q").value(), "C:\\q");
  EXPECT_EQ(ToDosPath("rel.c").value(), "C:\\rel.c");
  EXPECT_FALSE(ToDosPath("/proc/self").has_value());
}

}  // namespace
}  // namespace dos
