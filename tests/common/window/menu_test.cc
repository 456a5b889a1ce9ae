/*
 * Runs whole menus from scripted keys and mouse clicks and checks what a user would see and what
 * the program was told. RunMenu returns only when the menu ends, so each test queues its input
 * beforehand, with calls between the keys that look at the screen at that moment. The highlighted
 * item is found by its attribute, the depth of open menus by the window count, and the actions by
 * a log of names and tags in the order they ran. Most tests share one menu tree and change single
 * items of it before the run.
 */
#include "common/window/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "kit_fixture.h"

namespace win {
namespace {

// All four differ, so the attribute of a cell is enough to tell a label, its letter, a disabled
// item and the bar apart.
constexpr std::uint8_t kText = 0x1F, kLetter = 0x1E, kDisabled = 0x17, kBar = 0x70;

// A menu system shaped like a program's main menu: a bar with pull-downs, one of
// them with a submenu, one item disabled.
class MenuTest : public KitTest {
 protected:
  std::vector<std::string> log;

  // The tag is read when the action runs, not when it is made. Both items of the Macros menu can
  // therefore share the name "macro" and still log as macro:241 and macro:245.
  std::function<void()> Log(std::string what) {
    return [this, what] { log.push_back(what + ":" + std::to_string(SelectedTag(kit()))); };
  }

  Menu Pulldown(int top, int left, int bottom, int right, int first_tag) {
    Menu m;
    m.window = {{top, left, bottom, right}, kDoubleBorder, 0x1B, 0x1B};
    m.text_attr = kText;
    m.letter_attr = kLetter;
    m.disabled_attr = kDisabled;
    m.bar_attr = kBar;
    // The tag of the item the bar starts on; if that item cannot be chosen, the bar goes to one
    // that can.
    m.first_tag = first_tag;
    return m;
  }

  // Inner menus are made first, because the item that opens one holds a pointer to it. Item rows
  // and columns count from inside the border: row 0 of a pull-down whose top is 2 is screen row 3.
  Menu Build() {
    auto macros = std::make_shared<Menu>(Pulldown(6, 28, 9, 38, 241));
    macros->items = {
        {.row = 0, .text = "Lang 1", .letter = '1', .tag = 241, .help = 24, .action = Log("macro")},
        {.row = 1, .text = "Librarian", .letter = 'i', .tag = 245, .help = 24, .action = Log("macro")},
    };
    auto make = std::make_shared<Menu>(Pulldown(2, 13, 7, 30, 21));
    // Reset has an action although it is disabled, so choosing it by mistake would show in the
    // log. Macros has none, so opening its submenu logs nothing.
    make->items = {
        {.row = 0, .text = "Pick", .letter = 'P', .tag = 21, .help = 21, .action = Log("pick")},
        {.row = 1, .text = "Reset", .letter = 'R', .tag = 22, .help = 22, .action = Log("reset"),
         .disabled = true},
        {.row = 2, .text = "Macros", .letter = 'M', .tag = 24, .help = 24, .submenu = macros},
        {.row = 3, .text = "A label far too long for this window", .letter = 'A', .tag = 29,
         .action = Log("long")},
    };
    auto quit = std::make_shared<Menu>(Pulldown(2, 67, 5, 72, 51));
    // Only "Yes" closes the whole menu system.
    quit->items = {
        {.row = 0, .text = "Yes", .letter = 'Y', .tag = 51, .help = 5, .action = Log("yes"), .closes = true},
        {.row = 1, .text = "No", .letter = 'N', .tag = 52, .help = 5},
    };
    auto setup = std::make_shared<Menu>(Pulldown(2, 32, 5, 44, 31));
    setup->items = {
        {.row = 0, .text = "Color", .letter = 'C', .tag = 31, .action = Log("color")},
        {.row = 1, .text = "Save", .letter = 'a', .tag = 37, .action = Log("save")},
    };
    Menu bar;
    bar.window = {{0, 0, 2, 79}, kDoubleBorder, 0x1B, 0x1B};
    bar.layout = MenuLayout::kHorizontal;
    bar.text_attr = kText;
    bar.letter_attr = kLetter;
    bar.disabled_attr = kDisabled;
    bar.bar_attr = kBar;
    // MAKE, not the first item, is highlighted when the bar opens.
    bar.first_tag = 2;
    bar.on_open = [this] { log.push_back("bar-open"); };
    // An item with both an action and a submenu runs the action each time its pull-down opens,
    // which is how the tests see the bar's moves in the log.
    bar.items = {
        {.row = 0, .col = 1, .text = "F1: HELP", .letter = 'H', .tag = 1, .action = Log("help")},
        {.row = 0, .col = 17, .text = "MAKE", .letter = 'M', .tag = 2, .action = Log("bar"),
         .hotkey = kAltM, .submenu = make},
        {.row = 0, .col = 31, .text = "SETUP", .letter = 'S', .tag = 3, .action = Log("bar"),
         .hotkey = kAltS, .submenu = setup},
        {.row = 0, .col = 66, .text = "QUIT", .letter = 'Q', .tag = 5, .action = Log("bar"),
         .hotkey = kAltQ, .submenu = quit},
    };
    return bar;
  }

  // The text of the highlighted cells on a screen row (attribute kBar).
  std::string Highlighted(int row) {
    // Collects only cells in the bar's attribute. The item's letter has to take that attribute
    // too, or MAKE would come back as "AKE".
    std::string out;
    for (int c = 0; c < ScreenCols(kit()); ++c)
      if (ScreenCells(kit()).At(row, c).attr == kBar) out += static_cast<char>(ScreenCells(kit()).At(row, c).ch);
    return out;
  }
};

TEST_F(MenuTest, LettersInEitherCaseOpenAndChoose) {
  Menu bar = Build();
  screen().QueueKeys({CharKey('m'), CharKey('p'), CharKey('M'), CharKey('I'), kEsc, kEsc, kEsc});
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:2", "pick:21", "macro:245"}));
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(MenuTest, ArrowsSkipDisabledItemsAndWrap) {
  Menu bar = Build();
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(1), "MAKE"); });
  screen().QueueKeys({kLeft});
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(1), "F1: HELP"); });
  screen().QueueKeys({kLeft});  // wraps to the last item
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(1), "QUIT"); });
  // From QUIT, Right wraps to F1: HELP and then reaches MAKE; Down opens it.
  screen().QueueKeys({kRight, kRight, kDown});  // MAKE's pull-down
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(3), "Pick"); });
  screen().QueueKeys({kDown});  // Reset is disabled
  screen().QueueCall([this] {
    EXPECT_EQ(Highlighted(5), "Macros");
    EXPECT_EQ(ScreenCells(kit()).At(4, 14).attr, kDisabled);
  });
  // From Macros the first Up passes Reset and lands on Pick; the second wraps to the long label,
  // tag 29, which Enter then runs.
  screen().QueueKeys({kUp, kUp});  // Pick, then wrap to the last item
  screen().QueueKeys({kEnter, kEsc, kEsc});
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:2", "long:29"}));
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
  Menu bar = Build();
  // The same letter twice: the bar takes the first m for MAKE, the open pull-down the second for
  // Macros. With the bar that makes three windows.
  screen().QueueKeys({CharKey('m'), CharKey('m')});
  screen().QueueCall([this] { EXPECT_EQ(WindowCount(kit()), 3); });
  screen().QueueKey(kEsc);
  screen().QueueCall([this] {
    EXPECT_EQ(WindowCount(kit()), 2);
    EXPECT_EQ(Highlighted(5), "Macros");  // back on the item that opened it
  });
  screen().QueueKey(kEsc);
  screen().QueueCall([this] { EXPECT_EQ(WindowCount(kit()), 1); });
  screen().QueueKey(kEsc);
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
  EXPECT_EQ(WindowCount(kit()), 0);
}

TEST_F(MenuTest, LeftAndRightInAPulldownOpenTheNeighbour) {
  Menu bar = Build();
  // Right closes MAKE and opens SETUP in its place instead of moving inside the pull-down.
  screen().QueueKeys({CharKey('m'), kRight});
  screen().QueueCall([this] {
    EXPECT_EQ(Highlighted(1), "SETUP");
    EXPECT_EQ(Highlighted(3), "Color");
  });
  // The first Left opens MAKE again, hence the second bar:2 in the log. The second only highlights
  // F1: HELP: its action does not run, so no help:1 follows, and with just the bar left one Esc
  // ends the menu.
  screen().QueueKeys({kLeft, kLeft});  // MAKE, then F1: HELP (no pull-down)
  screen().QueueCall([this] {
    EXPECT_EQ(Highlighted(1), "F1: HELP");
    EXPECT_EQ(WindowCount(kit()), 1);
  });
  screen().QueueKeys({kEsc});
  RunMenu(kit(), bar);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:2", "bar:3", "bar:2"}));
}

TEST_F(MenuTest, HotKeysWorkFromInsideAPulldown) {
  Menu bar = Build();
  int program_hot = 0;
  SetHotKey(kit(), kAltX, [&] { ++program_hot; });
  // Alt-X runs the program's handler and leaves the menus as they are; Alt-S belongs to an item of
  // the bar, two levels up, so the menus above the bar close before SETUP opens.
  screen().QueueKeys({CharKey('m'), CharKey('m'), kAltX, kAltS});
  screen().QueueCall([this] {
    EXPECT_EQ(Highlighted(1), "SETUP");
    EXPECT_EQ(WindowCount(kit()), 2);  // the Macros and MAKE menus closed
  });
  // The letter a runs Save, which leaves SETUP open, so Esc is needed to close it.
  screen().QueueKeys({CharKey('a'), kEsc, kAltQ, CharKey('y')});
  EXPECT_EQ(RunMenu(kit(), bar), kOk);  // "Yes" closes the menu system
  EXPECT_EQ(program_hot, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:2", "bar:3", "save:37", "bar:5", "yes:51"}));
}

TEST_F(MenuTest, MouseClicksChooseAndRightClickIsEsc) {
  Menu bar = Build();
  // SETUP has column 31 inside the border, so it covers screen columns 32 to 36. Save is row 1 of
  // a pull-down whose top is 2, which makes screen row 4.
  screen().QueueMouse(kMouseLeft, 1, 33);  // on "SETUP"
  screen().QueueMouse(kMouseLeft, 4, 34);  // on "Save"
  screen().QueueMouse(kMouseLeft, 1, 67);  // "QUIT" on the bar while SETUP is open
  screen().QueueCall([this] {
    EXPECT_EQ(Highlighted(1), "QUIT");
    EXPECT_EQ(WindowCount(kit()), 2);
  });
  // Where the pointer is does not matter for a right click. Two are needed, one for the QUIT
  // pull-down and one for the bar.
  screen().QueueMouse(kMouseRight, 0, 0);
  screen().QueueMouse(kMouseRight, 0, 0);
  RunMenu(kit(), bar);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:3", "save:37", "bar:5"}));
}

TEST_F(MenuTest, ItemsAreChangedByTagWhileTheMenuRuns) {
  Menu bar = Build();
  // An open action disables and renames; an action moves the bar.
  bar.items[2].submenu->on_open = [this] {
    DisableMenuItem(kit(), 31);
    SetMenuItemText(kit(), 37, "Save!");
  };
  // Replaces the logging action, so choosing this item leaves no entry. Tag 5 is QUIT, which is
  // highlighted but not opened.
  bar.items[0].action = [this] { HighlightMenuItem(kit(), 5); };
  screen().QueueKeys({CharKey('s')});
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).RowText(3, 33, 37), "Color");
    EXPECT_EQ(ScreenCells(kit()).At(3, 33).attr, kDisabled);
    // The open action ran before the bar was placed: SETUP starts on tag 31, but that item is
    // disabled by then.
    EXPECT_EQ(Highlighted(4), "Save!");  // the disabled first item is passed over
  });
  screen().QueueKeys({CharKey('c')});  // a disabled item's letter does nothing
  screen().QueueKeys({kEsc, CharKey('h')});
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(1), "QUIT"); });
  screen().QueueKeys({kEsc});
  RunMenu(kit(), bar);
  EXPECT_EQ(log, (std::vector<std::string>{"bar-open", "bar:3"}));
  EXPECT_GE(screen().bells(), 1);
  // Items are looked up in the running menus only, so the pointer must not be expected once
  // RunMenu has returned.
  EXPECT_EQ(FindMenuItem(kit(), 37), nullptr);  // no menu runs any more
}

TEST_F(MenuTest, LabelsAreCutAtTheBorderAndLettersShown) {
  Menu bar = Build();
  screen().QueueKeys({CharKey('m')});
  // The 16 inside columns hold "A label far too ", and the border after them stays whole. The
  // expected text is written as two literals because the A would otherwise be read as a third hex
  // digit of the border character.
  screen().QueueCall([this] {
    // MAKE pull-down: columns 13..30, inside 14..29.
    EXPECT_EQ(ScreenCells(kit()).RowText(6, 13, 30), "\xBA" "A label far too \xBA");
    EXPECT_EQ(ScreenCells(kit()).At(5, 14).attr, kLetter);  // "M" of Macros
    EXPECT_EQ(ScreenCells(kit()).At(5, 15).attr, kText);
  });
  screen().QueueKeys({kEsc, kEsc});
  RunMenu(kit(), bar);
}

TEST_F(MenuTest, QueuedKeysReopenASubmenuWhereTheUserWas) {
  Menu bar = Build();
  // An action that asks for the menus to close and come back.
  bar.items[2].submenu->items[1].action = [this] {
    for (int i = 0; i < 3; ++i) PushKey(kit(), kEsc);
  };
  // s opens SETUP from the bar, and a is the letter of Save, whose action was replaced above.
  screen().QueueKeys({CharKey('s'), CharKey('a')});
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
  EXPECT_EQ(WindowCount(kit()), 0);
  PushKey(kit(), CharKey('s'));
  PushKey(kit(), kDown);
  screen().QueueCall([this] { EXPECT_EQ(Highlighted(4), "Save"); });
  screen().QueueKeys({kEsc, kEsc});
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
}

TEST_F(MenuTest, DescriptionsFollowTheBarAndTheMenuCanSitSideBySide) {
  Menu ask = Pulldown(7, 30, 11, 50, 51);
  ask.layout = MenuLayout::kHorizontal;
  // Counted from inside the border like an item's place: with the window at row 7, column 30, the
  // text starts at screen row 8, column 32. Both descriptions are 18 characters long, so each
  // covers the other completely.
  ask.description_row = 0;
  ask.description_col = 1;
  ask.description_attr = 0x1B;
  ask.items = {
      {.row = 2, .col = 5, .text = "Yes", .letter = 'Y', .tag = 51, .help = 51,
       .action = Log("save"), .closes = true, .description = "Save Current Setup"},
      {.row = 2, .col = 11, .text = "No ", .letter = 'N', .tag = 52, .help = 52, .closes = true,
       .description = " Don't Save Setup "},
  };
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).RowText(8, 32, 49), "Save Current Setup");
    EXPECT_EQ(Highlighted(10), "Yes");
    EXPECT_EQ(HelpCategory(kit()), 51);
  });
  screen().QueueKey(kRight);
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).RowText(8, 32, 49), " Don't Save Setup ");
    EXPECT_EQ(HelpCategory(kit()), 52);
  });
  // "No" closes the menu without an action, so the result is kOk and the log stays empty.
  screen().QueueKey(CharKey('n'));
  EXPECT_EQ(RunMenu(kit(), ask), kOk);
  EXPECT_EQ(SelectedTag(kit()), 0);  // no menu runs any more
  EXPECT_TRUE(log.empty());
  screen().QueueKey(kEsc);
  EXPECT_EQ(RunMenu(kit(), ask), kEscape);
}

TEST_F(MenuTest, HeadingsAreShownButPassedOverAndActionsMoveTheBar) {
  Menu m = Pulldown(4, 9, 11, 69, 0);
  // Not kBar, so Highlighted() would find nothing here and the tests below look at single cells.
  m.bar_attr = 0x15;
  m.items = {
      {.row = 0, .text = "  CHOICES:", .heading = true},
      {.row = 1, .text = "Read", .letter = 'R', .tag = 1, .help = 2,
       .action = [this] { HighlightMenuItem(kit(), 2); }},
      {.row = 2, .text = "Full", .letter = 'F', .tag = 2, .help = 1, .action = Log("full")},
      {.row = 3, .text = "  MORE:", .heading = true},
      {.row = 4, .text = "Quit", .letter = 'Q', .tag = 9, .help = 9, .closes = true},
  };
  screen().QueueCall([this] {
    EXPECT_EQ(ScreenCells(kit()).At(6, 10).attr, 0x15);  // "Read": the first that can be chosen
    EXPECT_EQ(ScreenCells(kit()).At(5, 12).attr, kText);
  });
  screen().QueueKeys({kUp});  // wraps past the heading to "Quit"
  screen().QueueCall([this] { EXPECT_EQ(ScreenCells(kit()).At(9, 10).attr, 0x15); });
  // Down from Quit wraps past the first heading to Read.
  screen().QueueKeys({kDown, kEnter});  // "Read": its action moves the bar to "Full"
  screen().QueueCall([this] { EXPECT_EQ(ScreenCells(kit()).At(7, 10).attr, 0x15); });
  // Enter runs Full, Down passes the second heading to Quit, and Enter closes the menu.
  screen().QueueKeys({kEnter, kDown, kEnter});
  EXPECT_EQ(RunMenu(kit(), m), kOk);
  EXPECT_EQ(log, (std::vector<std::string>{"full:2"}));
}

TEST_F(MenuTest, EndMenuAndImpossibleWindows) {
  Menu bar = Build();
  // Ending the menu from an action gives the same result as leaving it with Esc.
  bar.items[0].action = [this] { EndMenu(kit()); };
  screen().QueueKeys({kLeft, kEnter});
  EXPECT_EQ(RunMenu(kit(), bar), kEscape);
  Menu bad = Build();
  // Row 30 is below the 25-row screen. No keys are queued, so RunMenu has to return the window's
  // status without waiting for input.
  bad.window.bounds.bottom = 30;
  EXPECT_EQ(RunMenu(kit(), bad), kInvalidCoordinates);
}

// Items made by the builders behave as items written out field by field: the heading
// is passed over and never chosen, letters and Enter choose with the item's tag, the
// help category follows the bar.
TEST_F(MenuTest, BuiltItemsAreChosenByLetterAndEnterAndHeadingsArePassedOver) {
  // A first_tag of 0 is also the tag a heading carries, yet the bar must start on Read.
  Menu m = Pulldown(5, 10, 10, 40, 0);
  m.items = {
      MakeMenuHeading(0, 0, "  CHOICES:"),
      MakeMenuItem(1, 1, "Read", 'R', 7, 2, Log("read")),
      MakeMenuItem(2, 1, "Full", 'F', 8, 1, Log("full")),
      MakeMenuHeading(3, 0, "  MORE:"),
      MakeMenuItem(4, 1, "Quit", 'Q', 9, 9, Log("quit")),
  };
  // Set afterwards, as the builder is given no such value. Quit still runs its action before the
  // menu closes.
  m.items.back().closes = true;
  std::string heading_row;
  // The old action is copied into the capture before the new one replaces it, so the wrapper can
  // still call it. The row is read here because the window is gone once RunMenu returns.
  m.items[1].action = [&, read = m.items[1].action] {
    heading_row = Row(6);
    read();
  };
  // Enter on the first item that can be chosen, a letter, then Up three times (Read,
  // over the first heading round to Quit, over the second heading to Full), Enter, and
  // Quit by its letter.
  screen().QueueKeys({kEnter, CharKey('f'), kUp, kUp, kUp, kEnter, CharKey('Q')});
  EXPECT_EQ(RunMenu(kit(), m), kOk);
  EXPECT_EQ(log, (std::vector<std::string>{"read:7", "full:8", "full:8", "quit:9"}));
  const MenuItem& heading = m.items[0];
  EXPECT_TRUE(heading.heading);
  EXPECT_EQ(heading.letter, 0);
  EXPECT_EQ(heading.tag, 0);
  EXPECT_FALSE(heading.action);
  EXPECT_EQ(m.items[1].help, 2);
  EXPECT_EQ(m.items[1].col, 1);
  EXPECT_EQ(heading_row.substr(11, 10), "  CHOICES:");
}

}  // namespace
}  // namespace win
