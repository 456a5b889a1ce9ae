/*
 * Checks how an old make file, or the word "current", is turned into the project's picked files
 * and names. Each test writes its files and queues the whole keyboard script before it calls the
 * code, because that code reads the queued keys while it runs. A capture queued with At sees the
 * screen as it stands at that point of the script, so its place among the keys decides which
 * window it records. Results are then read from the session, the captured text and the bottom row.
 */
#include "generator/selection/reopen_make_file.h"

#include <gtest/gtest.h>

#include "common/dos/paths.h"
#include "common/window/keys.h"
#include "generator/selection/file_to_edit.h"
#include "selection_screen_fixture.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::CrLfLines;
using testing::SelectionScreenTest;
constexpr win::KeyCode kMinus = 0x0C2D;

class ReopenTest : public SelectionScreenTest {
 protected:
  void PutMakeFile(const std::string& rel) {
    // MAIN.C is the source of two blocks, yet the list read back holds it once. DEFS.H and the
    // MAIN.exe block add no picked file, so this make file yields two files.
    Put(rel, CrLfLines({"#endstatements", "*EPATH IS C:\\BIN", "MAIN.OBJ: MAIN.C DEFS.H", "         $(L1CC) MAIN.C", "",
                   "UTIL.OBJ: C:\\SRC\\UTIL.C", "         $(L1CC) C:\\SRC\\UTIL.C", "", "AGAIN.OBJ: MAIN.C",
                   "   cc", "MAIN.exe: $(TNAMES)", "         $(LNCC) @MAIN.LNK"}));
  }
  // Empties the offered name and types another.
  void Answer(std::string_view text) {
    Keys({win::kCtrlY});
    Type(text);
    Keys({win::kEnter});
  }
};

TEST_F(ReopenTest, OldMakeFileBecomesThePickedFilesInAMarkList) {
  PutMakeFile("PROJ/PROJ.VFF");
  // Both flags start false so that a change shows. The make file has an EPATH line but none for
  // OPATH, and only omit_opath ends up true.
  session.selection.omit = OmitFlags{false, false};
  std::string dialog, marks;
  At([&] { dialog = ScreenText(); });
  Answer("proj");
  // Queued behind the Enter that closes the dialog, so this captures the mark list and not the
  // name field.
  At([&] { marks = ScreenText(); });
  ReopenMakeFile(session);
  EXPECT_NE(dialog.find("[ File To Edit: ]"), std::string::npos) << dialog;
  EXPECT_NE(marks.find("[ Mark Files ]"), std::string::npos) << marks;
  EXPECT_NE(marks.find("+ MAIN.C"), std::string::npos);
  EXPECT_NE(marks.find("+ C:\\SRC\\UTIL.C"), std::string::npos);
  EXPECT_EQ(PickedPaths(), "MAIN.C;C:\\SRC\\UTIL.C;");
  EXPECT_EQ(session.names.make_file_path, "PROJ.vff");
  EXPECT_EQ(session.names.make_file_name, "PROJ.vff");
  EXPECT_TRUE(session.selection.omit.omit_opath);
  EXPECT_FALSE(session.selection.omit.omit_epath);
  EXPECT_EQ(Text(1, 75, 3), "2  ");
}

TEST_F(ReopenTest, UnmarkingInTheMarkListDropsTheFile) {
  PutMakeFile("PROJ/PROJ.VFF");
  Answer("PROJ.VFF");
  // The bar starts on the first entry, so the minus takes out MAIN.C and leaves UTIL.C.
  Keys({kMinus});
  ReopenMakeFile(session);
  EXPECT_EQ(PickedPaths(), "C:\\SRC\\UTIL.C;");
}

TEST_F(ReopenTest, RefusedNamesAndFiles) {
  struct Case {
    const char* typed;
    const char* message;
  };
  PutMakeFile("PROJ/OLD.VFF");
  Put("PROJ/EMPTY.VFF", CrLfLines({"; nothing here", "CFLAGS = /AL"}));
  // PROJ.MAK is turned down by its name before the list is touched, so KEEP.C stays and the count
  // is 1. The other two both leave 0 files, and only make_name tells them apart.
  for (Case c : {Case{"PROJ.MAK", "You must specify a VELDO-FORGE file."},
                 Case{"NONE", "VF171: Can't open make file.  Try entering full path."},
                 Case{"EMPTY", "No Files To Process."}}) {
    SCOPED_TRACE(c.typed);
    ClearPickedFiles(session.picked_files);
    AddPickedFile(session.picked_files, "KEEP.C", ViewedDirectory{});
    session.names.names.make_name = "KEEP";
    Answer(c.typed);
    ReopenMakeFile(session);
    EXPECT_NE(BarText().find(c.message), std::string::npos) << BarText();
    const bool refused_name = std::string(c.typed) == "PROJ.MAK";
    EXPECT_EQ(session.picked_files.Count(), refused_name ? 1u : 0u);
    // A file that does not open resets the project; an empty one only empties the list.
    EXPECT_EQ(session.names.names.make_name, std::string(c.typed) == "NONE" ? "" : "KEEP");
  }
}

TEST_F(ReopenTest, FourHundredNinetyNineBlocksResetTheProject) {
  std::string text;
  // Each pass adds one block of two lines, a target with its source and a command. With 499 of
  // them none of the files already read is kept.
  for (int i = 0; i < 499; ++i) text += "F" + std::to_string(i) + ".OBJ: F" + std::to_string(i) + ".C\r\n cc\r\n";
  Put("PROJ/BIG.VFF", text);
  session.names.names.make_name = "KEEP";
  Answer("BIG");
  ReopenMakeFile(session);
  EXPECT_NE(BarText().find("Too many action blocks in this make file."), std::string::npos) << BarText();
  EXPECT_TRUE(session.picked_files.Empty());
  EXPECT_EQ(session.names.names.make_name, "");
}

TEST_F(ReopenTest, CurrentShowsThePickedFiles) {
  // With nothing picked, "current" gives only a message. The second round types it in capitals,
  // finds two files and opens the mark list, leaving make_file_path as it was.
  Answer("current");
  ReopenMakeFile(session);
  EXPECT_NE(BarText().find("No files to process."), std::string::npos) << BarText();

  for (const char* p : {"C:\\A\\ONE.C", "C:\\A\\TWO.C"}) AddPickedFile(session.picked_files, p, ViewedDirectory{});
  session.names.make_file_path = "C:\\A\\ONE.C";
  std::string marks;
  Answer("CURRENT");
  At([&] { marks = ScreenText(); });
  ReopenMakeFile(session);
  EXPECT_NE(marks.find("+ C:\\A\\TWO.C"), std::string::npos) << marks;
  EXPECT_EQ(session.names.make_file_path, "C:\\A\\ONE.C");
}

TEST_F(ReopenTest, ResetEmptiesListNamesAndFlagsAndSaysSo) {
  AddPickedFile(session.picked_files, "A.C", ViewedDirectory{});
  // Every name is filled so that the reset has something to clear. DEF differs from the rest
  // because def_name must survive it.
  session.names.names = OutputNames{"A", "A", "A", "A", "DEF", "A", "A", "A"};
  session.names.make_file_name = "A.C";
  session.selection.omit = OmitFlags{true, true};
  ResetProject(session);
  EXPECT_TRUE(session.picked_files.Empty());
  EXPECT_EQ(Text(1, 75, 3), "0  ");
  EXPECT_NE(BarText().find("VELDO-FORGE has been Reset."), std::string::npos);
  EXPECT_FALSE(session.selection.omit.omit_opath);
  EXPECT_EQ(session.names.names.def_name, "DEF");
  EXPECT_EQ(session.names.make_file_name, "");
}

TEST_F(ReopenTest, FileToEditDialogOffersTheMakeFileAndAnswers) {
  struct Case {
    const char* make_name;
    const char* make_file_path;
    const char* keys;  // typed after Ctrl+Y empties the field ("" keeps the offer)
    bool esc;
    int answer;
    const char* offered;
  };
  // An empty field cancels even on Enter. A make name is offered with .VFF added and wins over the
  // path, which is offered only when there is no name. Esc cancels whatever was typed.
  const Case cases[] = {
      {"", "", "", false, kFileToEditCancelled, ""},
      {"MAIN", "C:\\SRC\\MAIN.C", "", false, kFileToEditName, "MAIN.VFF"},
      {"", "C:\\SRC\\MAIN.C", "", false, kFileToEditName, "C:\\SRC\\MAIN.C"},
      {"MAIN", "C:\\SRC\\MAIN.C", "current", false, kFileToEditCurrent, "MAIN.VFF"},
      {"MAIN", "C:\\SRC\\MAIN.C", "x", true, kFileToEditCancelled, "MAIN.VFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    session.names = NamesState{};
    session.names.names.make_name = c.make_name;
    session.names.make_file_path = c.make_file_path;
    std::string field;
    // Queued ahead of Ctrl+Y, so it reads the offer before the field is emptied. The text is 35
    // columns wide, hence the Trim before comparing.
    At([&] { field = Text(12, 22, 35); });
    if (*c.keys) {
      Keys({win::kCtrlY});
      Type(c.keys);
    }
    Keys({c.esc ? win::kEsc : win::kEnter});
    EXPECT_EQ(AskFileToEdit(session), c.answer);
    EXPECT_EQ(dos::Trim(field), c.offered);
    if (c.answer == kFileToEditCurrent || c.esc) {
      EXPECT_EQ(session.names.make_file_path, c.make_file_path);
    }
  }
}

}  // namespace
}  // namespace veldo
