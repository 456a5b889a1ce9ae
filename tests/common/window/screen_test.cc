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
  CountingBackend& be = *owned;
  StartScreen(std::move(owned));
  FlushScreenNow();
  EXPECT_EQ(be.cells_drawn(), 25 * 80);  // the first frame draws everything
  long before = be.cells_drawn();
  PrintAt(3, 10, "abc", 0x07);
  PrintAt(3, 10, "abc", 0x07);
  PrintAt(7, 0, " ", 0x07);  // unchanged
  FlushScreenNow();
  EXPECT_EQ(be.cells_drawn() - before, 3);
  EXPECT_EQ(be.RowText(3).substr(10, 3), "abc");
  before = be.cells_drawn();
  FlushScreenNow();
  EXPECT_EQ(be.cells_drawn(), before);
  RedrawScreen();
  EXPECT_EQ(be.cells_drawn() - before, 25 * 80);
  EndScreen();
}

TEST_F(ScreenTest, KeyQueueComesFirstAndHotKeysActInsideWaits) {
  screen().QueueKeys({kAltI, CharKey('a')});
  PushKey(CharKey('q'));
  int hot = 0;
  SetHotKey(kAltI, [&] {
    ++hot;
    // A hot key may wait for keys itself.
    EXPECT_EQ(GetKey(), CharKey('a'));
  });
  EXPECT_EQ(GetKey(), CharKey('q'));
  screen().QueueKey(kEnter);
  EXPECT_EQ(GetKey(), kEnter);
  EXPECT_EQ(hot, 1);
  SetHotKey(kAltI, nullptr);
  screen().QueueKey(kAltI);
  EXPECT_EQ(GetKey(), kAltI);
}

TEST_F(ScreenTest, IdleHookRunsWhileWaitingAndMouseClicksKeepTheirCell) {
  int idle = 0;
  SetIdleHook([&] { ++idle; });
  screen().QueueMouse(kMouseLeft, 4, 9);
  EXPECT_EQ(GetKey(), kMouseLeft);
  EXPECT_GE(idle, 1);
  EXPECT_EQ(MouseRow(), 4);
  EXPECT_EQ(MouseCol(), 9);
}

TEST_F(ScreenTest, ExhaustedScriptGivesEscThenFails) {
  screen().set_on_exhausted(nullptr);
  screen().set_exhausted_limit(3);
  EXPECT_EQ(GetKey(), kEsc);
  screen().set_on_exhausted([] { throw ScriptRanOut(); });
  EXPECT_THROW(
      {
        for (int i = 0; i < 10; ++i) GetKey();
      },
      ScriptRanOut);
}

TEST_F(ScreenTest, ResizeRedrawsEverything) {
  PrintAt(2, 2, "kept", 0x1F);
  FlushScreenNow();
  screen().QueueResize(30, 100);
  screen().QueueKey(kEnter);
  long before = screen().cells_drawn();
  EXPECT_EQ(GetKey(), kEnter);
  EXPECT_EQ(screen().cells_drawn() - before, 25 * 80);  // the buffer keeps its size
  EXPECT_EQ(screen().RowText(2, 2, 5), "kept");
  EXPECT_EQ(ScreenRows(), 25);
}

TEST_F(ScreenTest, SaveAndRestoreTheWholeScreen) {
  ResetScreenSaved();
  SavedScreenHandle none;
  PrintAt(0, 0, "user", 0x07);
  RestoreScreen(none);  // before any save: nothing changes
  EXPECT_EQ(Row(0).substr(0, 4), "user");

  SetCursor(5, 6);
  SavedScreenHandle saved = SaveScreen(0x03);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(ScreenSaved());
  EXPECT_EQ(saved->bytes.size(), 25u * 80 * 2 + 1);
  EXPECT_EQ(Row(0), std::string(80, ' '));
  EXPECT_EQ(CellAt(0, 0).attr, 0x03);
  EXPECT_EQ(CursorRow(), 0);
  PrintAt(0, 0, "program", 0x1F);
  RestoreScreen(saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Row(0).substr(0, 7), "user   ");
  RestoreScreen(saved);  // released: nothing more happens
  ResetScreenSaved();
}

TEST_F(ScreenTest, WaitKeyKeepsTheCursor) {
  HideCursor();
  SetCursor(3, 4);
  screen().QueueKey(CharKey('x'));
  EXPECT_EQ(WaitKey(), CharKey('x'));
  EXPECT_FALSE(CursorVisible());
  EXPECT_EQ(CursorRow(), 3);
}

TEST(ScreenFatal, FatalExitRestoresThenPrints) {
  EXPECT_EXIT(
      {
        StartHeadlessScreen();
        SavedScreenHandle h = SaveScreen(0x07);
        FatalExit(h, "VF128: Can't find required files: X\n", 3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(ScreenNotStarted, DrawingAndWaitsDoNothing) {
  EndScreen();
  PrintAt(0, 0, "x", 7);
  EXPECT_EQ(LastStatus(), kNoScreen);
  EXPECT_EQ(GetKey(), kEsc);
  Window w({0, 0, 5, 5});
  EXPECT_EQ(w.status(), kNoScreen);
}

}  // namespace
}  // namespace win
