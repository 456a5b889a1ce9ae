/*
 * Tests the lookup of one topic in a help text, then the help window as a user reaches it: F1 in a
 * running menu, a direct call, and F1 while GetKey waits. The fixture writes a two-topic file and
 * registers it with the kit before each test. Keys and checks are queued first, in the order they
 * must happen, because the calls that read them return only when their window is closed.
 */
#include "common/window/help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/window/keyboard.h"
#include "common/window/menu.h"
#include "kit_fixture.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace win {
namespace {

// Numbers match whole: 12 is not found in 120, nor 2 in 12. Carriage returns and the blank last
// line are dropped, the tab becomes one space, and a failed search empties the vector filled by
// the one before.
TEST(HelpTopics, FindsTheLinesOfOneCategory) {
  const std::string text = "@1\nfirst\n@12\r\nline a\r\n\tline b\r\n\r\n@120\nother\n";
  std::vector<std::string> lines;
  EXPECT_TRUE(FindHelpTopic(text, 12, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"line a", " line b"}));
  EXPECT_TRUE(FindHelpTopic(text, 120, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"other"}));
  EXPECT_FALSE(FindHelpTopic(text, 2, &lines));
  EXPECT_TRUE(lines.empty());
}

class HelpTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::string topics;
    // More lines than the 25-row screen can hold, so topic 24 has to be paged.
    for (int i = 1; i <= 40; ++i) topics += "text line " + std::to_string(i) + "\n";
    ASSERT_TRUE(dos::WriteWholeFile("C:\\VELDO.HLP", dos::FileKind::Text,
                                    "@21\nHelp for Pick.\n@24\n" + topics));
    HelpSetup setup;
    setup.file = "C:\\VELDO.HLP";
    setup.frame_attr = 0x1B;
    setup.text_attr = 0x13;
    setup.title = "[ Help ]";
    DefineHelp(kit(), setup);
  }
  bool Shows(const std::string& text) {
    for (int r = 0; r < ScreenRows(kit()); ++r)
      if (ScreenCells(kit()).RowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  veldo::testing::TestDrive drive_;
};

TEST_F(HelpTest, HelpKeyShowsTheHighlightedItemsTopic) {
  Menu m;
  m.window = {{5, 5, 8, 20}, kSingleBorder, 7, 7};
  m.items = {{.row = 0, .text = "Pick", .letter = 'P', .tag = 21, .help = 21},
             {.row = 1, .text = "Macros", .letter = 'M', .tag = 24, .help = 24}};
  screen().QueueKey(kF1);
  screen().QueueCall([this] {
    EXPECT_TRUE(Shows("Help for Pick."));
    EXPECT_TRUE(Shows("[ Help ]"));
  });
  screen().QueueKeys({kF1, kEsc, kDown, kF1});  // F1 inside help does nothing more
  screen().QueueCall([this] { EXPECT_TRUE(Shows("text line 1 ")); });
  screen().QueueKeys({kPgDn, kEnd});
  screen().QueueCall([this] {
    EXPECT_TRUE(Shows("text line 40"));
    EXPECT_FALSE(Shows("text line 1 "));
  });
  screen().QueueKeys({kEsc, kEsc});
  RunMenu(kit(), m);
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(HelpTest, MissingFileOrCategoryIsSaidInTheWindow) {
  screen().QueueCall([this] { EXPECT_TRUE(Shows("No help for category 999")); });
  screen().QueueKey(kEsc);
  ShowHelp(kit(), 999);
  // Missing, or a file of the kernel's (a page map's reads never end): not found.
  drive_.Map("C:=;E:=/proc");
  ASSERT_EQ(symlink("/proc/self/pagemap", drive_.Host("PAGEMAP.HLP").c_str()), 0);
  for (const char* file : {"C:\\NOPE.HLP", "C:\\PAGEMAP.HLP", "E:\\self\\status"}) {
    SCOPED_TRACE(file);
    HelpSetup unreadable = CurrentHelp(kit());
    unreadable.file = file;
    DefineHelp(kit(), unreadable);
    // No menu runs here to set the category, so it is set by hand.
    SetHelpCategory(kit(), 21);
    screen().QueueKey(kF1);
    screen().QueueCall([this] { EXPECT_TRUE(Shows("Help file not found:")); });
    // Help takes F1 and Esc for itself, so GetKey returns only the x.
    screen().QueueKeys({kEsc, CharKey('x')});
    EXPECT_EQ(GetKey(kit()), CharKey('x'));
  }
}

}  // namespace
}  // namespace win
