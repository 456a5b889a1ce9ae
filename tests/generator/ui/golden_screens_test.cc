// Whole screens of VFE against golden files (tests/data/golden/vfe_*.txt): every
// character and attribute of the 80x25 screen, as the program shows them when it is
// started as main starts it, and driven by keys only; one screen of each kind (menu,
// form, pick list, review, the write window). See tests/support/screen_grid.h for the
// format; VELDO_UPDATE_GOLDEN=1 in the environment rewrites the files instead of
// comparing (look at each one before committing it), and a missing file fails.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/dos/system.h"
#include "common/window/headless_backend.h"
#include "common/window/keys.h"
#include "common/window/screen.h"
#include "generator/core/start_up.h"
#include "generator/ui/main_menu.h"
#include "support/sample_project.h"
#include "support/screen_grid.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using win::CharKey;

std::string SourceFile(const std::string& rel) {
  std::ifstream in(std::string(VELDO_SOURCE_DIR) + "/" + rel, std::ios::binary);
  EXPECT_TRUE(in) << rel;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// VFE on a headless screen over the files a fixture below puts on drive C:.
class VfeScreens : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    setenv("VELDOFILES", "C:\\SHARED", 1);
  }
  void TearDown() override {
    unsetenv("VELDOFILES");
    CoreTest::TearDown();
  }

  // Starts VFE on a headless screen as its main does; the keys queued on `shown()`
  // afterwards drive the main menu, which ends when they run out (every further read
  // is Esc).
  void StartVfe() {
    win::EndScreen(kit);  // StartUp starts its own
    auto backend = std::make_unique<win::HeadlessBackend>(25, 80);
    shown_ = backend.get();
    StartUp(session, 1, std::move(backend));
    InstallMainMenu(session);
    win::ShowMouse(kit);
  }
  win::HeadlessBackend& shown() { return *shown_; }
  void Keys(std::initializer_list<win::KeyCode> keys) { shown_->QueueKeys(keys); }
  // Queues a look at the whole screen at this point of the script.
  void Capture(std::string* grid) {
    shown_->QueueCall([this, grid] { *grid = ScreenGrid(*shown_); });
  }

 private:
  win::HeadlessBackend* shown_ = nullptr;
};

class VfeGoldenScreens : public VfeScreens {
 protected:
  void SetUp() override {
    VfeScreens::SetUp();
    if (HasFatalFailure()) return;
    // C:\SHARED as the demo has it: the installed setup, the demo's definition files
    // (bcc, nasm, its linker script, ar86), project macros and extra libraries, the
    // shipped template and the help; C:\PROJ its sample project.
    PutGlobal(InstallerDefaults());
    for (const char* name : {"LANG1.VF", "LANG2.VF", "LANG3.VF", "LINKER.VF", "LIB.VF",
                             "LASTMACS.VF", "SPECLIBS.VF"})
      Put(std::string("SHARED/") + name, SourceFile(std::string("data/demo/shared/") + name));
    Put("SHARED/TEMPLATE.VF", SourceFile("data/support/TEMPLATE.VF"));
    Put("SHARED/veldo.hlp", SourceFile("data/help/veldo.hlp"));
    for (const char* name : {"main.c", "util.c", "util.h", "fast.asm"})
      Put(std::string("PROJ/") + name, SourceFile(std::string("data/demo/project/") + name));
  }
};

// Shared files and a project the test makes itself, so that these screens stay as
// they are when the demo or the installer's configurations change: the installed
// setup, project macros, a two-line template, no help file, and five files in C:\PROJ.
class VfeOwnProjectScreens : public VfeScreens {
 protected:
  void SetUp() override {
    VfeScreens::SetUp();
    if (HasFatalFailure()) return;
    PutGlobal(InstallerDefaults());
    PutSampleMacros(root_, "SHARED");
    Put("SHARED/TEMPLATE.VF", "*B |VELDO-FORGE|\r\n*R |@|\r\n");
    Put("PROJ/MAIN.C", "#include \"util.h\"\r\nint main(void) { return util(); }\r\n");
    Put("PROJ/UTIL.C", "int util(void) { return 0; }\r\n");
    Put("PROJ/UTIL.H", "int util(void);\r\n");
    Put("PROJ/FAST.ASM", "; nothing\r\n");
    Put("PROJ/NOTES.TXT", "not a code file\r\n");
  }
};

TEST_F(VfeGoldenScreens, MainMenuWithTheMakePullDownOpen) {
  StartVfe();
  std::string grid;
  Keys({win::kAltM});
  Capture(&grid);
  RunMainMenu(session);
  EXPECT_GOLDEN_SCREEN(grid, "vfe_make_menu");
}

TEST_F(VfeGoldenScreens, SetupFormOverTheSetupPullDown) {
  StartVfe();
  std::string grid;
  Keys({win::kAltS, CharKey('s')});
  Capture(&grid);
  RunMainMenu(session);
  EXPECT_GOLDEN_SCREEN(grid, "vfe_setup_form");
}

TEST_F(VfeGoldenScreens, WriteFilesWindowAtItsEnd) {
  StartVfe();
  std::string grid;
  // MAKE / Pick: drive C:, the directory C:\PROJ (just before C:\SHARED at the end of
  // the list), its three code files marked; leaving the drive menu asks for the
  // make-file name, and main.c, the second file, names the project.
  Keys({win::kAltM, CharKey('p'), CharKey('c'), win::kEnd, win::kUp, win::kEnter});
  Keys({CharKey('+'), CharKey('+'), CharKey('+'), win::kEsc, win::kEsc, win::kEsc});
  Keys({win::kDown, win::kEnter});
  // VELDO-FORGE===>: the window waits for a key with every result line written.
  Keys({win::kAltM, CharKey('s')});
  // The scan's headers are not all found, so the status line first tells of
  // MISSING.VF for a few seconds; the screen is taken once that notice has run its
  // time (as though the user looked a little later), so no clock decides what it shows.
  shown().QueueCall([this] { session.app.bar_message.Show(dos::Ticks() - 80); });
  Capture(&grid);
  Keys({win::kEnter});
  RunMainMenu(session);
  EXPECT_GOLDEN_SCREEN(grid, "vfe_write_files_end");
  EXPECT_TRUE(Has("PROJ/main.VFF"));
}

TEST_F(VfeOwnProjectScreens, FileViewWithTwoFilesMarked) {
  StartVfe();
  std::string grid;
  // MAKE / Pick: drive C:, the directory C:\PROJ (just before C:\SHARED at the end of
  // the list), the first two code files marked.
  Keys({win::kAltM, CharKey('p'), CharKey('c'), win::kEnd, win::kUp, win::kEnter});
  Keys({CharKey('+'), CharKey('+')});
  Capture(&grid);
  RunMainMenu(session);
  EXPECT_GOLDEN_SCREEN(grid, "vfe_file_view");
}

TEST_F(VfeOwnProjectScreens, SetupReviewOverTheMainMenu) {
  StartVfe();
  std::string grid;
  Keys({win::kAltR});
  Capture(&grid);
  RunMainMenu(session);
  EXPECT_GOLDEN_SCREEN(grid, "vfe_setup_review");
}

}  // namespace
}  // namespace veldo::testing
