/*
 * Plays scripted keys into the unique-names form and the names menu and checks the names, the
 * setup record and the screen that result. Keys, text and screen looks go into one queue on the
 * headless backend before ChooseUniqueNames or NameChoiceMenu is called, and the call then runs to
 * its end on that queue. A look queued between two keys sees the screen as it stands at that
 * point, which is how the tests catch a form or menu that is closed by the time the call returns.
 * The resulting names are read back from the session.
 */
#include "generator/ui/name_screens.h"

#include <gtest/gtest.h>

#include <ostream>

#include "common/window/keys.h"
#include "generator/make/output_names.h"
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "generator/core/vfe_session.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo {

// Readable failures: the eight names in order.
void PrintTo(const OutputNames& n, std::ostream* os) {
  *os << "{" << n.make_name << "|" << n.exe_name << "|" << n.map_name << "|"
      << n.link_response_name << "|" << n.def_name << "|" << n.lib_response_name << "|"
      << n.lint_name << "|" << n.clear_name << "}";
}

namespace {

// Fills the eight members by position, so a test can compare the whole struct and spell out just
// the names that differ.
OutputNames AllNames(const std::string& n) { return {n, n, n, n, n, n, n, n}; }

// A drive C: of its own, a window kit on a headless 80x25 screen and a fresh session
// on it, menu colours that differ from each other, and the names of a project named
// after MAIN.C.
class NameScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupRecord& r = Record();
    r.colour_menu_frame = 0x1B;
    r.colour_menu_window = 0x17;
    r.colour_menu_text = 0x1F;
    r.colour_menu_selection_letter = 0x1E;
    r.colour_menu_bar = 0x31;
    // With "NONE" here the form opens with the session's own map name; a real name such as KEPTMAP
    // would take its place.
    SetSlot(r.default_map_name, "NONE");
    SetSlot(r.default_def_name, "NONE");
    SetSlot(r.use_def_files, "Y");
    session.app.screen_up = true;
    screen_ = &win::StartHeadlessScreen(kit, 25, 80);
    session.names.make_file_name = "MAIN.C";
    session.names.make_file_path = "C:\\PROJ\\MAIN.C";
    session.names.names = AllNames("MAIN");
  }
  void TearDown() override {
    win::EndScreen(kit);
  }
  // RowText takes its last column inclusive, hence the minus one: Text(9, 29, 13) reads columns 29
  // to 41.
  std::string Text(int row, int col, int len) const {
    return screen_->RowText(row, col, col + len - 1);
  }
  SetupRecord& Record() { return session.setup.record; }
  // The form's window: rows 5..16, columns 3..73; field i at row 8 + i, column 29.
  std::string Field(int index) const { return Text(8 + index, 29, 31); }

  // The kit before the session, which draws on it.
  win::Kit kit;
  VfeSession session{kit};
  testing::TestDrive drive_;
  win::HeadlessBackend* screen_ = nullptr;
};

TEST_F(NameScreensTest, UniqueNamesFormShowsSevenLabelsAndTheNames) {
  std::vector<std::string> seen;
  // Looks at rows 5 to 16, borders included: seen[0] is the top border, seen[11] the bottom one
  // and seen[3 + i] the row of field i.
  screen_->QueueCall([&] {
    for (int r = -1; r <= 10; ++r) seen.push_back(Text(6 + r, 3, 71));
  });
  screen_->QueueKey(win::kEsc);
  ChooseUniqueNames(session);
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_NE(seen[0].find("[ Choose Unique File Names ]"), std::string::npos) << seen[0];
  EXPECT_NE(seen[11].find("[ <Ctrl>+<Enter> To Accept.  Blanks Will Take Make File Name ]"),
            std::string::npos)
      << seen[11];
  // The labels are padded on the left to 23 characters, so they fill columns 6 to 28 and the
  // fields start right after them at 29.
  const char* labels[] = {"       Make file name: ", " Executable file name: ",
                          "        Map file name: ", "        Def file name: ",
                          "    Lib Res file name: ", "    PC-Lint file name: ",
                          "     Clear+ file name: "};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Frame column 3, label at inside column 2, field at inside column 25.
    EXPECT_EQ(seen[3 + i].substr(3, 23), labels[i]);
    EXPECT_EQ(seen[3 + i].substr(26, 4), "MAIN");
  }
  EXPECT_EQ(screen_->AttrAt(8, 6), Record().colour_menu_text);
  EXPECT_EQ(screen_->CharAt(8, 6), ' ');  // the window has closed again
}

TEST_F(NameScreensTest, AcceptedEditsAndBlanksTakingTheMakeName) {
  session.names.names.map_name = "MAPOUT";
  // Differs from MAIN, so the refill of the cleared field can be told from a field left untouched.
  session.names.names.lint_name = "CHECK";
  std::string shown_map;
  screen_->QueueCall([&] { shown_map = Field(2); });
  // From the make name, one Down reaches the executable name (field 1) and four more reach PC-Lint
  // (field 5); Ctrl+Y empties the field the cursor is on.
  screen_->QueueKeys({win::kDown, win::kCtrlY});
  screen_->QueueText("PROG");
  screen_->QueueKeys({win::kDown, win::kDown, win::kDown, win::kDown, win::kCtrlY});
  screen_->QueueKey(win::kCtrlEnter);
  ChooseUniqueNames(session);
  EXPECT_EQ(shown_map.substr(0, 6), "MAPOUT");
  OutputNames expected = AllNames("MAIN");
  expected.exe_name = "PROG";
  expected.map_name = "MAPOUT";
  // The cleared lint field takes the make name.
  EXPECT_EQ(session.names.names, expected);
  // The form also writes the map and def names through to the setup record and flags the setup as
  // changed.
  EXPECT_EQ(SlotText(Record().default_map_name), "MAPOUT");
  EXPECT_EQ(SlotText(Record().default_def_name), "MAIN");
  EXPECT_TRUE(session.setup.setup_changed);
}

TEST_F(NameScreensTest, EscPutsTheNamesBackAndClearedMakeNameTakesTheFileName) {
  screen_->QueueText("XYZ");
  screen_->QueueKey(win::kEsc);
  ChooseUniqueNames(session);
  EXPECT_EQ(session.names.names, AllNames("MAIN"));
  // Even after Esc the map and def names are remembered for the next form.
  EXPECT_EQ(SlotText(Record().default_map_name), "MAIN");

  // Once cleared, the make name comes from make_file_name, MAIN.C without its extension, and not
  // from the old OTHER. The blank executable name must end as MAIN too, so blanks have to be
  // filled after the make name is settled.
  session.names.names.make_name = "OTHER";
  session.names.names.exe_name = "";
  screen_->QueueKeys({win::kCtrlY, win::kCtrlEnter});
  ChooseUniqueNames(session);
  EXPECT_EQ(session.names.names.make_name, "MAIN");
  EXPECT_EQ(session.names.names.exe_name, "MAIN");
}

TEST_F(NameScreensTest, NextFormStartsFromTheRememberedMapName) {
  SetSlot(Record().default_map_name, "KEPTMAP");
  session.names.names.map_name = "MAIN";
  std::string shown_map;
  screen_->QueueCall([&] { shown_map = Field(2); });
  screen_->QueueKey(win::kCtrlEnter);
  ChooseUniqueNames(session);
  // KEPTMAP has seven letters; the eighth character must be blank, so no rest of a longer name
  // shows behind it.
  EXPECT_EQ(shown_map.substr(0, 8), "KEPTMAP ");
  EXPECT_EQ(session.names.names.map_name, "KEPTMAP");
}

TEST_F(NameScreensTest, NamesMenuOpensTheUniqueNamesForm) {
  std::string menu_rows, form_title;
  screen_->QueueCall([&] { menu_rows = Text(9, 29, 13) + "|" + Text(10, 29, 13); });
  screen_->QueueText("u");
  screen_->QueueCall([&] { form_title = Text(5, 3, 71); });
  screen_->QueueKey(win::kEsc);
  NameChoiceMenu(session);
  EXPECT_EQ(menu_rows, "Default Names|Unique Names ");
  EXPECT_NE(form_title.find("[ Choose Unique File Names ]"), std::string::npos);
  // An empty queue shows that the single Esc was used up by the form and the menu asked for no
  // further key.
  EXPECT_EQ(screen_->pending(), 0u);
  // Choosing closed the menu: its window is gone.
  win::FlushScreenNow(kit);
  EXPECT_EQ(Text(9, 29, 13).find("Default"), std::string::npos);
}

TEST_F(NameScreensTest, NamesMenuWindowAndEsc) {
  std::string frame_top;
  // Zero equals neither colour under test, so a look that never ran would fail the checks below.
  uint8_t bar_attr = 0, frame_attr = 0;
  screen_->QueueCall([&] {
    frame_top = Text(8, 28, 15);
    frame_attr = screen_->AttrAt(8, 28);
    bar_attr = screen_->AttrAt(9, 29);
  });
  screen_->QueueKey(win::kEsc);
  NameChoiceMenu(session);
  // Where char is signed, 0xC9 would compare as -55 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(frame_top[0]), 0xC9);  // double-line corner
  EXPECT_EQ(static_cast<unsigned char>(frame_top[14]), 0xBB);
  EXPECT_EQ(frame_attr, Record().colour_menu_frame);
  EXPECT_EQ(bar_attr, Record().colour_menu_bar);
  EXPECT_EQ(session.names.names, AllNames("MAIN"));
}

TEST_F(NameScreensTest, DefaultNamesWithNothingPicked) {
  screen_->QueueText("d");
  NameChoiceMenu(session);
  // The message is read after the call has returned, so pending drawing is brought to the screen
  // first.
  win::FlushScreenNow(kit);
  EXPECT_NE(screen_->RowText(24).find("No Files To Process."), std::string::npos)
      << screen_->RowText(24);
  EXPECT_EQ(session.names.names, AllNames("MAIN"));
}

TEST_F(NameScreensTest, DefaultNamesFollowTheChosenFile) {
  // Drops the MAIN names from SetUp, so the names found below come from the picked path.
  session.names = NamesState{};
  SetSlot(Record().use_def_files, "N");
  for (const char* path : {"C:\\SRC\\FOO.C", "C:\\SRC\\BAR.C"}) {
    session.picked_files.Append({path, PickedFileName(path)});
  }
  screen_->QueueText("d");
  screen_->QueueKey(win::kEnter);  // the first path
  NameChoiceMenu(session);
  OutputNames foo = AllNames("FOO");
  foo.def_name = "";
  EXPECT_EQ(session.names.names, foo);
  EXPECT_EQ(session.names.make_file_name, "FOO.C");

  // A name given in the form stays when the name source changes.
  session.names.names.map_name = "MAPOUT";
  screen_->QueueText("d");
  screen_->QueueKeys({win::kDown, win::kEnter});
  NameChoiceMenu(session);
  OutputNames bar = AllNames("BAR");
  bar.def_name = "";
  // The names that still read FOO become BAR, while MAPOUT, which differs from the old default, is
  // kept.
  bar.map_name = "MAPOUT";
  EXPECT_EQ(session.names.names, bar);
  EXPECT_EQ(session.names.make_file_path, "C:\\SRC\\BAR.C");
}

}  // namespace
}  // namespace veldo
