/*
 * Drives the screen layer against a headless backend and checks what reaches it, what comes back
 * from it and what a save puts back. The fixture's tests share kit() and screen(): they queue
 * keys, clicks or a resize on the backend, and a later GetKey takes them in. Tests without the
 * fixture make their own Kit, to plug in a counting backend, to end the process or to start no
 * screen.
 */
#include "common/window/screen.h"

#include <gtest/gtest.h>

#include "common/window/keyboard.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "kit_fixture.h"

namespace win {
namespace {

using ScreenTest = KitTest;

// Counts what reaches the backend.
class CountingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void DrawCells(int row, int col, const Cell* cells, int count) override {
    ++runs;
    HeadlessBackend::DrawCells(row, col, cells, count);
  }
  int runs = 0;
};

TEST(ScreenFlush, SendsOnlyChangedCells) {
  auto owned = std::make_unique<CountingBackend>(25, 80);
  // The Kit takes ownership below, so the reference is taken first; moving the pointer leaves the
  // backend where it is.
  CountingBackend& be = *owned;
  Kit kit(std::move(owned));
  FlushScreenNow(kit);
  EXPECT_EQ(be.cells_drawn(), 25 * 80);  // the first frame draws everything
  long before = be.cells_drawn();
  // Seven cells are written before the flush but three differ from the last frame: the second abc
  // repeats the first, and row 7 already holds that blank.
  PrintAt(kit, 3, 10, "abc", 0x07);
  PrintAt(kit, 3, 10, "abc", 0x07);
  PrintAt(kit, 7, 0, " ", 0x07);  // unchanged
  FlushScreenNow(kit);
  EXPECT_EQ(be.cells_drawn() - before, 3);
  EXPECT_EQ(be.RowText(3).substr(10, 3), "abc");
  before = be.cells_drawn();
  FlushScreenNow(kit);
  EXPECT_EQ(be.cells_drawn(), before);
  RedrawScreen(kit);
  EXPECT_EQ(be.cells_drawn() - before, 25 * 80);
  EndScreen(kit);
}

TEST_F(ScreenTest, KeyQueueComesFirstAndHotKeysActInsideWaits) {
  // The pushed q comes out ahead of the backend's queue, though it was added later. The next wait
  // meets kAltI, whose handler takes the a, and then goes on to Enter.
  screen().QueueKeys({kAltI, CharKey('a')});
  PushKey(kit(), CharKey('q'));
  int hot = 0;
  SetHotKey(kit(), kAltI, [&] {
    ++hot;
    // A hot key may wait for keys itself.
    EXPECT_EQ(GetKey(kit()), CharKey('a'));
  });
  EXPECT_EQ(GetKey(kit()), CharKey('q'));
  screen().QueueKey(kEnter);
  EXPECT_EQ(GetKey(kit()), kEnter);
  EXPECT_EQ(hot, 1);
  // A null handler removes the hot key, so kAltI comes back as an ordinary key.
  SetHotKey(kit(), kAltI, nullptr);
  screen().QueueKey(kAltI);
  EXPECT_EQ(GetKey(kit()), kAltI);
}

TEST_F(ScreenTest, IdleHookRunsWhileWaitingAndMouseClicksKeepTheirCell) {
  int idle = 0;
  SetIdleHook(kit(), [&] { ++idle; });
  screen().QueueMouse(kMouseLeft, 4, 9);
  EXPECT_EQ(GetKey(kit()), kMouseLeft);
  EXPECT_GE(idle, 1);
  EXPECT_EQ(MouseRow(kit()), 4);
  EXPECT_EQ(MouseCol(kit()), 9);
}

TEST_F(ScreenTest, ExhaustedScriptGivesEscThenFails) {
  screen().set_on_exhausted(nullptr);
  screen().set_exhausted_limit(3);
  EXPECT_EQ(GetKey(kit()), kEsc);
  screen().set_on_exhausted([] { throw ScriptRanOut(); });
  EXPECT_THROW(
      {
        for (int i = 0; i < 10; ++i) GetKey(kit());
      },
      ScriptRanOut);
}

TEST_F(ScreenTest, ResizeRedrawsEverything) {
  PrintAt(kit(), 2, 2, "kept", 0x1F);
  // Pending cells go out here, so that the 2000 counted below come from the resize.
  FlushScreenNow(kit());
  screen().QueueResize(30, 100);
  screen().QueueKey(kEnter);
  long before = screen().cells_drawn();
  EXPECT_EQ(GetKey(kit()), kEnter);
  EXPECT_EQ(screen().cells_drawn() - before, 25 * 80);  // the buffer keeps its size
  EXPECT_EQ(screen().RowText(2, 2, 5), "kept");
  EXPECT_EQ(ScreenRows(kit()), 25);
}

TEST_F(ScreenTest, SaveAndRestoreTheWholeScreen) {
  SavedScreenHandle none;
  PrintAt(kit(), 0, 0, "user", 0x07);
  RestoreScreen(kit(), none);  // before any save: nothing changes
  EXPECT_EQ(Row(0).substr(0, 4), "user");

  SetCursor(kit(), 5, 6);
  SavedScreenHandle saved = SaveScreen(kit(), 0x03);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(ScreenSaved(kit()));
  EXPECT_EQ(saved->bytes.size(), 25u * 80 * 2 + 1);
  EXPECT_EQ(Row(0), std::string(80, ' '));
  EXPECT_EQ(CellAt(kit(), 0, 0).attr, 0x03);
  EXPECT_EQ(CursorRow(kit()), 0);
  PrintAt(kit(), 0, 0, "program", 0x1F);
  // The restore empties the handle, which makes the second call below a no-op. The three blanks
  // after user show that program is gone.
  RestoreScreen(kit(), saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Row(0).substr(0, 7), "user   ");
  RestoreScreen(kit(), saved);  // released: nothing more happens
}

TEST_F(ScreenTest, WaitKeyKeepsTheCursor) {
  HideCursor(kit());
  SetCursor(kit(), 3, 4);
  screen().QueueKey(CharKey('x'));
  EXPECT_EQ(WaitKey(kit()), CharKey('x'));
  EXPECT_FALSE(CursorVisible(kit()));
  EXPECT_EQ(CursorRow(kit()), 3);
}

TEST(ScreenFatal, FatalExitRestoresThenPrints) {
  EXPECT_EXIT(
      {
        Kit kit;
        StartHeadlessScreen(kit);
        SavedScreenHandle h = SaveScreen(kit, 0x07);
        FatalExit(kit, h, "VF128: Can't find required files: X\n", 3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(ScreenNotStarted, DrawingAndWaitsDoNothing) {
  Kit kit;
  PrintAt(kit, 0, 0, "x", 7);
  EXPECT_EQ(LastStatus(kit), kNoScreen);
  // With no screen a wait returns Esc at once instead of blocking.
  EXPECT_EQ(GetKey(kit), kEsc);
  Window w(kit, {{0, 0, 5, 5}});
  EXPECT_EQ(w.status(), kNoScreen);
}

}  // namespace
}  // namespace win
