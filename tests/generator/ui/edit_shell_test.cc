/*
 * Runs EditOrShell for its text editor, special libraries and shell tags, with small scripts
 * standing in for the editor and the command shell. A test sets the command and the make-file
 * names, queues keys for the file-name prompt where one appears, and makes the call; then it
 * compares the arguments the script recorded, the session's names and the screen. COMSPEC, VISUAL
 * and EDITOR belong to the whole process, so the fixture saves them before a test and puts them
 * back after it.
 */
#include "generator/ui/edit_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "common/dos/runner.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "generator/core/app_state.h"
#include "generator/selection/selection_screen_fixture.h"

namespace veldo {
namespace {

using testing::SelectionScreenTest;

// Holds the environment to restore and gives each test a recording editor and a known screen. The
// script appends to its record, so two runs in one test add up unless the record is removed
// between them.
class EditShellTest : public SelectionScreenTest {
 protected:
  void SetUp() override {
    SelectionScreenTest::SetUp();
    // A program that records each argument it gets on a line of its own.
    Put("bin/rec", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n");
    // Put writes an ordinary file; without the execute permission the script could not be started.
    chmod(Host("bin/rec").c_str(), 0755);
    saved_comspec_ = std::getenv("COMSPEC") ? std::getenv("COMSPEC") : "";
    // Kept apart from the value, because an unset variable and an empty one both leave
    // saved_comspec_ empty, and TearDown must tell them apart.
    had_comspec_ = std::getenv("COMSPEC") != nullptr;
    // The user's own editor variables play no part unless a test sets them.
    for (const char* name : {"VISUAL", "EDITOR"}) {
      // Copies the value before unsetenv, after which the pointer from getenv must not be relied
      // on.
      if (const char* value = std::getenv(name)) saved_editor_vars_.emplace_back(name, value);
      unsetenv(name);
    }
    // Something on the screen to come back to.
    win::ClearScreen(kit, 0x17);
    win::PrintAt(kit, 0, 0, "MENU BAR", 0x70);
    win::PrintAt(kit, 24, 0, "HELP BAR", 0x31);
    win::HideCursor(kit);
  }
  void TearDown() override {
    if (had_comspec_) {
      setenv("COMSPEC", saved_comspec_.c_str(), 1);
    } else {
      unsetenv("COMSPEC");
    }
    // Drops whatever the test set, then the loop restores those variables that existed before; one
    // that was unset stays unset.
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    for (const auto& [name, value] : saved_editor_vars_) setenv(name.c_str(), value.c_str(), 1);
    SelectionScreenTest::TearDown();
  }
  void Editor(const std::string& command) { SetSlot(Record().text_editor, command); }
  std::string Recorded() { return Get("bin/rec.args"); }
  std::vector<win::Cell> Cells() { return win::ScreenCells(kit).cells(); }

  std::string saved_comspec_;
  bool had_comspec_ = false;
  std::vector<std::pair<std::string, std::string>> saved_editor_vars_;
};

TEST_F(EditShellTest, EditorGetsTheMakeFileAsOneHostPathAndTheScreenComesBack) {
  Editor(Host("bin/rec") + " -n");
  session.names.names.make_name = "MAIN";
  const auto before = Cells();
  std::string during;
  // Called when the screen is handed over to the program, which is the one moment the cleared
  // screen can be seen: by the time EditOrShell returns, the old one is back.
  screen_->set_on_suspend([&] { during = ScreenText(); });
  Keys({win::kEnter});  // accepts the offered MAIN.VFF
  EditOrShell(session, kTagTextEditor);
  // The command's own arguments come first and the file last, as a full host path, while the
  // session keeps the name as the prompt had it, without a directory.
  EXPECT_EQ(Recorded(), "-n\n" + Host("PROJ/MAIN.VFF") + "\n");
  EXPECT_EQ(session.names.make_file_path, "MAIN.VFF");
  EXPECT_EQ(session.names.make_file_name, "MAIN.VFF");
  EXPECT_EQ(session.names.names.make_name, "MAIN");
  EXPECT_EQ(during.find("MENU BAR"), std::string::npos);  // the screen was cleared
  EXPECT_TRUE(Cells() == before);
  EXPECT_FALSE(win::CursorVisible(kit));
}

TEST_F(EditShellTest, FileNameWithShellCharactersIsOnePlainArgument) {
  Editor(Host("bin/rec"));
  Put("PROJ/a;rm x.c", "int a;\r\n");
  // A decoy: if the command went through a shell, the name would split at the semicolon and "rm
  // x.c" would delete this file.
  Put("PROJ/x.c", "keep\r\n");
  session.names.make_file_path = "C:\\PROJ\\a;rm x.c";
  session.names.make_file_name = "a;rm x.c";
  Keys({win::kEnter});
  EditOrShell(session, kTagTextEditor);
  EXPECT_EQ(Recorded(), Host("PROJ/a;rm x.c") + "\n");
  EXPECT_EQ(Get("PROJ/x.c"), "keep\r\n");
}

TEST_F(EditShellTest, CurrentKeepsTheMakeFileAndATypedPathBecomesIt) {
  Editor(Host("bin/rec"));
  session.names.names.make_name = "MAIN";
  session.names.make_file_path = "C:\\PROJ\\MAIN.C";
  session.names.make_file_name = "MAIN.C";
  Keys({win::kCtrlY});
  // Typed in place of a file name, this word stands for the make file already set, so the path
  // stays the same and the editor still gets it.
  Type("current");
  Keys({win::kEnter});
  EditOrShell(session, kTagTextEditor);
  EXPECT_EQ(session.names.make_file_path, "C:\\PROJ\\MAIN.C");
  Keys({win::kCtrlY});
  Type("C:\\PROJ\\OTHER.VFF");
  Keys({win::kEnter});
  EditOrShell(session, kTagTextEditor);
  EXPECT_EQ(session.names.make_file_name, "OTHER.VFF");
  // Typing another path changes the make file but not the project's make name.
  EXPECT_EQ(session.names.names.make_name, "MAIN");
  EXPECT_EQ(Recorded(), Host("PROJ/MAIN.C") + "\n" + Host("PROJ/OTHER.VFF") + "\n");
}

TEST_F(EditShellTest, EmptyFieldOrEscStartsNothing) {
  Editor(Host("bin/rec"));
  // No make name is set yet, so the prompt offers nothing and Enter accepts an empty field. The
  // second call has a name to offer but is left with Esc.
  Keys({win::kEnter});
  EditOrShell(session, kTagTextEditor);
  session.names.names.make_name = "MAIN";
  Keys({win::kEsc});
  EditOrShell(session, kTagTextEditor);
  EXPECT_EQ(Recorded(), "");
}

TEST_F(EditShellTest, NoEditorAssignedIsSaidBeforeAnythingIsShown) {
  // Nothing is queued here: the message must come without a prompt or window, for both tags that
  // need an editor.
  for (int tag : {kTagTextEditor, kTagSpecialLibraries}) {
    const int windows = win::WindowCount(kit);
    EditOrShell(session, tag);
    EXPECT_EQ(win::WindowCount(kit), windows);
    EXPECT_NE(BarText().find("No text editor is assigned to VFE."), std::string::npos) << BarText();
  }
}

// Without an editor in the setup: $VISUAL, then $EDITOR, split into words as the
// setup's field is; blank values count as unset, and the setup's field comes first.
TEST_F(EditShellTest, UsersEditorVariablesWhenTheSetupNamesNone) {
  struct EditorCase {
    const char* setup;
    const char* visual;  // nullptr: unset
    const char* editor;
    std::string recorded;
  };
  // These strings have names because the cases keep pointers into them; temporaries would be gone
  // before the loop reads them.
  const std::string rec = Host("bin/rec");
  const std::string make_file = Host("PROJ/MAIN.VFF") + "\n";
  // The program itself is in quotes, two blanks separate the next words, and the last argument has
  // a blank inside; the script must see "-v" and "two words".
  const std::string quoted = "\"" + rec + "\" -v  \"two words\"";
  const std::string rec_e = rec + " -e";
  const EditorCase cases[] = {
      {"", quoted.c_str(), "no-such-editor-anywhere", "-v\ntwo words\n" + make_file},
      {"", nullptr, rec_e.c_str(), "-e\n" + make_file},
      {"", "  ", rec_e.c_str(), "-e\n" + make_file},
      {rec.c_str(), "no-such-editor-anywhere", "no-such-editor-anywhere", make_file},
  };
  for (const EditorCase& c : cases) {
    Editor(c.setup);
    for (const auto& [name, value] : {std::pair{"VISUAL", c.visual}, std::pair{"EDITOR", c.editor}}) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    // The script appends, so without this a case would also find the arguments of the case before
    // it.
    std::remove(Host("bin/rec.args").c_str());
    session.names.names.make_name = "MAIN";
    Keys({win::kEnter});
    EditOrShell(session, kTagTextEditor);
    EXPECT_EQ(Recorded(), c.recorded) << "VISUAL=" << (c.visual ? c.visual : "(unset)");
  }
  // The special-libraries file goes to the same editor.
  Editor("");
  unsetenv("VISUAL");
  setenv("EDITOR", rec.c_str(), 1);
  std::remove(Host("bin/rec.args").c_str());
  // No key is queued: this file is fixed by the setup in force and is opened without a prompt.
  EditOrShell(session, kTagSpecialLibraries);
  EXPECT_EQ(Recorded(), Host("SHARED/speclibs.VF") + "\n");
  // Both blank: the message, and nothing runs.
  setenv("VISUAL", "", 1);
  setenv("EDITOR", " \t", 1);
  std::remove(Host("bin/rec.args").c_str());
  EditOrShell(session, kTagTextEditor);
  EXPECT_NE(BarText().find("No text editor is assigned to VFE."), std::string::npos) << BarText();
  EXPECT_EQ(Recorded(), "");
}

TEST_F(EditShellTest, EditorThatDoesNotExistReportsAndWaitsForAKey) {
  Editor("no-such-editor-anywhere");
  session.names.names.make_name = "MAIN";
  const auto before = Cells();
  std::string shown;
  Keys({win::kEnter});
  // Queued between Enter, which accepts the file name, and the key that ends the wait, so it sees
  // the error text while it is still up.
  At([&] { shown = ScreenText(); });
  Keys({'k'});
  EditOrShell(session, kTagTextEditor);
  EXPECT_NE(shown.find("VF102: Can't find command.com."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Press Any Key..."), std::string::npos);
  EXPECT_EQ(screen_->pending(), 0u);  // the key was taken
  EXPECT_TRUE(Cells() == before);
}

TEST_F(EditShellTest, SpecialLibrariesFileOfTheScopeInForce) {
  Editor(Host("bin/rec"));
  EditOrShell(session, kTagSpecialLibraries);
  // From here on the project's directory takes the place of the shared one, as the second recorded
  // path shows.
  session.setup.local_setup_active = true;
  EditOrShell(session, kTagSpecialLibraries);
  EXPECT_EQ(Recorded(), Host("SHARED/speclibs.VF") + "\n" + Host("PROJ/speclibs.VF") + "\n");
}

TEST_F(EditShellTest, ShellOutStartsComspecUnderTheBanner) {
  Put("bin/shell", "#!/bin/sh\necho ran > \"$0.ran\"\n");
  chmod(Host("bin/shell").c_str(), 0755);
  setenv("COMSPEC", Host("bin/shell").c_str(), 1);
  const auto before = Cells();
  std::string during;
  screen_->set_on_suspend([&] { during = ScreenText(); });
  EditOrShell(session, kTagShellOut);
  EXPECT_EQ(Get("bin/shell.ran"), "ran\n");
  const std::string bar(75, '\xB0');
  // Three rows of 80 characters, each with a newline, make 81 * 3. The middle row has 14 blanks
  // and 45 characters of text, 59 together, and is padded with 80 - 59 = 21 blanks.
  EXPECT_EQ(during.substr(0, 81 * 3),
            bar + std::string(5, ' ') + "\n" + "              Type EXIT to return to THE VELDO-FORGE Editor" +
                std::string(80 - 59, ' ') + "\n" + bar + std::string(5, ' ') + "\n");
  EXPECT_TRUE(Cells() == before);
}

TEST_F(EditShellTest, ShellFallsBackWhenComspecNamesNoProgram) {
  setenv("COMSPEC", "C:\\COMMAND.COM", 1);
  auto candidates = ShellCandidates();
  // An assertion that stops the test, since front() and back() on an empty vector are undefined.
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates.front(), "C:\\COMMAND.COM");
  // The COMSPEC value stays first in the list even though it names no host program; /bin/sh at the
  // end is the last resort.
  EXPECT_EQ(candidates.back(), "/bin/sh");
  unsetenv("COMSPEC");
  EXPECT_NE(ShellCandidates().front(), "C:\\COMMAND.COM");
}

TEST_F(EditShellTest, RunnerFailuresHaveTheirTexts) {
  EXPECT_EQ(RunFailureText(0x400), "\nVF101: Environment Problem.\n");
  EXPECT_EQ(RunFailureText(0x200), "\nVF102: Can't find command.com.\n");
  EXPECT_EQ(RunFailureText(0x800), "\nVF104: Not enough memory.\n");
  // 0x300 is none of the codes with a text of their own and falls to the general one, whereas 255
  // has no bit above the low byte and gives no text.
  EXPECT_EQ(RunFailureText(0x300), "\nVF100: Unknown error.\n");
  EXPECT_EQ(RunFailureText(255), "");
  // Runs of blanks separate words, quotes hold a word together and are dropped, and the DOS path
  // is added last as a host path.
  EXPECT_EQ(EditorCommand("ed  -s \"two words\"", "C:\\PROJ\\X.C"),
            (std::vector<std::string>{"ed", "-s", "two words", Host("PROJ/X.C")}));
}

}  // namespace
}  // namespace veldo
