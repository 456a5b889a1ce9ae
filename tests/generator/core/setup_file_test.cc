/*
 * Runs load, save and scope switch of the setup against real files on a private drive, where
 * SHARED holds the global veldo.ini and PROJ the local one. The use_local_setup word of the global
 * file picks the scope: when it is set, a load takes the local file or asks about copying one, and
 * a save writes the local file and just that word of the global one. Keys are queued before the
 * call under test, because it works through its question windows before it returns. Ends of the
 * program run in a child process, and files are compared as bytes so that reserved areas count
 * too.
 */
#include "generator/core/setup_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/setup_file_io.h"
#include "common/window/keys.h"
#include "common/window/window.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_scope.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using win::CharKey;

// The installer's defaults with every reserved byte, spare byte and byte behind a NUL
// set to something recognisable, as an older program might have left them.
SetupRecord InstalledWithNoise() {
  // A load or save that rebuilt the record from its known fields would lose these bytes and fail
  // the byte comparisons, which plain defaults might not show.
  SetupRecord r = InstallerDefaults();
  std::memset(r.reserved_46, 0xA5, sizeof r.reserved_46);
  r.reserved_1742[0] = 0x5A;
  r.reserved_1742[1] = 0xC3;
  r.default_def_name[30] = 'q';  // behind the NUL of "NONE"
  r.model_libs[2][11][29] = 'z';
  r.spare_1724[4] = 0x7777;
  return r;
}

// Starts from the empty record instead of the installer's defaults, so that a default value seen
// after a load must have come from the file. It also keeps the text of the questions asked on the
// way.
class SetupFileTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    session.setup.record = EmptySetupRecord();
  }
  void TearDown() override {
    // The copy limit is not part of the session, so a new fixture would not clear it for the next
    // test.
    LimitCopyBuffer(0);
    CoreTest::TearDown();
  }
  // Answers the next questions in order; records each question's text.
  void Answer(std::initializer_list<win::KeyCode> keys) {
    for (win::KeyCode k : keys) {
      // The queue runs in order, so the screen is read while the question still waits for its key.
      // This gives one entry for each key, so a key that a question ignored would record the same
      // question again.
      screen_->QueueCall([this] { questions_.push_back(QuestionOnScreen()); });
      screen_->QueueKey(k);
    }
  }
  // Takes the first row from the top with one of the two known openings and returns it from there
  // on, without trailing blanks and the window's right border (0xB3 and 0xBA are the single and
  // double vertical lines of the DOS character set). The result is empty when no question is up.
  std::string QuestionOnScreen() {
    for (int r = 0; r < 25; ++r) {
      std::string row = Row(r);
      size_t at = row.find("Can't");
      if (at == std::string::npos) at = row.find("Use Global");
      if (at != std::string::npos) {
        size_t end = row.find_last_not_of(" \xB3\xBA");
        return row.substr(at, end - at + 1);
      }
    }
    return "";
  }
  std::vector<std::string> questions_;
};

TEST_F(SetupFileTest, InstalledRecordLoadsFieldByFieldAndSavesByteIdentical) {
  SetupRecord installed = InstalledWithNoise();
  PutGlobal(installed);
  LoadSetup(session);
  const SetupRecord& r = session.setup.record;
  EXPECT_FALSE(session.setup.local_setup_active);
  EXPECT_EQ(r.colour_main_background, 0x13);
  EXPECT_EQ(r.colour_message_bar, 0x31);
  EXPECT_EQ(r.colour_menu_selection_letter, 0x1E);
  EXPECT_EQ(r.colour_help_bar, 0x50);
  EXPECT_EQ(SlotText(r.default_def_name), "NONE");
  EXPECT_EQ(SlotText(r.default_map_name), "NONE");
  for (const char* slot : {r.build_make, r.build_response, r.build_lib_response, r.build_map,
                           r.build_lint, r.build_clear, r.use_def_files}) {
    EXPECT_STREQ(slot, "Y");
  }
  EXPECT_EQ(SlotText(r.response_prefix), "@");
  EXPECT_EQ(SlotText(r.def_ext), "VF");
  EXPECT_EQ(SlotText(r.model_libs[0][0]), "SMALL");
  EXPECT_EQ(SlotText(r.model_libs[1][0]), "MEDIUM");
  EXPECT_EQ(SlotText(r.model_libs[2][0]), "LARGE");
  EXPECT_EQ(SlotText(r.model_libs[0][1]), "");
  EXPECT_EQ(r.multi_deps, 1);
  EXPECT_EQ(r.name_from_code, 1);
  EXPECT_EQ(r.target_kind, 1);
  EXPECT_EQ(r.asm_semicolon, 1);
  EXPECT_EQ(r.all_dirs, 1);
  EXPECT_EQ(r.all_files, 0);
  EXPECT_EQ(r.compiler_res, 0);
  EXPECT_EQ(r.lib_deps_obj, 1);
  EXPECT_EQ(r.makefile_comments, 0);
  EXPECT_EQ(r.use_local_setup, 0);
  EXPECT_EQ(r.backups, 1);
  EXPECT_EQ(r.model_letters, 1);
  EXPECT_EQ(r.relative_paths, 0);
  EXPECT_EQ(r.max_include_lines, 150);
  EXPECT_EQ(r.write_res_files, 0);
  EXPECT_EQ(r.background_char, 0xFFB0);
  EXPECT_EQ(r.sound, 1);
  EXPECT_EQ(SlotText(r.text_editor), "");

  // Messages are not drawn before the screen is up, so the check for "New Setup Saved" below
  // depends on this.
  session.app.screen_up = true;
  SaveSetup(session);
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(installed));
  EXPECT_FALSE(session.setup.setup_changed);
  EXPECT_NE(Row(24).find("New Setup Saved"), std::string::npos);
}

TEST_F(SetupFileTest, MissingLocalCopyIsMadeFromGlobalWithTheDefinitionFiles) {
  SetupRecord global = InstallerDefaults();
  global.use_local_setup = 1;
  PutGlobal(global);
  Put("SHARED/LANG1.VF", "cl\r\n");
  Put("SHARED/LASTMACS.VF", "macros\r\n");
  Put("PROJ/LANG2.VF", "already here\r\n");
  
  // Taken before the load, to compare the copy's time with that of its source.
  struct stat before {};
  ::stat(Host("SHARED/LANG1.VF").c_str(), &before);

  // Copy setup: yes; LANG1: yes; LANG3, LINKER, LIB: no; LASTMACS: Enter; TEMPLATE: y.
  Answer({CharKey('y'), CharKey('Y'), CharKey('n'), CharKey('n'), CharKey('N'), win::kEnter,
          CharKey('y')});
  LoadSetup(session);

  // LANG2.VF is missing from the list because PROJ already has it. A question comes up whether or
  // not the global file exists: LANG3.VF and TEMPLATE.VF are asked about though SHARED holds
  // neither.
  EXPECT_EQ(questions_, (std::vector<std::string>{
                            "Can't find local setup.  Copy from Global? [yes]",
                            "Can't find LANG1.VF Copy from Global? [yes]",
                            "Can't find LANG3.VF Copy from Global? [yes]",
                            "Can't find LINKER.VF Copy from Global? [yes]",
                            "Can't find LIB.VF Copy from Global? [yes]",
                            "Can't find LASTMACS.VF Copy from Global? [yes]",
                            "Can't find TEMPLATE.VF Copy from Global? [yes]",
                        }));
  EXPECT_TRUE(session.setup.local_setup_active);
  EXPECT_EQ(Get("PROJ/veldo.ini"), SetupToBytes(global));
  EXPECT_EQ(Get("PROJ/LANG1.VF"), "cl\r\n");
  EXPECT_EQ(Get("PROJ/LASTMACS.VF"), "macros\r\n");
  EXPECT_EQ(Get("PROJ/LANG2.VF"), "already here\r\n");
  EXPECT_FALSE(Has("PROJ/LANG3.VF"));
  EXPECT_FALSE(Has("PROJ/TEMPLATE.VF"));  // the global one is missing: the copy fails quietly
  struct stat after {};
  ::stat(Host("PROJ/LANG1.VF").c_str(), &after);
  // A copy stamped through DOS loses the odd second: a source time of 101 is stored as 100, and
  // both give 50 here.
  EXPECT_EQ(after.st_mtime / 2, before.st_mtime / 2);  // DOS times count in 2 seconds
  EXPECT_EQ(win::WindowCount(kit), 0);
}

TEST_F(SetupFileTest, DecliningTheCopyButUsingGlobalLeavesTheGlobalFlagOn) {
  SetupRecord global = InstallerDefaults();
  global.use_local_setup = 1;
  global.colour_menu_bar = 0x4F;
  PutGlobal(global);
  Answer({CharKey('n'), win::kEnter});
  LoadSetup(session);
  EXPECT_EQ(questions_.back(), "Use Global Setup? [yes]");
  EXPECT_FALSE(session.setup.local_setup_active);
  EXPECT_EQ(session.setup.record.colour_menu_bar, 0x4F);
  // The global file keeps its scope word at 1, so the choice holds for this run alone, and with
  // PROJ still empty the next load would ask again.
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(global));
  EXPECT_FALSE(Has("PROJ/veldo.ini"));
}

TEST_F(SetupFileTest, DecliningBothEndsTheProgramNormally) {
  SetupRecord global = InstallerDefaults();
  global.use_local_setup = 1;
  PutGlobal(global);
  // The keys are queued inside the statement, so they belong to the child process along with the
  // exit, and the test program itself goes on.
  EXPECT_EXIT(
      {
        Answer({CharKey('n'), win::kEsc});
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SetupFileTest, ExistingLocalCopyIsReadWithoutQuestions) {
  SetupRecord global = InstallerDefaults();
  global.use_local_setup = 1;
  PutGlobal(global);
  SetupRecord local = InstallerDefaults();
  local.colour_main_background = 0x70;
  local.target_kind = 2;
  Put("PROJ/VELDO.INI", SetupToBytes(local));  // found without regard to case
  LoadSetup(session);
  // The local record holds 0 in its own use_local_setup word, as the defaults do, and the scope is
  // still local: the global file's word decides.
  EXPECT_TRUE(session.setup.local_setup_active);
  EXPECT_EQ(SetupToBytes(session.setup.record), SetupToBytes(local));
}

TEST_F(SetupFileTest, MissingGlobalFileEndsWithVF128AndStatus3) {
  // The pattern is matched against standard error only, so the child first sends standard output
  // there with dup2. Four backslashes in the source stand for one in the text.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(3), "\nVF128: Can't find required files: C:\\\\SHARED\\\\veldo.ini\n");
}

// The program's directory on no drive: VF128 names its host path (not "<host>\veldo.ini")
// and no file of that name on the current drive is read in its place.
TEST_F(SetupFileTest, HostDirectoryOfTheProgramIsNeverReadAsADosPath) {
  // No global file is put in SHARED; the one setup file in this test is the decoy written below.
  session.app.veldo_dir = root_ + "/bin";
  session.app.veldo_dir_is_host_path = true;
  // What the text would name as a DOS path on C: exists and is a valid setup.
  const std::string as_dos = root_ + root_ + "/bin";
  std::filesystem::create_directories(as_dos);
  // C: is root_ itself, so the host path read as a DOS path would lead to root_ + root_ + "/bin".
  // The substr(1) drops the leading slash, which "C:\" already supplies.
  ASSERT_TRUE(WriteSetupFile("C:\\" + std::string(root_ + "/bin/veldo.ini").substr(1), InstallerDefaults()));
  // Without the decoy in exactly this place the test would pass even if the host path were read as
  // a DOS path.
  ASSERT_TRUE(std::filesystem::exists(as_dos + "/veldo.ini"));
  EXPECT_EXIT(
      {
        dup2(2, 1);
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(3),
      "\n\nVF128: Can't find required files: " + root_ + "/bin/veldo.ini\nHint: veldo.ini was looked for in " +
          root_ + "/bin \\(a host directory on no DOS drive, so it cannot be read\\); to get a setup");
}

TEST_F(SetupFileTest, Vf128TextStaysAndTheHintFollowsOnStandardError) {
  // Standard output to /dev/null: what is left on standard error is the hint alone.
  EXPECT_EXIT(
      {
        if (!freopen("/dev/null", "w", stdout)) std::abort();
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(3),
      "Hint: veldo.ini was looked for in C:\\\\SHARED \\(host directory " + root_ +
          "/SHARED\\); to get a setup, run vfe-install, or set VELDOFILES");
}

TEST_F(SetupFileTest, SavingInLocalScopeChangesOnlyTheGlobalFlagWord) {
  SetupRecord global = InstalledWithNoise();
  global.colour_help_text = 0x2E;
  PutGlobal(global);
  session.setup.local_setup_active = true;
  // The session's record differs from the global one in the help colour and the noise bytes, so a
  // save that wrote the whole record to the global file would show 0x47 there instead of 0x2E.
  session.setup.record = InstallerDefaults();
  session.setup.record.colour_help_text = 0x47;
  session.setup.setup_changed = true;
  SaveSetup(session);
  SetupRecord expected = global;
  expected.use_local_setup = 1;
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(expected));
  EXPECT_EQ(Get("PROJ/veldo.ini"), SetupToBytes(session.setup.record));
  EXPECT_FALSE(session.setup.setup_changed);
}

TEST_F(SetupFileTest, SwitchingScopeTwiceRewritesOnlyTheFlagWord) {
  SetupRecord global = InstalledWithNoise();
  PutGlobal(global);
  SetupRecord local = InstallerDefaults();
  local.colour_menu_text = 0x2A;
  Put("PROJ/veldo.ini", SetupToBytes(local));
  session.app.screen_up = true;
  LoadSetup(session);
  // Set by hand to see that it survives the switch, which replaces the whole record in memory.
  session.setup.setup_changed = true;

  SwitchSetupScope(session);
  // Built from the global record with its noise, so the comparison covers each byte outside the
  // scope word as well.
  SetupRecord flagged = global;
  flagged.use_local_setup = 1;
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(flagged));
  EXPECT_TRUE(session.setup.local_setup_active);
  EXPECT_EQ(session.setup.record.colour_menu_text, 0x2A);
  EXPECT_EQ(Text(24, 62, 13), "| LOCAL Setup");
  EXPECT_TRUE(session.setup.setup_changed);  // the switch does not touch it

  // The way back puts 0 in the word again, which must leave the global file exactly as it was at
  // the start, and the record in memory is read from it anew.
  SwitchSetupScope(session);
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(global));
  EXPECT_FALSE(session.setup.local_setup_active);
  EXPECT_EQ(SetupToBytes(session.setup.record), SetupToBytes(global));
  EXPECT_EQ(Text(24, 62, 14), "| GLOBAL Setup");
}

TEST_F(SetupFileTest, ReadOnlyGlobalKeepsTheNewScopeInMemoryAndSaysSo) {
  SetupRecord global = InstallerDefaults();
  PutGlobal(global);
  SetupRecord local = InstallerDefaults();
  local.colour_menu_text = 0x2A;
  Put("PROJ/veldo.ini", SetupToBytes(local));
  ASSERT_EQ(::chmod(Host("SHARED/veldo.ini").c_str(), 0444), 0);
  // The directory is closed as well, since a file's own mode does not keep it from being replaced
  // in a writable directory. The base TearDown gives the rights back; otherwise the tree could not
  // be removed.
  ASSERT_EQ(::chmod(Host("SHARED").c_str(), 0555), 0);
  session.app.screen_up = true;
  LoadSetup(session);

  SwitchSetupScope(session);
  // The switch takes effect in memory although the global file still names the global scope.
  EXPECT_TRUE(session.setup.local_setup_active);
  EXPECT_EQ(session.setup.record.colour_menu_text, 0x2A);
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(global));
  EXPECT_NE(Row(24).find("Can't write global veldo.ini"), std::string::npos);

  // Saving now writes the local file and says that the flag could not be written.
  SaveSetup(session);
  EXPECT_EQ(Get("PROJ/veldo.ini"), SetupToBytes(session.setup.record));
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(global));
  EXPECT_NE(Row(24).find("Can't write global veldo.ini"), std::string::npos);
}

TEST_F(SetupFileTest, SaveThatCannotWriteEndsWithVF425AndKeepsTheOldFile) {
  SetupRecord global = InstallerDefaults();
  PutGlobal(global);
  LoadSetup(session);
  // Makes the record differ from the file, so that a write that got through would be seen in the
  // comparison at the end.
  session.setup.record.colour_menu_bar = 0x12;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        dos::testing::FailWritesAfter(0);
        SaveSetup(session);
      },
      ::testing::ExitedWithCode(3), "\nVF425: Can't open initialization file.\n");
  // The child's memory is gone but the disk is shared, so this sees what the failed save did to
  // the file.
  EXPECT_EQ(Get("SHARED/veldo.ini"), SetupToBytes(global));
}

TEST_F(SetupFileTest, ShortLongAndRandomFilesNeverBreakTheLoad) {
  SetupRecord global = InstallerDefaults();
  std::string bytes = SetupToBytes(global);

  PutGlobal(global);
  Put("SHARED/veldo.ini", bytes.substr(0, 100));
  // Clears what an earlier load may have left, so the extension "VF" below comes from the empty
  // record. The target kind tells the two apart: 0 there, 1 in the installer's defaults.
  session.setup.record = EmptySetupRecord();
  LoadSetup(session);
  EXPECT_EQ(session.setup.record.colour_main_background, 0x13);
  EXPECT_EQ(SlotText(session.setup.record.def_ext), "VF");  // not reached by the short file
  EXPECT_EQ(session.setup.record.target_kind, 0);

  // The load takes one record's length and ignores the 3000 bytes behind it.
  Put("SHARED/veldo.ini", bytes + std::string(3000, '\x7F'));
  LoadSetup(session);
  EXPECT_EQ(SetupToBytes(session.setup.record), bytes);

  // The fixed seed gives the same 20 files on each run, so a failing round can be repeated.
  std::mt19937 rng(1810);
  for (int round = 0; round < 20; ++round) {
    std::string noise(kSetupRecordSize, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    // Both bytes of the scope word are cleared: a random value would select the local scope, and
    // the load would ask its questions with no key queued.
    noise[offsetof(SetupRecord, use_local_setup)] = 0;
    noise[offsetof(SetupRecord, use_local_setup) + 1] = 0;
    Put("SHARED/veldo.ini", noise);
    LoadSetup(session);
    EXPECT_EQ(SetupToBytes(session.setup.record), noise);
    session.app.screen_up = true;
    // Nothing is expected of the picture; random colours, background word and banner fields must
    // merely draw without a crash.
    DrawDesktop(session);
    DrawSetupBar(session);
    ShowBarMessage(session, "noise");
  }
}

TEST_F(SetupFileTest, ScopeWordOfAShortGlobalFileIsWrittenIntoAFullRecord) {
  Put("SHARED/veldo.ini", std::string(20, '\x11'));
  EXPECT_EQ(WriteScopeWord("C:\\SHARED\\veldo.ini", 1), ScopeWordResult::kWritten);
  std::string now = Get("SHARED/veldo.ini");
  ASSERT_EQ(now.size(), kSetupRecordSize);
  EXPECT_EQ(now.substr(0, 20), std::string(20, '\x11'));
  // The word is stored low byte first, so the 1 is found at the offset itself.
  EXPECT_EQ(now[offsetof(SetupRecord, use_local_setup)], 1);
  EXPECT_EQ(WriteScopeWord("C:\\SHARED\\none.ini", 1), ScopeWordResult::kCannotRead);
}

// One question: its default, the keys pressed in order and the answer expected. The list needs at
// least one key, because the failure text prints keys[0].
struct AskCase {
  bool default_yes;
  std::vector<win::KeyCode> keys;
  bool answer;
};

TEST_F(SetupFileTest, AskYesNoKeys) {
  const AskCase cases[] = {
      {true, {win::kEnter}, true},
      {false, {win::kEnter}, false},
      {true, {win::kEsc}, false},
      {false, {win::kEsc, win::kDown, CharKey('x'), CharKey('y')}, true},  // Esc ignored
      {true, {win::kF2, CharKey('N')}, false},
      {false, {CharKey('Y')}, true},
  };
  ScreenUp(InstallerDefaults());
  for (const AskCase& c : cases) {
    for (win::KeyCode k : c.keys) screen_->QueueKey(k);
    EXPECT_EQ(AskYesNo(session, c.default_yes, "Proceed?"), c.answer) << c.default_yes << " " << c.keys[0];
    // An empty queue proves that the ignored keys were really read and that the question did not
    // close early. Had Esc ended the second Esc case, three keys would be left over.
    EXPECT_EQ(screen_->pending(), 0u);
    EXPECT_EQ(win::WindowCount(kit), 0);
  }
}

TEST_F(SetupFileTest, AskYesNoWindowShowsTheDefault) {
  ScreenUp(InstallerDefaults());
  std::string shown;
  // The window is gone once AskYesNo returns, so its row has to be copied by a call queued ahead
  // of the closing key.
  screen_->QueueCall([&] {
    for (int r = 0; r < 25; ++r) {
      if (Row(r).find("Go on?") != std::string::npos) shown = Row(r);
    }
  });
  screen_->QueueKey(win::kEnter);
  AskYesNo(session, false, "Go on?");
  EXPECT_NE(shown.find("Go on?  [no]"), std::string::npos) << shown;
  // Centred: outer width 6 + 8 = 14 columns, the text at the first inside column.
  EXPECT_EQ(shown.find("Go on?"), size_t{(80 - 14) / 2 + 1});
}

// The copy of a new local setup that finds no memory for its buffer ends the program
// as the other fatal ends do: the text on standard output, status 255, and no part of
// the copy left in the project directory.
TEST_F(SetupFileTest, NoMemoryForTheLocalCopyEndsWithStatus255) {
  SetupRecord global = InstallerDefaults();
  global.use_local_setup = 1;
  PutGlobal(global);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        LimitCopyBuffer(1);
        Answer({CharKey('y')});
        LoadSetup(session);
      },
      ::testing::ExitedWithCode(255), "\nCould not allocate at least 4K for file copy!\n");
  // Looks at the whole directory, so a half-written file under any other name would be noticed
  // too.
  EXPECT_TRUE(std::filesystem::is_empty(Host("PROJ")));
}

}  // namespace
}  // namespace veldo::testing
