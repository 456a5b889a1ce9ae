/*
 * Checks the menu items that change colours, the background character and the build switches. A
 * menu tag gives a position, and the position gives a byte inside the setup record. A change
 * stores its value, marks the setup as changed, queues Escapes that close the open menus and
 * leaves a re-entry number from which the menu finds its item again. Keys for the chooser must be
 * queued before ChooseColour is called.
 */
#include "generator/ui/colour_items.h"

#include "common/window/keyboard.h"
#include "common/window/keys.h"
#include "generator/ui/main_menu.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

class ColourItemsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this test the
    // screen would be brought up on a half-built fixture.
    if (HasFatalFailure()) return;
    ScreenUp(InstallerDefaults());
  }
  // The keys a colour change leaves queued for the menu (and empties the queue).
  int QueuedEscapes() {
    int n = 0;
    while (win::KeysQueued(kit)) {
      if (win::GetKey(kit) == win::kEsc) ++n;
    }
    return n;
  }
};

TEST_F(ColourItemsTest, TagsPositionsAndSetupBytes) {
  SetupRecord& r = session.setup.record;
  const struct {
    int tag, position;
    uint8_t* slot;
    const char* name;
  } cases[] = {
      {311, 1, &r.colour_main_background, "Main Screen Background"},
      {312, 2, &r.colour_message_bar, "Message Bar"},
      {313, 3, &r.colour_menu_frame, "Menu Frame"},
      {316, 6, &r.colour_menu_selection_letter, "Menu Selection Letter"},
      {319, 9, &r.colour_message_text, "Message Text"},
      {3110, 10, &r.colour_help_frame, "Help Frame"},
      {3112, 12, &r.colour_help_bar, "Help Bar"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourPositionOfTag(c.tag), c.position);
    // Addresses are compared, not values: the slot must lie in the session's own record for a
    // write through it to take effect.
    EXPECT_EQ(ColourSlot(r, c.position), c.slot);
    EXPECT_EQ(ColourItemName(c.position), c.name);
  }
  // Position digits follow 31, so 3112 is position 12. These tags have position 0, another prefix,
  // a position past 12 or no position at all.
  for (int tag : {310, 320, 3113, 3114, 31}) EXPECT_EQ(ColourPositionOfTag(tag), 0) << tag;
  EXPECT_EQ(ColourSlot(r, 0), nullptr);
  EXPECT_EQ(ColourSlot(r, 13), nullptr);
}

TEST_F(ColourItemsTest, ChosenColourIsStoredAndTheMenuAskedToReopen) {
  std::string title;
  // Runs while the chooser is on screen, which is when its title can be read.
  screen_->QueueCall([&] {
    for (int row = 0; row < 25; ++row) {
      if (Row(row).find("[ Menu Frame ]") != std::string::npos) title = Row(row);
    }
  });
  screen_->QueueKeys({win::kDown, win::kEnter});  // one background step: 0x1B -> 0x2B
  ChooseColour(session, 3);
  EXPECT_FALSE(title.empty());
  EXPECT_EQ(session.setup.record.colour_menu_frame, 0x2B);
  EXPECT_TRUE(session.setup.setup_changed);
  EXPECT_EQ(session.main_menu.colour_reentry, 3);
  EXPECT_EQ(QueuedEscapes(), 3);
}

TEST_F(ColourItemsTest, CancelledChooserChangesNothing) {
  screen_->QueueKeys({win::kRight, win::kEsc});
  ChooseColour(session, 5);
  // The step to the right is thrown away by Esc, so the old colour stays.
  EXPECT_EQ(session.setup.record.colour_menu_text, 0x1B);
  EXPECT_FALSE(session.setup.setup_changed);
  EXPECT_EQ(session.main_menu.colour_reentry, 0);
  EXPECT_EQ(QueuedEscapes(), 0);
}

TEST_F(ColourItemsTest, BackgroundCharacterCyclesThroughFourValues) {
  SetupRecord& r = session.setup.record;
  r.background_char = 0x1234;  // anything unknown starts the cycle at 176
  std::vector<uint16_t> seen;
  // Five steps over four values, so the last one shows the wrap to the start. 0xFFB0 is 176 held
  // as a signed byte (-80) and widened to 16 bits; 0x0020 is a blank.
  for (int i = 0; i < 5; ++i) {
    NextBackgroundChar(session);
    seen.push_back(r.background_char);
    // Counting also empties the queue, so each pass sees three Escapes and not a growing total.
    EXPECT_EQ(QueuedEscapes(), 3);
    EXPECT_EQ(session.main_menu.colour_reentry, 14);
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{0xFFB0, 0xFFB1, 0xFFB2, 0x0020, 0xFFB0}));
  EXPECT_TRUE(session.setup.setup_changed);
  // An ordinary position needs one Down less than its number, but re-entry 14 needs 12, not 13.
  EXPECT_EQ(ColourReentryDowns(14), 12);  // the thirteenth item of the submenu
  EXPECT_EQ(ColourReentryDowns(3), 2);
}

TEST_F(ColourItemsTest, BuildToggleFlipsOnlyItsSlot) {
  SetupRecord& r = session.setup.record;
  ToggleBuildItem(session, 325);
  EXPECT_STREQ(r.build_clear, "N");
  EXPECT_STREQ(r.build_make, "Y");
  ToggleBuildItem(session, 325);
  EXPECT_STREQ(r.build_clear, "Y");
  ToggleBuildItem(session, 326);
  EXPECT_STREQ(r.build_map, "N");
  // Cleared so that the check below depends on the call with 327 alone and not on the toggles
  // above.
  session.setup.setup_changed = false;
  ToggleBuildItem(session, 327);  // no such item
  EXPECT_FALSE(session.setup.setup_changed);
}

}  // namespace
}  // namespace veldo::testing
