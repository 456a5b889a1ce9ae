// The installer's screens run headless: scripted keys in, the screen and the files read
// back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "install/autoexec_screen.h"
#include "install/brand_choice.h"
#include "install/compiler_configuration.h"
#include "install/full_installation.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/text_viewer.h"
#include "support/test_drive.h"
#include "tests/install/headless_session.h"

namespace installer {
namespace {

// A test queues its whole script before it calls a screen function. The function then works
// through the queue in order, and a QueueCall lambda runs at its place between the keys, while the
// screen is still up. A value that would be gone once the function returns has to be taken in such
// a lambda.
class InstallerScreens : public ::testing::Test {
 protected:
  InstallerScreens() {
    s_.colours = kInstallerColourSet;
    s_.sound_on = true;
  }
  testing::HeadlessSession installer_;
  // The two references point into installer_, so installer_ has to stay declared ahead of them:
  // members are initialised in the order of their declaration.
  win::HeadlessBackend& screen_ = installer_.screen;
  InstallerSession& s_ = installer_.session;
  veldo::testing::TestDrive drive_;
};

std::string Lines(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

TEST_F(InstallerScreens, ViewerPagesAndMovesTheMarkWithEndAndHome) {
  drive_.Put("NOTES.TXT", Lines(100));
  int mark_after_end = -1, mark_after_home = -1;
  std::string first_after_end, title;
  // Looks for the position mark, byte 177, in column 79 beside the text rows 4 to 22. With no mark
  // it gives -1, which matches neither expected row.
  auto mark_row = [this] {
    for (int row = 4; row <= 22; ++row)
      if (screen_.CharAt(row, 79) == 177) return row;
    return -1;
  };
  // The lambdas write to locals of this test by reference, which holds because they run inside the
  // ViewTextFile call below.
  screen_.QueueCall([&] { title = screen_.RowText(3); });
  screen_.QueueKey(win::kEnd);
  screen_.QueueCall([&] {
    mark_after_end = mark_row();
    first_after_end = screen_.RowText(4, 1, 10);
  });
  screen_.QueueKey(win::kHome);
  screen_.QueueCall([&] { mark_after_home = mark_row(); });
  screen_.QueueKey(win::kEsc);
  ViewTextFile(s_, "C:\\NOTES.TXT");
  EXPECT_NE(title.find("[F1=HELP]"), std::string::npos);
  EXPECT_NE(title.find("[ Reading: C:\\NOTES.TXT ]"), std::string::npos);
  // The text area has rows 4 to 22, yet the mark is expected one row inside each end: 21 after End
  // and 5 after Home.
  EXPECT_EQ(mark_after_end, 3 + 18);
  EXPECT_EQ(first_after_end, "line 81   ");
  EXPECT_EQ(mark_after_home, 3 + 2);
}

// No key is queued, so the viewer has to return by itself; its message is read from the bottom row
// after a flush.
TEST_F(InstallerScreens, ViewerReportsAMissingFile) {
  ViewTextFile(s_, "C:\\NOPE.TXT");
  win::FlushScreenNow(s_.kit);
  EXPECT_NE(screen_.RowText(24).find("C:\\NOPE.TXT File is NOT on this disk..."), std::string::npos);
}

// The brand list's title ends at the right corner of its top border, as the titles of
// the installer's other windows do, also after the list has scrolled (the border is
// drawn again then); the attribute is the border's.
TEST_F(InstallerScreens, BrandListTitleSitsAtTheRightEndOfItsTopBorder) {
  // The 37 characters are one corner, two border cells, the 33 of the title and the other corner.
  // The high bytes are the double-line glyphs of code page 437.
  const std::string want = "\xC9\xCD\xCD[ Choose Which Brand To Install ]\xBB";  // columns 21..57
  std::string first, scrolled;
  std::uint8_t title_attr = 0, corner_attr = 0;
  screen_.QueueCall([&] {
    first = screen_.RowText(7, 21, 57);
    // Column 24 is the title's opening bracket, three cells after the left corner in column 21.
    // Column 57 is the right corner.
    title_attr = screen_.AttrAt(7, 24);
    corner_attr = screen_.AttrAt(7, 57);
  });
  // End goes to the last entry, which scrolls the list, and Enter then picks it; 12 is the value
  // PickBrand returns for that entry.
  screen_.QueueKey(win::kEnd);
  screen_.QueueCall([&] { scrolled = screen_.RowText(7, 21, 57); });
  screen_.QueueKey(win::kEnter);
  EXPECT_EQ(PickBrand(s_), 12);
  EXPECT_EQ(first, want);
  EXPECT_EQ(scrolled, want);
  EXPECT_EQ(title_attr, corner_attr);
  EXPECT_EQ(title_attr, s_.Colour(kColBorder));
}

// A tab in the viewed file fills blanks to the next multiple of 8 columns of its row;
// no cell shows the glyph of byte 9.
TEST_F(InstallerScreens, ViewerExpandsATabToTheNextMultipleOf8Columns) {
  // The three rows try a tab after one character, at the row's start and exactly on a stop. In the
  // last, "12345678" already fills 8 columns, so the tab adds a full 8 and y comes after 16. The
  // stops count from the start of the text, which is screen column 1.
  drive_.Put("TABS.TXT", "a\tb\r\n\tx\r\n12345678\ty\r\n");
  std::string rows[3];
  bool tab_glyph = false;
  screen_.QueueCall([&] {
    for (int i = 0; i < 3; ++i) rows[i] = screen_.RowText(4 + i, 1, 20);
    for (int row = 4; row <= 22; ++row)
      for (int col = 1; col <= 78; ++col) tab_glyph = tab_glyph || screen_.CharAt(row, col) == 9;
  });
  screen_.QueueKey(win::kEsc);
  ViewTextFile(s_, "C:\\TABS.TXT");
  EXPECT_EQ(rows[0], "a       b           ");
  EXPECT_EQ(rows[1], "        x           ");
  EXPECT_EQ(rows[2], "12345678        y   ");
  EXPECT_FALSE(tab_glyph);
}

// Enter gives each reader its own default, true for one and false for the other. F1 and x are
// passed over until y answers, and a capital N counts as no.
TEST_F(InstallerScreens, YesNoReadersTakeOnlyTheirKeys) {
  struct {
    std::initializer_list<win::KeyCode> keys;
    bool yes_default, no_default;
  } cases[] = {
      {{win::kEnter}, true, false},
      {{win::kF1, win::CharKey('x'), win::CharKey('y')}, true, true},
      {{win::CharKey('N')}, false, false},
  };
  for (const auto& c : cases) {
    // A reader takes its keys off the queue, so the same list is queued again for the second
    // reader.
    screen_.QueueKeys(c.keys);
    EXPECT_EQ(AskYesDefault(s_.kit), c.yes_default);
    screen_.QueueKeys(c.keys);
    EXPECT_EQ(AskNoDefault(s_.kit), c.no_default);
  }
  screen_.QueueKeys({win::kEsc});
  EXPECT_FALSE(AskYesDefault(s_.kit));
  // Esc ends AskYesDefault with false, but AskNoDefault reads on past it, so this script needs a y
  // to finish.
  screen_.QueueKeys({win::kEsc, win::CharKey('y')});  // Esc is not an answer here
  EXPECT_TRUE(AskNoDefault(s_.kit));
}

TEST_F(InstallerScreens, RejectingTheNewAutoexecPutsThePreviousOneBack) {
  const std::string previous = "@ECHO OFF\r\nPATH C:\\DOS\r\n";
  drive_.Put("AUTOEXEC.BAT", previous);
  // PATH yes, SET yes, view yes, leave the viewer, keep no.
  screen_.QueueKeys({win::CharKey('y'), win::CharKey('y'), win::CharKey('y'), win::kEsc,
                     win::CharKey('n')});
  // The result tells the outcomes apart: 3 when the user rejects the new file, 1 below when it is
  // kept. After a rejection the backup stays as well, so both names hold the previous bytes.
  EXPECT_EQ(EditAutoexec(s_, "C:", "C:\\VELDO"), 3);
  EXPECT_EQ(drive_.Get("AUTOEXEC.BAT"), previous);
  EXPECT_EQ(drive_.Get("AUTOEXEC.OLD"), previous);
  // Once more, kept without viewing.
  screen_.QueueKeys({win::CharKey('y'), win::CharKey('n'), win::kEnter});
  EXPECT_EQ(EditAutoexec(s_, "C:", "C:\\VELDO"), 1);
  // Only the PATH line differs, with the directory appended after a semicolon. The n in the script
  // declined the SET line, so none is added.
  EXPECT_EQ(drive_.Get("AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS;C:\\VELDO\r\n");
  EXPECT_EQ(drive_.Get("AUTOEXEC.OLD"), previous);
}

TEST_F(InstallerScreens, DiskPromptNamesTheMissingDiskAndEscGivesUp) {
  // SETUP.EXE is what makes the directory pass as disk 1. With archive_is_exe false, CONFIGS.ZIP
  // does the same for disk 2 further down.
  drive_.Put("DIST/SETUP.EXE", "disk 1");
  s_.source_dir = "C:\\DIST";
  s_.archive_is_exe = false;
  EXPECT_EQ(CheckDisk(s_, 1), 0);
  std::string prompt;
  screen_.QueueCall([&] {
    // All 25 rows are joined, so the search for the prompt does not depend on where its window is
    // drawn.
    for (int row = 0; row < 25; ++row) prompt += screen_.RowText(row) + "\n";
  });
  // A right click gives the prompt up, and CheckDisk returns 1 for that; 0 means the disk was
  // found.
  screen_.QueueMouse(win::kMouseRight, 0, 0);
  EXPECT_EQ(CheckDisk(s_, 2), 1);
  EXPECT_NE(prompt.find("Please Place Disk 2 in Your Drive And Press A Key."), std::string::npos);
  // The second disk arrives while the prompt waits.
  screen_.QueueCall([&] { drive_.Put("DIST/CONFIGS.ZIP", "disk 2"); });
  screen_.QueueKey(win::kEnter);
  EXPECT_EQ(CheckDisk(s_, 2), 0);
  EXPECT_TRUE(s_.disk2_present);
}

TEST_F(InstallerScreens, DefinitionScreensSkippedWithEscWriteOnlyTheOthers) {
  drive_.MakeDir("VELDO");
  screen_.QueueKeys({win::CharKey('y'), win::CharKey('y')});  // the two explanation pages
  screen_.QueueKey(win::kCtrlEnter);                           // where: C:\VELDO
  // Tab moves to the next field, so the three words land in the first three fields, which become
  // the first three lines of LANG1.VF.
  screen_.QueueText("occ\tobj\tc");
  screen_.QueueKey(win::kCtrlEnter);                           // Language 1
  screen_.QueueKeys({win::kEsc, win::kEsc});                   // Language 2 and 3 skipped
  screen_.QueueText("olink");
  screen_.QueueKey(win::kCtrlEnter);
  screen_.QueueText("olib");
  screen_.QueueKey(win::kCtrlEnter);
  WriteDefinitionsAndMacros(s_);
  win::FlushScreenNow(s_.kit);
  EXPECT_EQ(s_.installed_dir, "C:\\VELDO");
  EXPECT_TRUE(drive_.Has("VELDO/LANG1.VF"));
  EXPECT_FALSE(drive_.Has("VELDO/LANG2.VF"));
  EXPECT_FALSE(drive_.Has("VELDO/LANG3.VF"));
  EXPECT_TRUE(drive_.Has("VELDO/LINKER.VF"));
  EXPECT_TRUE(drive_.Has("VELDO/LIB.VF"));
  std::string lang1 = drive_.Get("VELDO/LANG1.VF");
  // Thirteen bytes cover the three filled lines: 3, 3 and 1 characters plus a CR LF after each.
  EXPECT_EQ(lang1.substr(0, 13), "occ\r\nobj\r\nc\r\n");
  size_t lines = 0;
  // Counts line ends; the step of 2 moves past the pair just found, or find would return it again.
  // The total is 31 although only three fields were typed, so empty fields keep their lines.
  for (size_t at = 0; (at = lang1.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 31u);
  std::string macros = drive_.Get("VELDO/LASTMACS.VF");
  lines = 0;
  for (size_t at = 0; (at = macros.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 55u);
  EXPECT_EQ(macros.substr(0, 5), "occ\r\n");
  // The entries also go into the session's setup record, not just into the files.
  EXPECT_EQ(veldo::SlotText(s_.setup.source_ext_1), "c");
  EXPECT_NE(screen_.RowText(24).find("Language Definitions and Macro Files Written!"), std::string::npos);
}

// Each tool's entry screen names its slot in the frame, in the same words and width as
// the generator's definition editor.
TEST_F(InstallerScreens, EachEntryScreenNamesItsToolInTheFrame) {
  drive_.MakeDir("VELDO");
  screen_.QueueKeys({win::CharKey('y'), win::CharKey('y')});
  screen_.QueueKey(win::kCtrlEnter);
  std::vector<std::string> frames;
  for (int slot = 0; slot < 5; ++slot) {
    // Queued ahead of its Esc, so each frame is read while that slot's screen is still open.
    screen_.QueueCall([&] { frames.push_back(screen_.RowText(3, 1, 78)); });
    screen_.QueueKey(win::kEsc);
  }
  WriteDefinitionsAndMacros(s_);
  const char* const kHeadings[] = {"[    Language 1 Commands And Info    ]",
                                   "[    Language 2 Commands And Info    ]",
                                   "[    Language 3 Commands And Info    ]",
                                   "[    Linker     Commands And Info    ]",
                                   "[    Librarian  Commands And Info    ]"};
  // This has to be an ASSERT: with fewer frames the loop below would index past the end.
  ASSERT_EQ(frames.size(), 5u);
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(slot);
    const std::string& title = frames[slot];
    // The 78 characters divide into 1 line glyph, 38 of heading, 1 glyph, 37 of help title and 1
    // glyph. The cast is needed because char may be signed, and byte 196 would then compare as
    // -60.
    EXPECT_EQ(static_cast<uint8_t>(title[0]), 196);
    EXPECT_EQ(title.substr(1, 38), kHeadings[slot]);
    EXPECT_EQ(static_cast<uint8_t>(title[39]), 196);
    EXPECT_EQ(title.substr(40, 37), "[      Language Help Messages       ]");
    EXPECT_EQ(static_cast<uint8_t>(title[77]), 196);
  }
}

}  // namespace
}  // namespace installer
