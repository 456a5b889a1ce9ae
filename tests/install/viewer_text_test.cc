#include "install/viewer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace installer {
namespace {

std::string NumberedLines(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "line " + std::to_string(i) + "\n";
  return out;
}

TEST(LoadViewerText, CutsLongLinesIntoSlotsOf77AndStopsAtCarriageReturns) {
  ViewerText t = LoadViewerText(std::string(100, 'a') + "\n" + std::string(77, 'b') + "\nab\rcd\nlast");
  ASSERT_EQ(t.lines.size(), 5u);
  EXPECT_EQ(t.lines[0], std::string(77, 'a'));
  EXPECT_EQ(t.lines[1], std::string(23, 'a'));
  EXPECT_EQ(t.lines[2], std::string(77, 'b'));
  EXPECT_EQ(t.lines[3], "ab");
  EXPECT_EQ(t.lines[4], "last");
  EXPECT_FALSE(t.too_long);
  EXPECT_TRUE(LoadViewerText("").lines.empty());
  EXPECT_EQ(LoadViewerText("\n\n").lines.size(), 2u);
}

// A tab fills blanks to the next multiple of 8 columns of its display line, never past
// the line's 77 columns; the cut into lines of 77 counts the expanded columns.
TEST(LoadViewerText, ExpandsATabToTheNextMultipleOf8Columns) {
  struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"\tx", {std::string(8, ' ') + "x"}},
      {"abc\tx\ty", {"abc" + std::string(5, ' ') + "x" + std::string(7, ' ') + "y"}},
      {"1234567\tx", {"1234567 x"}},                      // one blank to column 8
      {"12345678\tx", {"12345678" + std::string(8, ' ') + "x"}},  // a whole stop
      {"\t\t", {std::string(16, ' ')}},
      // Column 72: the next stop (80) is past the line, so the tab fills to 77 and
      // the next character starts the following line.
      {std::string(72, 'a') + "\tz", {std::string(72, 'a') + std::string(5, ' '), "z"}},
      // A tab that finds its line full starts the next one and expands there.
      {std::string(77, 'a') + "\tz", {std::string(77, 'a'), std::string(8, ' ') + "z"}},
      // Ten tabs fill a line (the tenth stops at 77); an eleventh starts the next.
      {std::string(10, '\t'), {std::string(77, ' ')}},
      {std::string(11, '\t'), {std::string(77, ' '), std::string(8, ' ')}},
      // A carriage return still ends the shown text of its line.
      {"a\tb\rc\td", {"a" + std::string(7, ' ') + "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ViewerText t = LoadViewerText(c.text + "\n");
    EXPECT_EQ(t.lines, c.lines);
    for (const std::string& line : t.lines) EXPECT_EQ(line.find('\t'), std::string::npos);
  }
}

TEST(LoadViewerText, KeepsTheFirst1000LinesOfALongerFile) {
  ViewerText exact = LoadViewerText(NumberedLines(1000));
  EXPECT_EQ(exact.lines.size(), 1000u);
  EXPECT_FALSE(exact.too_long);
  ViewerText longer = LoadViewerText(NumberedLines(1001));
  EXPECT_EQ(longer.lines.size(), 1000u);
  EXPECT_TRUE(longer.too_long);
  EXPECT_EQ(longer.lines.back(), "line 999");
}

// Runs the browse loop's bookkeeping: a key, then the mark, then the page.
struct Browse {
  ViewerState s;
  PageRange shown{0, 0};
  explicit Browse(long lines) : s(StartViewer(25, lines)) {
    s.thumb = ThumbPosition(s, 0, 0);
    shown = ShowPageRange(&s, 0);
  }
  void Press(win::KeyCode key) {
    ASSERT_TRUE(ApplyViewerKey(&s, key));
    s.thumb = ThumbPosition(s, s.percent, s.next_line);
    shown = ShowPageRange(&s, s.next_line);
  }
};

TEST(ViewerBrowse, EndShowsTheLastPageWithTheMarkAtTheBottomAndHomeReturns) {
  Browse b(100);
  EXPECT_EQ(b.s.page, 19);
  EXPECT_EQ(b.s.thumb, 2);
  EXPECT_EQ(b.shown.start, 0);
  EXPECT_EQ(b.shown.end, 19);
  b.Press(win::kEnd);
  EXPECT_EQ(b.shown.start, 81);
  EXPECT_EQ(b.shown.end, 100);
  EXPECT_EQ(b.s.thumb, 18);
  b.Press(win::kHome);
  EXPECT_EQ(b.shown.start, 0);
  EXPECT_EQ(b.s.thumb, 2);
}

TEST(ViewerBrowse, LinesAndPagesMoveAsTheKeysSay) {
  Browse b(100);
  b.Press(win::kUp);  // at the first line: stays
  EXPECT_EQ(b.shown.start, 0);
  EXPECT_EQ(b.s.percent, 0);
  EXPECT_EQ(b.s.thumb, 2);
  b.Press(win::kDown);
  EXPECT_EQ(b.shown.start, 1);
  EXPECT_EQ(b.s.percent, 1);
  EXPECT_EQ(b.s.thumb, 3);  // past the top: one below it
  b.Press(win::kPgDn);
  EXPECT_EQ(b.shown.start, 20);
  EXPECT_EQ(b.s.percent, 20);
  EXPECT_EQ(b.s.thumb, 2 + static_cast<int>(16 * 20 * 0.01));
  b.Press(win::kUp);
  EXPECT_EQ(b.shown.start, 19);
  b.Press(win::kPgUp);
  EXPECT_EQ(b.shown.start, 0);
  EXPECT_EQ(b.s.thumb, 2);
  EXPECT_FALSE(ApplyViewerKey(&b.s, 0x1E61));  // any other key changes nothing
}

TEST(ViewerBrowse, AShortFileShowsWholeAndPgDnAndEndShowTheSamePage) {
  for (long lines : {19L, 5L}) {
    Browse b(lines);
    EXPECT_EQ(b.shown.start, 0);
    EXPECT_EQ(b.shown.end, lines);
    b.Press(win::kPgDn);
    EXPECT_EQ(b.shown.start, 0);
    EXPECT_EQ(b.shown.end, lines);
    b.Press(win::kEnd);
    EXPECT_EQ(b.shown.start, 0);
    EXPECT_EQ(b.shown.end, lines);
    EXPECT_EQ(b.s.thumb, 18);
  }
}

TEST(ViewerBrowse, AnEmptyFileKeepsThePercentAtZero) {
  Browse b(0);
  EXPECT_EQ(b.shown.start, 0);
  EXPECT_EQ(b.shown.end, 0);
  for (win::KeyCode k : {win::kDown, win::kPgDn, win::kUp, win::kPgUp}) {
    b.Press(k);
    EXPECT_EQ(b.s.percent, 0);
    EXPECT_EQ(b.shown.end, 0);
  }
}

}  // namespace
}  // namespace installer
