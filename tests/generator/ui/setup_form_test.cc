/*
 * Drives the setup form and the library form through a scripted screen and checks what they draw
 * and what they write back into the setup record. A test first queues its keystrokes, and any look
 * at the screen, then calls EditSetupForm or EditLibraryList, which works through the queue until
 * Esc or Ctrl+Enter closes the form. The assertions after the call read session.setup, the state
 * that the fixture and the form share. A queue must therefore end with a closing key, and a look
 * at the screen must be queued ahead of that key.
 */
#include "generator/ui/setup_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generator/ui/defs_screen_fixture.h"

namespace veldo {
namespace {

using testing::InstallerDefaults;

// The form window's inside starts at screen row 5, column 9 (rows 4 to 22, columns 8 to
// 70 with a single border, already centred on 80 columns).
constexpr int kTop = 5, kLeft = 9;

class SetupFormTest : public testing::ScreenTest {
 protected:
  // The base SetUp runs first, and ScreenUp comes last because it is handed the finished record.
  // The slots get short known texts so that the layout test can compare exact characters. None has
  // outer blanks, which the form would trim and so upset the byte comparison after Esc.
  void SetUp() override {
    ScreenTest::SetUp();
    SetupRecord r = InstallerDefaults();
    SetSlot(r.text_editor, "Q /E");
    SetSlot(r.obj_dir, "C:\\OBJ");
    SetSlot(r.code_dir, "\\SRC");
    SetSlot(r.source_ext_1, "c");
    SetSlot(r.source_ext_2, "asm");
    r.compiler_res = 2;
    ScreenUp(r);
  }
  // Text at an inside position of the form window.
  std::string At(int row, int col, int len) { return Text(kTop + row, kLeft + col, len); }
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  // In the setup form the stops run row by row, left to right, counting from 0 at "Text Editor:".
  // That makes "All Files?:" 4, "Backups?:" 7, "VF File Extension:" 13 and "Max Line # Search?"
  // 16.
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) screen_->QueueKey(win::kTab);
  }
};

TEST_F(SetupFormTest, LabelsFieldsAndFixedLinesStandAtTheirPlaces) {
  bool checked = false;
  // Runs while the form waits for a key, after drawing and before Esc is taken. The flag is needed
  // because a form that returned without waiting would skip these checks and still pass.
  screen_->QueueCall([&] {
    checked = true;
    EXPECT_NE(Row(4).find("[ Set Up VF Files ]"), std::string::npos);
    // Positions count from the window's inside: {1, 20, "Q /E"} reads four cells from screen row
    // 6, column 29.
    struct Case {
      int row, col;
      std::string text;
    };
    const Case cases[] = {
        {1, 5, "Text Editor:"},       {1, 20, "Q /E"},
        {2, 5, "Object Files:"},      {2, 20, "C:\\OBJ"},
        {3, 5, "EXE Files:"},         {5, 5, "All Directories?:"},
        {5, 25, "Y"},                 {5, 30, "Exts Read:  c  asm  "},
        {6, 5, "All Files?:"},        {6, 25, "N"},
        {6, 30, "Use Def Files?"},    {6, 50, "Y"},
        {7, 5, "Code Directory:"},    {7, 20, "\\SRC"},
        {9, 5, "Backups?:"},          {9, 30, "\";\" For Assembler?"},
        {10, 5, "Sound:"},            {10, 30, "Lib Deps=OBJ?"},
        {11, 5, "Relative Paths:"},   {11, 30, "Get Name from Code?"},
        {12, 5, "VF File Extension:"}, {12, 25, "VF"},
        {12, 30, "Compiler Res Files?"}, {12, 50, "2"},
        {13, 5, "Get Multi Deps?"},   {13, 30, "Max Line # Search?"},
        {13, 50, "150 "},             {14, 5, "Make File Comments?"},
        {14, 30, "Write Res Files?"},
    };
    for (const Case& c : cases)
      EXPECT_EQ(At(c.row, c.col, static_cast<int>(c.text.size())), c.text) << c.row << "," << c.col;
    // Row 16 of the inside, centred: the inside is 61 wide, the text 30.
    EXPECT_EQ(At(16, 15, 30), "[ <Ctrl> + <Enter> To Accept ]");
    EXPECT_EQ(Attr(kTop + 16, kLeft + 15), session.setup.record.colour_message_text);
    // The field being edited first is "Text Editor:".
    EXPECT_EQ(Attr(kTop + 1, kLeft + 20), session.setup.record.colour_menu_bar);
    // "Object Files:" is not being edited, so it has the resting colour.
    EXPECT_EQ(Attr(kTop + 2, kLeft + 20), session.setup.record.colour_menu_selection_letter);
  });
  Keys({win::kEsc});
  EditSetupForm(session);
  EXPECT_TRUE(checked);
}

TEST_F(SetupFormTest, EscPutsEveryFieldBackAndLeavesTheSetupUnchanged) {
  const std::string before = SetupToBytes(session.setup.record);
  Keys({win::kCtrlY});
  screen_->QueueText("vi");
  // Goes on to "VF File Extension:" and blanks it, so Esc has to restore a field left earlier as
  // well as the current one.
  Tabs(13);
  Keys({win::kCtrlY});
  Keys({win::kEsc});
  EditSetupForm(session);
  EXPECT_EQ(SetupToBytes(session.setup.record), before);
  EXPECT_FALSE(session.setup.setup_changed);
}

TEST_F(SetupFormTest, CtrlEnterStoresTheTextsUpperCased) {
  const std::string before = SetupToBytes(session.setup.record);
  Keys({win::kCtrlY});
  screen_->QueueText("edit /h");
  Keys({win::kCtrlEnter});
  EditSetupForm(session);
  EXPECT_TRUE(session.setup.setup_changed);
  EXPECT_EQ(SlotText(session.setup.record.text_editor), "EDIT /H");
  // Only the text editor's bytes (and what follows its new end) changed.
  const std::string after = SetupToBytes(session.setup.record);
  // The untouched fields in this range must survive the trip through the form without a changed
  // byte.
  EXPECT_EQ(after.substr(0, 1760), before.substr(0, 1760));
}

TEST_F(SetupFormTest, ConversionsBackIntoTheRecord) {
  struct Case {
    const char* what;
    std::string def_ext_keys;  // typed after Ctrl+Y in "VF File Extension:"
    std::string res_key;       // typed in "Compiler Res Files?"
    bool clear_max;            // Ctrl+Y in "Max Line # Search?"
    std::string want_ext;
    uint16_t want_res;
    int16_t want_max;
  };
  const Case cases[] = {
      {"cleared extension is VF, 2 is 2, blank count is 0", "", "2", true, "VF", 2, 0},
      {"n is 0", "ab", "n", false, "AB", 0, 150},
      {"N is 0", "x", "N", false, "X", 0, 150},
      {"3 is 3", "VF", "3", false, "VF", 3, 150},
  };
  for (const Case& c : cases) {
    // One session serves all the cases, so the numbers are reset: the first case leaves the count
    // at 0, while the second expects an unedited 150. The extension needs no reset because Ctrl+Y
    // empties it before the typing.
    session.setup.record.compiler_res = 2;
    session.setup.record.max_include_lines = 150;
    Tabs(13);  // to "VF File Extension:"
    Keys({win::kCtrlY});
    screen_->QueueText(c.def_ext_keys);
    // One stop on is "Compiler Res Files?" (14); the two tabs after it pass "Get Multi Deps?" and
    // reach stop 16.
    Tabs(1);
    screen_->QueueText(c.res_key);
    Tabs(2);
    if (c.clear_max) Keys({win::kCtrlY});
    Keys({win::kCtrlEnter});
    EditSetupForm(session);
    EXPECT_EQ(SlotText(session.setup.record.def_ext), c.want_ext) << c.what;
    EXPECT_EQ(session.setup.record.compiler_res, c.want_res) << c.what;
    EXPECT_EQ(session.setup.record.max_include_lines, c.want_max) << c.what;
  }
}

// Each flag starts at the opposite of its expected value, so a form that stored nothing would
// fail. A typed letter does not move to the next field, so the tabs simply add up: stops 4, 7, 15
// and 16.
TEST_F(SetupFormTest, FlagsAndNumbersTakenBack) {
  session.setup.record.all_files = 0;
  session.setup.record.backups = 1;
  session.setup.record.multi_deps = 1;
  Tabs(4);  // "All Files?:"
  screen_->QueueText("y");
  Tabs(3);  // "Backups?:"
  screen_->QueueText("n");
  Tabs(8);  // "Get Multi Deps?"
  screen_->QueueText("N");
  Tabs(1);  // "Max Line # Search?"
  // Empties the field so that the stored number comes from the typed digits alone.
  Keys({win::kCtrlY});
  screen_->QueueText("42");
  Keys({win::kCtrlEnter});
  EditSetupForm(session);
  EXPECT_EQ(session.setup.record.all_files, 1);
  EXPECT_EQ(session.setup.record.backups, 0);
  EXPECT_EQ(session.setup.record.multi_deps, 0);
  EXPECT_EQ(session.setup.record.max_include_lines, 42);
  // The tabs pass over "Sound:", which must keep its value.
  EXPECT_EQ(session.setup.record.sound, 1);
}

TEST_F(SetupFormTest, EscStillTrimsTheTexts) {
  // Putting the fields back does not bring back outer blanks and tabs that were already in the
  // record, and losing them does not count as a change to the setup.
  SetSlot(session.setup.record.exe_dir, "  C:\\BIN \t");
  Keys({win::kEsc});
  EditSetupForm(session);
  EXPECT_EQ(SlotText(session.setup.record.exe_dir), "C:\\BIN");
  EXPECT_FALSE(session.setup.setup_changed);
}

// The library form: rows 4 to 20, columns 8 to 70, centred both ways on 80 x 25.
constexpr int kLibTop = 5, kLibLeft = 9;

TEST_F(SetupFormTest, LibraryListShowsTheModelAndItsTwelveFields) {
  // Callers number the models from 1 and the array from 0, so model 2 is model_libs[1]. Slot 0
  // holds the model's name and slots 1 to 11 the numbered lines, with slot s on inside row s + 2:
  // slot 3 is on row 5.
  SetSlot(session.setup.record.model_libs[1][3], "GRAPHICS");
  bool checked = false;
  screen_->QueueCall([&] {
    checked = true;
    EXPECT_NE(Row(4).find("[ Memory Model 2 ]"), std::string::npos);
    EXPECT_EQ(Text(kLibTop + 1, kLibLeft + 8, 6), "Model:");
    EXPECT_EQ(Text(kLibTop + 1, kLibLeft + 15, 6), "MEDIUM");
    EXPECT_EQ(Text(kLibTop + 3, kLibLeft + 2, 3), " 1.");
    EXPECT_EQ(Text(kLibTop + 13, kLibLeft + 2, 3), "11.");
    EXPECT_EQ(Text(kLibTop + 5, kLibLeft + 6, 8), "GRAPHICS");
  });
  Keys({win::kEsc});
  EditLibraryList(session, 2);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(session.setup.setup_changed);  // also when cancelled

  // The first form has used up its queue, so this look and the Esc after it belong to the second.
  screen_->QueueCall([&] { EXPECT_NE(Row(4).find("[ Memory Model 1 ]"), std::string::npos); });
  Keys({win::kEsc});
  EditLibraryList(session, 1);
}

TEST_F(SetupFormTest, LibraryListStoresUpperCasedAndTrimmed) {
  // This slot is not edited below, so it shows that accepting trims more than the field typed in.
  SetSlot(session.setup.record.model_libs[2][5], "  OLD \t");
  // One stop past the model name, so the text lands in slot 1.
  Tabs(1);
  screen_->QueueText("  mylib");
  Keys({win::kCtrlEnter});
  EditLibraryList(session, 3);
  EXPECT_EQ(SlotText(session.setup.record.model_libs[2][1]), "MYLIB");
  EXPECT_EQ(SlotText(session.setup.record.model_libs[2][5]), "OLD");
  EXPECT_EQ(SlotText(session.setup.record.model_libs[2][0]), "LARGE");
  EXPECT_EQ(SlotText(session.setup.record.model_libs[0][0]), "SMALL");

  // Esc puts the fields back; they are trimmed all the same.
  SetSlot(session.setup.record.model_libs[0][2], " X ");
  // Editing starts on the model name, so these letters go into slot 0.
  screen_->QueueText("zzz");
  Keys({win::kEsc});
  EditLibraryList(session, 1);
  EXPECT_EQ(SlotText(session.setup.record.model_libs[0][0]), "SMALL");
  EXPECT_EQ(SlotText(session.setup.record.model_libs[0][2]), "X");
}

}  // namespace
}  // namespace veldo
