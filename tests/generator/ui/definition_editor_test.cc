/*
 * Drives two full-screen editors, one for a slot's macros in the session and one for the lines of
 * a definition file, by queueing keys on a headless screen and then calling the editor, which uses
 * up the queue. Order matters: files and macros are put in place first, then the keys, then the
 * call. Looks at the screen are queued as calls between keys, so they see what the keys before
 * them left behind. Files, macros and leftover keys are checked after the editor has returned.
 */
#include "generator/ui/definition_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dos/file.h"
#include "common/window/window.h"
#include "generator/definitions/project_macros.h"
#include "generator/ui/defs_screen_fixture.h"

namespace veldo {
namespace {

using testing::InstallerDefaults;

// The last line gets its line end too, and an empty entry becomes a bare CR LF. Comparing with
// Get() therefore also checks the number of lines, including empty ones at the end.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// One entry for each of the eleven command lines that open a definition file; help text starts at
// index 11. The order is that of the file, which differs from the order of the macro fields (see
// ResetTakesTheDefinitionFileAndSaves).
const std::vector<std::string> kDefinitionLines = {
    "tcc", "obj", "c", "tcc -c", "-ms", "-mm", "-ml", "-v-", "-v", "-w", "-O"};

std::vector<std::string> WithHelp(std::vector<std::string> help) {
  std::vector<std::string> lines = kDefinitionLines;
  lines.insert(lines.end(), help.begin(), help.end());
  return lines;
}

// Starts with the installer's setup record on the screen. Tests that need macros or local setup
// change the session themselves before they call an editor.
class DefinitionEditorTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ScreenUp(InstallerDefaults());
  }
  void TearDown() override {
    // The write failure is set outside the fixture's own members, so it is cleared here as well: a
    // test that ends early must not hand it on to the next one.
    dos::testing::ClearWriteFailure();
    ScreenTest::TearDown();
  }
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  // Moves n fields on from the one in focus. An editor opens on field 0, so Tabs(10) reaches field
  // 10.
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) screen_->QueueKey(win::kTab);
  }
};

// ---- The macro editor ----
// Help window: rows 3 to 23, columns 41 to 79 (inside from row 4, column 42: 19 rows
// of 37 columns). Macro window: rows 3 to 23, columns 0 to 40 (inside from row 4,
// column 1).

TEST_F(DefinitionEditorTest, MacroEditorShowsWrappedHelpAndTheMacros) {
  // Wrapping at 37 columns: 40 a's give a row of 37 and a row of 3, 37 b's fill a row exactly and
  // leave an empty one after it, so "x" lands on row 8 and "more 0" on row 9.
  std::vector<std::string> help = {std::string(40, 'a'), std::string(37, 'b'), "x"};
  // More lines than the 19 inside rows can take, to show that the text is cut off at the bottom
  // and not written over the border.
  for (int i = 0; i < 40; ++i) help.push_back("more " + std::to_string(i));
  Put("VELDO/LANG2.VF", CrLf(WithHelp(help)));
  session.macros.Set(1, 0, "bcc");
  session.macros.Set(1, 10, "cpp");

  // Expectations inside a queued call would be skipped silently if the editor returned before
  // reaching it; the flag, checked at the end, rules that out.
  bool checked = false;
  screen_->QueueCall([&] {
    checked = true;
    EXPECT_NE(Row(3).substr(41).find("[ Lang 2 Help ]"), std::string::npos);
    EXPECT_NE(Row(3).substr(0, 41).find("[ Language Compiler #2 Macros: ]"), std::string::npos);
    EXPECT_EQ(Text(4, 42, 37), std::string(37, 'a'));
    EXPECT_EQ(Text(5, 42, 4), "aaa ");
    EXPECT_EQ(Text(6, 42, 37), std::string(37, 'b'));
    EXPECT_EQ(Text(7, 42, 37), std::string(37, ' '));  // a full row is followed by an empty one
    EXPECT_EQ(Text(8, 42, 2), "x ");
    EXPECT_EQ(Text(9, 42, 6), "more 0");
    EXPECT_EQ(Text(22, 42, 7), "more 13");  // the last inside row
    // Row 23 is the window's bottom border. "more 13" is on row 9 + 13 = 22, so the next line has
    // no row left.
    EXPECT_NE(Text(23, 42, 7), "more 14");
    EXPECT_EQ(Attr(4, 42), session.setup.record.colour_help_text);

    // Macro field f stands on row 5 + f with its value from column 13: field 2 is on row 7 and
    // field 10 on row 15.
    EXPECT_EQ(Text(5, 1, 11), "[comp name]");
    EXPECT_EQ(Text(5, 13, 3), "bcc");
    EXPECT_EQ(Text(7, 1, 11), "    [mem 1]");
    EXPECT_EQ(Text(15, 1, 11), " [dept ext]");
    EXPECT_EQ(Text(15, 13, 3), "cpp");
    EXPECT_EQ(Text(18, 5, 4), "Edit");
    EXPECT_EQ(Text(19, 5, 5), "Reset");
    EXPECT_EQ(Text(20, 5, 4), "Quit");
  });
  Keys({win::kEsc});
  EditMacros(session, 1);
  EXPECT_TRUE(checked);
  EXPECT_EQ(win::WindowCount(kit), 0);
}

TEST_F(DefinitionEditorTest, MacroEditCtrlEnterSavesMacrosAndSetup) {
  Put("VELDO/LANG1.VF", CrLf(WithHelp({"help"})));
  Put("VELDO/LASTMACS.VF", CrLf({"old"}));
  // Loads the one-line file first, so the session starts with "old" in slot 0 and the save has
  // something to replace.
  ASSERT_TRUE(LoadProjectMacros(&session.macros, &session.setup.record,
                                DefinitionPlace{false, "C:\\VELDO", "VF"}));
  bool hints = false;
  Keys({win::kEnter, win::kCtrlY});  // "Edit", then the first field
  screen_->QueueCall([&] {
    hints = Text(21, 3, 36) == "To Save Changes Press <Ctrl> <Enter>" &&
            Text(22, 3, 37) == "To loose changes press <Esc>. F1=Help";
  });
  // The blanks around the text are typed on purpose: the stored macro must be trimmed, while the
  // blank inside it stays.
  screen_->QueueText("  tcc -ml  ");
  Tabs(10);  // "[dept ext]"
  Keys({win::kCtrlY});
  screen_->QueueText("c");
  Keys({win::kCtrlEnter});
  // After Ctrl+Enter the menu is back, and the field already shows the trimmed value. The Esc
  // queued next leaves the menu.
  screen_->QueueCall([&] { EXPECT_EQ(Text(5, 13, 8), "tcc -ml "); });
  Keys({win::kEsc});
  EditMacros(session, 0);
  EXPECT_TRUE(hints);
  EXPECT_EQ(session.macros.Get(0, 0), "tcc -ml");
  EXPECT_EQ(session.macros.Get(0, 10), "c");

  // Five slots of eleven fields make 55 lines, whatever the length of the file loaded before. Slot
  // 0 comes first, so its field 10 is line index 10.
  std::vector<std::string> want(55, "");
  want[0] = "tcc -ml";
  want[10] = "c";
  EXPECT_EQ(Get("VELDO/LASTMACS.VF"), CrLf(want));
  // The setup was saved with the refreshed code extension.
  std::string ini = Get("VELDO/veldo.ini");
  ASSERT_EQ(ini.size(), kSetupRecordSize);
  // The explicit length 2 keeps the zero byte in the expected string; without it the comparison
  // would not cover the terminator after "c" in the record.
  EXPECT_EQ(ini.substr(29, 2), std::string("c\0", 2));
  EXPECT_FALSE(session.setup.setup_changed);
}

TEST_F(DefinitionEditorTest, MacroEditEscKeepsTheMacrosAndSavesNothing) {
  Put("VELDO/LANG1.VF", CrLf(WithHelp({})));
  Put("VELDO/LASTMACS.VF", CrLf({"old"}));
  session.macros.Set(0, 0, "old");
  Keys({win::kEnter, win::kCtrlY});
  screen_->QueueText("new");
  // The first Esc gives up the field editing, the second leaves the menu.
  Keys({win::kEsc, win::kEsc});
  EditMacros(session, 0);
  EXPECT_EQ(session.macros.Get(0, 0), "old");
  EXPECT_EQ(Get("VELDO/LASTMACS.VF"), CrLf({"old"}));
  EXPECT_FALSE(Has("VELDO/veldo.ini"));
}

TEST_F(DefinitionEditorTest, ResetAfterTheDefinitionFileWasRemovedEmptiesTheSlot) {
  Put("VELDO/LINKER.VF", CrLf(WithHelp({"help"})));
  Put("VELDO/LASTMACS.VF", CrLf({}));
  for (int f = 0; f < kMacroFieldCount; ++f) session.macros.Set(3, f, "m" + std::to_string(f));
  // Taken before the editor runs, to show at the end that emptying the slot in memory did not
  // rewrite the saved macros.
  const std::string lastmacs = Get("VELDO/LASTMACS.VF");

  // The file has to vanish while the editor is open. Were it missing from the start, the call
  // would end with the VFE125 message and never reach the menu.
  screen_->QueueCall([&] {
    EXPECT_EQ(Text(5, 13, 2), "m0");
    std::filesystem::remove(Host("VELDO/LINKER.VF"));
  });
  Keys({win::kDown, win::kEnter});  // "Reset"
  screen_->QueueCall([&] {
    // Columns 13 to 39 are the rest of the inside width, so no remnant of "m0" to "m10" can stay
    // on the screen unnoticed.
    for (int i = 0; i < kMacroFieldCount; ++i) EXPECT_EQ(Text(5 + i, 13, 27), std::string(27, ' ')) << i;
  });
  Keys({win::kEsc});
  EditMacros(session, 3);
  for (int f = 0; f < kMacroFieldCount; ++f) EXPECT_EQ(session.macros.Get(3, f), "") << f;
  EXPECT_EQ(Get("VELDO/LASTMACS.VF"), lastmacs);
}

TEST_F(DefinitionEditorTest, ResetTakesTheDefinitionFileAndSaves) {
  // File order is not macro order: the second line "lib" goes to field 9, the third line "obj" to
  // field 10, and the tenth line "/C" to field 7. The first line keeps its place as field 0.
  Put("VELDO/LIB.VF", CrLf({"tlib", "lib", "obj", "", "", "", "", "", "", "/C", ""}));
  Keys({win::kDown, win::kEnter, win::kEsc});
  EditMacros(session, 4);
  EXPECT_EQ(session.macros.Get(4, 0), "tlib");
  EXPECT_EQ(session.macros.Get(4, 7), "/C");
  EXPECT_EQ(session.macros.Get(4, 9), "lib");
  EXPECT_EQ(session.macros.Get(4, 10), "obj");
  // Reset saves by itself: both files appear although no field was edited and no Ctrl+Enter
  // pressed.
  EXPECT_TRUE(Has("VELDO/LASTMACS.VF"));
  EXPECT_TRUE(Has("VELDO/veldo.ini"));
}

TEST_F(DefinitionEditorTest, MacroEditorReportsAMissingDefinitionFile) {
  bool checked = false;
  screen_->QueueCall([&] {
    checked = true;
    EXPECT_EQ(Text(24, 4, 19), "VFE125: Can't find ");
    EXPECT_EQ(Text(24, 23, 19), "C:\\VELDO\\LANG3.VF  ");
    EXPECT_EQ(Text(24, 54, 13), "Press any key");
    EXPECT_EQ(Attr(24, 4), session.setup.record.colour_message_bar);
    EXPECT_EQ(win::WindowCount(kit), 1);  // the help window only
  });
  // Dismisses the message. The empty queue at the end shows that the message really waited for
  // this key.
  Keys({win::kSpace});
  EditMacros(session, 2);
  EXPECT_TRUE(checked);
  EXPECT_EQ(win::WindowCount(kit), 0);
  EXPECT_EQ(screen_->pending(), 0u);
}

TEST_F(DefinitionEditorTest, LocalSetupEditsTheProjectsFiles) {
  session.setup.local_setup_active = true;
  Put("VELDO/LANG1.VF", CrLf(WithHelp({"global help"})));
  // Both scopes have a file and differ in their help text, so the text on the screen tells which
  // one was opened. The lower-case host name must also be found.
  Put("PROJ/lang1.vf", CrLf(WithHelp({"local help"})));
  screen_->QueueCall([&] { EXPECT_EQ(Text(4, 42, 10), "local help"); });
  Keys({win::kEsc});
  EditMacros(session, 0);
}

// ---- The definition editor ----
// Window rows 3 to 23, columns 0 to 79: inside from row 4, column 1.

TEST_F(DefinitionEditorTest, DefinitionEditorLayout) {
  Put("VELDO/LIB.VF", CrLf(WithHelp({"first help", "second help"})));
  bool checked = false;
  screen_->QueueCall([&] {
    checked = true;
    // The 78 inside columns add up as 1 + 38 + 1 + 37 + 1: a rule character, the left title, a
    // rule, the right title, a rule. The casts are needed because char may be signed, and 196
    // would then compare as a negative number.
    std::string title = Text(3, 1, 78);
    EXPECT_EQ(static_cast<uint8_t>(title[0]), 196);
    EXPECT_EQ(title.substr(1, 38), "[    Librarian  Commands And Info    ]");
    EXPECT_EQ(static_cast<uint8_t>(title[39]), 196);
    EXPECT_EQ(title.substr(40, 37), "[      Language Help Messages       ]");
    EXPECT_EQ(static_cast<uint8_t>(title[77]), 196);
    const char* labels[] = {"Comp Comd:  ", "Targ Ext:   ", "Dep Ext:    ", "Comp no Lnk:",
                            "Mem Model 1:", "Mem Model 2:", "Mem Model 3:", "NoDebug Cmd:",
                            "Debug Cmd:  ", "Flags1:     ", "Flags2:     "};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Text(4 + i, 2, 12), labels[i]) << i;
    EXPECT_EQ(Text(4, 14, 3), "tcc");
    EXPECT_EQ(Text(5, 14, 3), "obj");
    EXPECT_EQ(Text(14, 14, 2), "-O");
    EXPECT_EQ(Text(4, 41, 10), "first help");
    EXPECT_EQ(Text(5, 41, 11), "second help");
    EXPECT_EQ(Text(19, 3, 36), "To Save Changes Press <Ctrl> <Enter>");
    EXPECT_EQ(Text(20, 3, 37), "To loose changes press <Esc>. F1=Help");
    // The first field is in focus on opening and has the menu bar colour; the field below it shows
    // the colour of one that is not in focus.
    EXPECT_EQ(Attr(5, 14), session.setup.record.colour_menu_selection_letter);
    EXPECT_EQ(Attr(4, 14), session.setup.record.colour_menu_bar);
  });
  Keys({win::kEsc});
  EditDefinitionFile(session, 4);
  EXPECT_TRUE(checked);
}

TEST_F(DefinitionEditorTest, UnchangedFileComesBackIdenticalApartFromTrimming) {
  std::vector<std::string> help;
  // A leading tab and trailing blanks, both of which are gone from the lines expected below.
  for (int i = 0; i < 19; ++i) help.push_back("\thelp line " + std::to_string(i) + "  ");
  std::vector<std::string> lines = WithHelp(help);
  lines[0] = "  tcc ";
  Put("VELDO/LANG1.VF", CrLf(lines));

  std::vector<std::string> trimmed = kDefinitionLines;
  for (int i = 0; i < 19; ++i) trimmed.push_back("help line " + std::to_string(i));

  // Leaving with Esc rewrites the file too, so both keys give the trimmed lines. The untrimmed
  // file is put back in each round, since the second would otherwise start from the result of the
  // first.
  for (win::KeyCode leave : {win::kCtrlEnter, win::kEsc}) {
    Put("VELDO/LANG1.VF", CrLf(lines));
    Keys({leave});
    EditDefinitionFile(session, 0);
    EXPECT_EQ(Get("VELDO/LANG1.VF"), CrLf(trimmed)) << leave;
  }

  // The installer's files: 19 help lines and one empty line.
  std::vector<std::string> installer = WithHelp(std::vector<std::string>(19, "text"));
  // This makes 11 + 19 + 1 = 31 lines, one more than the editor has rows for; the empty last line
  // must survive the rewrite.
  installer.push_back("");
  Put("VELDO/LANG1.VF", CrLf(installer));
  Keys({win::kCtrlEnter});
  EditDefinitionFile(session, 0);
  EXPECT_EQ(Get("VELDO/LANG1.VF"), CrLf(installer));
}

TEST_F(DefinitionEditorTest, NoHelpLineIsLost) {
  std::vector<std::string> help;
  for (int i = 0; i < 40; ++i) help.push_back("help " + std::to_string(i));
  std::vector<std::string> lines = WithHelp(help);
  lines[3] = std::string(60, 'L');  // longer than its field and the 41-character buffer
  Put("VELDO/LANG3.VF", CrLf(lines));

  // Tab runs through the eleven command fields, indexes 0 to 10, and then the help rows, so 29
  // tabs reach help index 29 - 11 = 18.
  Tabs(29);  // the nineteenth help row
  Keys({win::kCtrlY});
  screen_->QueueText("typed in the last row");
  Keys({win::kCtrlEnter});
  EditDefinitionFile(session, 2);

  std::vector<std::string> want = lines;
  want[11 + 18] = "typed in the last row";
  EXPECT_EQ(Get("VELDO/LANG3.VF"), CrLf(want));
}

TEST_F(DefinitionEditorTest, ShortFileGetsAllNineteenHelpRows) {
  Put("VELDO/LANG2.VF", CrLf({"cl", "obj", "c"}));
  // Eleven tabs lead past the last command field to the first help row, although the file has just
  // three lines.
  Tabs(11);
  screen_->QueueText("a help text");
  Keys({win::kCtrlEnter});
  EditDefinitionFile(session, 1);
  std::vector<std::string> want = {"cl", "obj", "c", "", "", "", "", "", "", "", "",
                                   "a help text"};
  // 11 command lines and 19 help rows: a short file is filled up with empty lines to 30.
  want.resize(30);
  EXPECT_EQ(Get("VELDO/LANG2.VF"), CrLf(want));
}

TEST_F(DefinitionEditorTest, FileThatCannotBeRewrittenStaysAndIsReported) {
  // The blanks around "help" would be trimmed by a rewrite, so equal bytes at the end prove that
  // the old file was left as it was, not just that "changed" is absent.
  const std::string bytes = CrLf(WithHelp({"  help  "}));
  Put("VELDO/LINKER.VF", bytes);
  bool checked = false;
  Keys({win::kCtrlY});
  screen_->QueueText("changed");
  Keys({win::kCtrlEnter});
  screen_->QueueCall([&] {
    checked = true;
    EXPECT_NE(Row(24).find("Can't save file.  Press any key."), std::string::npos);
  });
  Keys({win::kSpace});
  // Set after Put and right before the call, so that the failure hits the editor's own save.
  dos::testing::FailWritesAfter(0);
  EditDefinitionFile(session, 3);
  dos::testing::ClearWriteFailure();
  EXPECT_TRUE(checked);
  EXPECT_EQ(Get("VELDO/LINKER.VF"), bytes);
  EXPECT_EQ(screen_->pending(), 0u);
}

TEST_F(DefinitionEditorTest, MissingOrBinaryFiles) {
  // Missing: nothing opens, no key is read.
  Keys({win::kSpace});
  EditDefinitionFile(session, 0);
  // The Space is still queued, which proves that the call returned without reading a key.
  EXPECT_EQ(screen_->pending(), 1u);
  EXPECT_FALSE(Has("VELDO/LANG1.VF"));

  // No line ends and zero bytes: read without harm, written back as lines.
  Put("VELDO/LANG1.VF", std::string("\x01\xfe\0zz", 5) + std::string(300, 'q'));
  // The Space left from the first half is still ahead of this key in the queue; a blank at the
  // edge of the first field is trimmed away on saving.
  Keys({win::kCtrlEnter});
  EditDefinitionFile(session, 0);
  std::vector<std::string> want(30, "");
  want[0] = "\xfe";  // trimming drops the leading control byte
  EXPECT_EQ(Get("VELDO/LANG1.VF"), CrLf(want));
}

TEST_F(DefinitionEditorTest, SlotOutsideTheFiveReportsLostCount) {
  screen_->QueueCall(
      [&] { EXPECT_NE(Row(24).find("VF126: Lost count of compiler files.  Press any key"), std::string::npos); });
  Keys({win::kSpace});
  // Slots run from 0 to 4, so 5 is the first value out of range. It must end in a message that
  // takes one key, not in an access past the macros.
  EditMacros(session, 5);
  EXPECT_EQ(screen_->pending(), 0u);
}

}  // namespace
}  // namespace veldo
