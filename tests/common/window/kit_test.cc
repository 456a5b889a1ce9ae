/*
 * Tests that a kit keeps its state to itself and how it gives that state up. Two kits run side by
 * side without touching each other, a destroyed kit flushes and frees its backend, and a screen
 * ended and started again has lost its keys, hot keys and windows. The fatal ends run as death
 * tests in child processes, where a handler reports on standard error what was already done when
 * it was called.
 */
#include "common/window/kit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/window/headless_backend.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/terminal_backend.h"
#include "common/window/window.h"

namespace win {
namespace {

TEST(Kit, TwoKitsShareNothing) {
  Kit a, b;
  HeadlessBackend& screen_a = StartHeadlessScreen(a, 25, 80);
  // A different size from a's, so that a mix-up of the two screens would show.
  HeadlessBackend& screen_b = StartHeadlessScreen(b, 30, 100);
  EXPECT_EQ(ScreenRows(b), 30);
  EXPECT_EQ(ScreenCols(a), 80);

  PrintAt(a, 0, 0, "only on a", 0x1F);
  Window w(a, {{2, 2, 6, 20}, kSingleBorder, 0x1B, 0x1B});
  Window too_big(b, {{0, 0, 40, 10}});  // fails on b: b's status only
  EXPECT_EQ(LastStatus(a), kOk);
  EXPECT_EQ(LastStatus(b), kInvalidCoordinates);
  EXPECT_EQ(WindowCount(a), 1);
  EXPECT_EQ(WindowCount(b), 0);
  FlushScreenNow(a);
  FlushScreenNow(b);
  // Both column bounds are included: 0 to 8 covers the nine characters of the text.
  EXPECT_EQ(screen_a.RowText(0, 0, 8), "only on a");
  EXPECT_EQ(screen_b.RowText(0, 0, 8), std::string(9, ' '));

  // Keys, hot keys, help category and cursor are each kit's own.
  int hot_a = 0;
  SetHotKey(a, kAltX, [&] { ++hot_a; });
  // b's keys are pushed on its own queue, while a's come from its backend's script.
  PushKey(b, kAltX);
  PushKey(b, CharKey('b'));
  screen_a.QueueKeys({CharKey('a')});
  EXPECT_EQ(GetKey(b), kAltX);  // not a hot key on b
  EXPECT_EQ(GetKey(b), CharKey('b'));
  EXPECT_EQ(GetKey(a), CharKey('a'));
  EXPECT_EQ(hot_a, 0);
  SetHelpCategory(a, 21);
  EXPECT_EQ(HelpCategory(b), 0);
  SetCursor(a, 5, 6);
  EXPECT_EQ(CursorRow(b), 0);
  SavedScreenHandle saved = SaveScreen(a, 0x07);
  EXPECT_TRUE(ScreenSaved(a));
  EXPECT_FALSE(ScreenSaved(b));
}

// Records what it last showed when it is destroyed.
class RecordingBackend : public HeadlessBackend {
 public:
  RecordingBackend(std::string* last_row, bool* destroyed)
      : HeadlessBackend(25, 80), last_row_(last_row), destroyed_(destroyed) {}
  // Copies the row out while the base class is still whole, since the backend cannot be asked
  // afterwards.
  ~RecordingBackend() override {
    *last_row_ = RowText(3);
    *destroyed_ = true;
  }

 private:
  // Both point at locals of the test, which are declared before the kit so that they outlive it.
  std::string* last_row_;
  bool* destroyed_;
};

TEST(Kit, IsMadeFromABackendAndEndsItsScreenWhenDestroyed) {
  std::string last_row;
  bool destroyed = false;
  {
    Kit kit(std::make_unique<RecordingBackend>(&last_row, &destroyed));
    EXPECT_TRUE(ScreenStarted(kit));
    {
      // Without a border, row 1 of a window that starts at row 2 is screen row 3, the one the
      // backend records.
      Window w(kit, {{2, 0, 6, 30}, kNoBorder, 0x07, 0x70});
      w.Print(1, 0, "in a window");
    }
    PrintAt(kit, 3, 40, "drawn last", 0x07);  // not flushed by the program
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
  // The end flushed the screen as it was: the window gone, the last text there.
  EXPECT_EQ(last_row.substr(0, 11), std::string(11, ' '));
  EXPECT_EQ(last_row.substr(40, 10), "drawn last");
}

TEST(Kit, EndedAndStartedAgainComesBackFresh) {
  Kit kit;
  StartHeadlessScreen(kit);
  PushKey(kit, CharKey('q'));
  SetHotKey(kit, kAltX, [] {});
  Window w(kit, {{1, 1, 5, 5}});
  EndScreen(kit);
  EXPECT_FALSE(ScreenStarted(kit));
  EXPECT_EQ(WindowCount(kit), 0);
  EXPECT_EQ(GetKey(kit), kEsc);  // no screen: the queue went with it
  HeadlessBackend& screen = StartHeadlessScreen(kit);
  // A hot key that had survived would be taken by its handler, and GetKey would go on waiting.
  screen.QueueKey(kAltX);
  EXPECT_EQ(GetKey(kit), kAltX);  // the hot key went too
  w.Close();                      // a window of the ended screen: nothing happens
  EXPECT_EQ(WindowCount(kit), 0);
}

// What a fatal handler saw; printed on standard error by the handler of the death
// tests below, before the default end follows.
void Report(Kit& kit, const ProgramEnd& end, bool hook_ran) {
  // Returns to its caller, so the exit status the test sees comes from the default end and not
  // from here.
  std::fprintf(stderr, "handler: status %d, %s, screen %s, hook %s\n", end.status,
               end.stream == ProgramEnd::Stream::kStandardOutput ? "stdout" : "stderr",
               ScreenStarted(kit) ? "up" : "ended", hook_ran ? "ran" : "not run");
  std::fflush(stderr);
}

TEST(KitFatal, EveryFatalEndGoesThroughTheKitsHandler) {
  struct Case {
    const char* what;
    std::function<void(Kit&)> fail;
    int status;
    // A regular expression, searched for anywhere in the child's output.
    const char* expected;  // on standard error
  } cases[] = {
      {"window that must open",
       [](Kit& kit) {
         // The window does not fit the screen, which is fatal for OpenRequired. The hook notes
         // whether the screen is still up, so "hook ran" beside "screen ended" proves the order:
         // hook, end of the screen, handler.
         Window w(kit);
         OpenRequired(w, {{0, 0, 30, 90}});
       },
       255,
       "handler: status 255, stderr, screen ended, hook ran\n"
       "\a\nTCXL window error : Invalid Window Coordinates!\a\n"},
      {"program's fatal exit",
       [](Kit& kit) {
         SavedScreenHandle h = SaveScreen(kit, 0x07);
         FatalExit(kit, h, "VF128: Can't find required files: X\n", 3);
       },
       3, "handler: status 3, stdout, screen ended, hook not run\n"},
      {"terminal that cannot be used",
       [](Kit& kit) {
         // Set in the child process only, so later tests keep their TERM.
         setenv("TERM", "no-such-terminal-type", 1);
         StartTerminalScreen(kit);
       },
       1, "handler: status 1, stderr, screen ended, hook not run\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          Kit kit;
          StartHeadlessScreen(kit);
          bool hook_ran = false;
          SetFatalHook(kit, [&] { hook_ran = ScreenStarted(kit); });
          SetEndHandler(kit, [&](const ProgramEnd& end) { Report(kit, end, hook_ran); });
          c.fail(kit);
        },
        ::testing::ExitedWithCode(c.status), c.expected)
        << c.what;
  }
}

// "program" covers the first seven characters of the user's text, so without the restore the row
// would read "programscreen".
TEST(KitFatal, TheProgramsSavedScreenIsBackBeforeTheEnd) {
  EXPECT_EXIT(
      {
        std::string last_row;
        bool destroyed = false;
        Kit kit(std::make_unique<RecordingBackend>(&last_row, &destroyed));
        PrintAt(kit, 3, 0, "user's screen", 0x07);
        SavedScreenHandle h = SaveScreen(kit, 0x07);
        PrintAt(kit, 3, 0, "program", 0x1F);
        SetEndHandler(kit, [&](const ProgramEnd&) {
          std::fprintf(stderr, "backend gone: %d, last shown: %s\n", destroyed,
                       last_row.substr(0, 13).c_str());
          // Ends the child inside the handler: status 0, not the 3 given to FatalExit, shows that
          // the handler was reached.
          std::_Exit(0);
        });
        FatalExit(kit, h, "bye\n", 3);
      },
      ::testing::ExitedWithCode(0), "backend gone: 1, last shown: user's screen\n");
}

}  // namespace
}  // namespace win
