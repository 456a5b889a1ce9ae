#include "common/window/framed_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit_fixture.h"

namespace win {
namespace {

using FramedWindowTest = KitTest;

constexpr FrameColours kColours{0x1B, 0x1E, 0x0D};

// The screen's cells: characters and attributes.
std::vector<Cell> Cells(Kit& kit) { return ScreenCells(kit).cells(); }

// The same window drawn the long way: a spec with the border and inside attributes, an
// Open, and a Title in the title attribute.
std::vector<Cell> DrawnByHand(const Frame& f, const FrameColours& c) {
  Kit kit;
  StartHeadlessScreen(kit, 25, 80);
  Window w(kit);
  w.Open({f.bounds, f.border, c.border, c.inside, f.centring});
  if (!f.title.empty()) w.Title(f.title, f.title_position, c.title);
  std::vector<Cell> cells = Cells(kit);
  w.Close();
  EndScreen(kit);
  return cells;
}

TEST_F(FramedWindowTest, DrawsWhatTheSpecOpenAndTitleDrew) {
  const std::vector<Frame> frames = {
      {{3, 0, 23, 79}, "[ Right ]", TitlePosition::kRight},
      {{4, 8, 22, 70}, "[ Centre ]", TitlePosition::kCentre, kSingleBorder, kCentreHorizontal},
      {{4, 8, 20, 70}, "[ Left ]", TitlePosition::kLeft, kDoubleBorder, kCentreBoth},
      {{0, 0, 2, 79}, "", TitlePosition::kCentre},                              // no title
      {{10, 23, 12, 30}, "[ Longer than the border ]", TitlePosition::kRight},  // cut
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.title);
    Window w = FramedWindow(kit(), f, kColours);
    ASSERT_TRUE(w.is_open());
    EXPECT_EQ(Cells(kit()), DrawnByHand(f, kColours));
    EXPECT_EQ(w.border_attr(), kColours.border);
    EXPECT_EQ(w.inside_attr(), kColours.inside);
  }
  // Each window closed at the end of its turn and put the screen back.
  EXPECT_EQ(WindowCount(kit()), 0);
  EXPECT_EQ(Row(3), std::string(80, ' '));
}

TEST_F(FramedWindowTest, TitleIsInTheTitleColourAndTheBorderInTheBorderColour) {
  Window w = FramedWindow(kit(), {{2, 10, 6, 40}, "[ T ]", TitlePosition::kLeft}, kColours);
  const CellBuffer& cells = ScreenCells(kit());
  EXPECT_EQ(Row(2).substr(11, 5), "[ T ]");
  EXPECT_EQ(cells.At(2, 11).attr, kColours.title);
  EXPECT_EQ(cells.At(2, 20).attr, kColours.border);
  EXPECT_EQ(cells.At(4, 20).attr, kColours.inside);
  // A window opened by the kit on the same frame uses the same spec.
  const WindowSpec spec = FrameSpec({{2, 10, 6, 40}}, kColours);
  EXPECT_EQ(spec.border_attr, kColours.border);
  EXPECT_EQ(spec.inside_attr, kColours.inside);
  EXPECT_EQ(spec.border, kDoubleBorder);
}

TEST_F(FramedWindowTest, AFrameThatDoesNotFitOpensNothingAndWritesNoTitle) {
  const std::vector<Cell> before = Cells(kit());
  Window w(kit());
  EXPECT_EQ(OpenFramed(w, {{3, 0, 30, 79}, "[ Too tall ]"}, kColours), kInvalidCoordinates);
  EXPECT_FALSE(w.is_open());
  EXPECT_EQ(Cells(kit()), before);
  EXPECT_EQ(OpenFramed(w, {{3, 0, 10, 79}, "[ Fits ]"}, kColours), kOk);
  EXPECT_NE(Row(3).find("[ Fits ]"), std::string::npos);
}

}  // namespace
}  // namespace win
