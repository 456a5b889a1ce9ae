#include "common/window/rect.h"

#include <gtest/gtest.h>

namespace win {
namespace {

constexpr Rect kScreen{0, 0, 24, 79};

TEST(RectTest, SizeEmptinessAndCells) {
  struct Case {
    Rect rect;
    int height, width;
    bool empty;
  } cases[] = {
      {{4, 8, 22, 70}, 19, 63, false},
      {{5, 5, 5, 5}, 1, 1, false},   // one cell
      {{5, 5, 4, 10}, 0, 6, true},   // bottom above top
      {{5, 5, 10, 3}, 6, -1, true},  // right before left
      {{0, 0, -1, -1}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.top << "," << c.rect.left << "," << c.rect.bottom
                                    << "," << c.rect.right);
    EXPECT_EQ(c.rect.height(), c.height);
    EXPECT_EQ(c.rect.width(), c.width);
    EXPECT_EQ(c.rect.empty(), c.empty);
  }

  // Both ends are counted in: the four corners are inside, one step past any edge is not.
  const Rect r{3, 10, 7, 20};
  for (auto [row, col] : {std::pair{3, 10}, {3, 20}, {7, 10}, {7, 20}, {5, 15}})
    EXPECT_TRUE(r.Contains(row, col)) << row << "," << col;
  for (auto [row, col] : {std::pair{2, 15}, {8, 15}, {5, 9}, {5, 21}})
    EXPECT_FALSE(r.Contains(row, col)) << row << "," << col;
  EXPECT_FALSE((Rect{5, 5, 4, 10}).Contains(5, 5));
}

TEST(RectTest, DerivedRectangles) {
  const Rect frame{4, 8, 22, 70};
  struct Case {
    const char* what;
    Rect got, expected;
  } cases[] = {
      {"inside a border", frame.Inset(1), {5, 9, 21, 69}},
      {"no border", frame.Inset(0), frame},
      {"one row across", frame.Row(10), {10, 8, 10, 70}},
      {"moved", frame.Moved(-4, 2), {0, 10, 18, 72}},
      {"of a size", RectOfSize(3, 20, 13, 46), {3, 20, 15, 65}},
      // 63 wide on 80 columns: 17 over, 8 to the left, 9 to the right; the rows stay.
      {"centred across", (Rect{4, 0, 22, 62}).CentredAcross(kScreen), frame},
      // 17 high on 25 rows; the columns stay.
      {"centred down", (Rect{0, 8, 16, 70}).CentredDown(kScreen), {4, 8, 20, 70}},
      {"centred in an area", (Rect{0, 0, 2, 9}).CentredAcross({0, 10, 0, 29}), {0, 15, 2, 24}},
      {"wider than the area", (Rect{0, 0, 0, 89}).CentredAcross(kScreen), {0, -5, 0, 84}},
      {"overlap", Intersection({2, 2, 10, 10}, {5, -3, 30, 7}), {5, 2, 10, 7}},
      {"the screen cuts", Intersection({-1, 70, 26, 90}, kScreen), {0, 70, 24, 79}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  EXPECT_TRUE(Intersection({0, 0, 3, 3}, {4, 0, 8, 3}).empty());  // side by side
  EXPECT_TRUE(Intersection({0, 0, 3, 3}, {0, 5, 3, 8}).empty());
}

}  // namespace
}  // namespace win
