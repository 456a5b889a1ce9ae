// The whole-screen comparison the golden tests use: a missing golden fails and says
// how to make one; a changed cell shows as its row, expected above actual, with a
// caret under the column and, for attributes, the two bytes.
#include "support/screen_grid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/window/cell_buffer.h"
#include "common/window/headless_backend.h"

namespace veldo::testing {
namespace {

TEST(GoldenScreenComparison, AMissingGoldenFailsAndSaysHowToMakeIt) {
  // An update run would write the file instead of failing; this test wants the check.
  const char* update = std::getenv("VELDO_UPDATE_GOLDEN");
  const std::optional<std::string> saved = update ? std::optional<std::string>(update) : std::nullopt;
  unsetenv("VELDO_UPDATE_GOLDEN");
  win::HeadlessBackend screen(3, 10);
  const std::optional<std::string> mismatch = GoldenMismatch(ScreenGrid(screen), "no_such_screen");
  if (saved) setenv("VELDO_UPDATE_GOLDEN", saved->c_str(), 1);
  ASSERT_TRUE(mismatch.has_value());
  EXPECT_NE(mismatch->find("no golden screen " + GoldenPath("no_such_screen").string()), std::string::npos)
      << *mismatch;
  EXPECT_NE(mismatch->find("VELDO_UPDATE_GOLDEN=1"), std::string::npos) << *mismatch;
  EXPECT_FALSE(std::filesystem::exists(GoldenPath("no_such_screen")));
}

TEST(GoldenScreenComparison, AChangedCellShowsAsItsRowWithTheColumnMarked) {
  win::HeadlessBackend before(3, 10), after(3, 10);
  const win::Cell letter{'x', 0x07}, other{'y', 0x1E};
  before.DrawCells(1, 4, &letter, 1);
  after.DrawCells(1, 4, &other, 1);
  EXPECT_EQ(grid_detail::GridDiff(ScreenGrid(before), ScreenGrid(before)),
            "every row is the same; the files differ around them (rulers, line ends)\n");
  EXPECT_EQ(grid_detail::GridDiff(ScreenGrid(before), ScreenGrid(after)),
            "text row 1:\n"
            "  expected |    x     |\n"
            "  actual   |    y     |\n"
            "                ^\n"
            "attribute letters:\n"
            "  expected a=07\n"
            "  actual   a=07 b=1E\n"
            "attribute row 1:\n"
            "  expected |aaaaaaaaaa|\n"
            "  actual   |aaaabaaaaa|\n"
            "                ^\n"
            "    column 4: expected 07, actual 1E\n");
}

}  // namespace
}  // namespace veldo::testing
