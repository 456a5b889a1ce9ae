/*
 * Draws the bottom screen row as setup, key help and notice bar, lays messages over it and reads
 * the characters and attributes back from the headless 80x25 screen. The calls meet through the
 * session: a bar draw leaves its kind in bar_mode, a message stamps bar_message with a tick count,
 * and RestoreBarAfterMessage goes by both to decide whether to redraw and which bar. The tests
 * move that stamp back instead of waiting. The picked count in row 1 and the desktop fill are
 * checked the same way.
 */
#include "generator/core/help_bar.h"

#include "common/dos/system.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

class HelpBarTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so without this
    // test the body would go on with no drive or screen.
    if (HasFatalFailure()) return;
    ScreenUp(InstallerDefaults());
  }
  std::string Bar() { return Row(24); }
  // The resize works both ways: a short text gains blanks to column 79, so a comparison also
  // proves the rest of the row empty, and a longer one is cut to 80.
  static std::string Padded(std::string s) {
    s.resize(80, ' ');
    return s;
  }
};

TEST_F(HelpBarTest, SetupBarShowsTargetBannerAndScopeAtTheirColumns) {
  DrawSetupBar(session);
  EXPECT_EQ(Bar(), Padded("    ALT-h:Help Bar  | Executable Files | VELDO-FORGE          | GLOBAL Setup"));
  for (int col = 0; col < 80; ++col) ASSERT_EQ(Attr(24, col), 0x31) << col;
  EXPECT_EQ(session.app.bar_mode, BarMode::kSetup);

  session.setup.record.target_kind = 7;  // anything but 1 reads as libraries
  session.setup.local_setup_active = true;
  session.template_script.status_banner = "MY PROJECT";
  DrawSetupBar(session);
  EXPECT_EQ(Text(24, 20, 20), "|     Libraries    |");
  EXPECT_EQ(Text(24, 41, 10), "MY PROJECT");
  // LOCAL is one letter shorter than GLOBAL; the blanks up to column 79 show that nothing of the
  // earlier, longer text is left.
  EXPECT_EQ(Text(24, 62, 18), "| LOCAL Setup     ");
}

TEST_F(HelpBarTest, KeyHelpAndNoticeBarsReplaceTheWholeRow) {
  DrawSetupBar(session);
  DrawKeyHelpBar(session);
  EXPECT_EQ(Bar(),
            Padded("     ALT  -c:copyright  -h:help bar  -r:review settings -b:setup  -x:exit"));
  EXPECT_EQ(session.app.bar_mode, BarMode::kKeyHelp);
  DrawNoticeBar(session);
  EXPECT_NE(Bar().find("VELDO-FORGE"), std::string::npos);
  EXPECT_EQ(Bar().find("ALT  -c"), std::string::npos);
  EXPECT_EQ(session.app.bar_mode, BarMode::kNotice);
}

TEST_F(HelpBarTest, MessageIsCutAt59CharactersAndBeeps) {
  DrawSetupBar(session);
  std::string long_text(70, 'x');
  long_text.replace(58, 1, "E");  // the 59th character, the last one kept
  int bells = screen_->bells();
  ShowBarMessage(session, long_text);
  std::string expected = "    ALT-h:Help Bar  | " + long_text.substr(0, 59);
  EXPECT_EQ(Bar(), Padded(expected));
  EXPECT_EQ(screen_->bells(), bells + 1);
  EXPECT_TRUE(session.app.bar_message.shown());
}

TEST_F(HelpBarTest, BeepNeedsSoundAndPermission) {
  int bells = screen_->bells();
  // Each of the three messages breaks one condition while the others hold, so one unchanged bell
  // count at the end covers them all.
  session.setup.record.sound = 0;
  ShowBarMessage(session, "quiet");
  session.setup.record.sound = 1;
  session.app.beep_allowed = false;
  ShowBarMessage(session, "held off");
  session.setup.record.sound = 2;  // only 1 is on
  session.app.beep_allowed = true;
  ShowBarMessage(session, "odd word");
  EXPECT_EQ(screen_->bells(), bells);
}

TEST_F(HelpBarTest, MessageBeforeTheScreenIsUpIsNotDrawn) {
  session.app.screen_up = false;
  DrawSetupBar(session);
  std::string before = Bar();
  ShowBarMessage(session, "not yet");
  EXPECT_EQ(Bar(), before);
}

TEST_F(HelpBarTest, BarComesBackOnlyAfterMoreThan75Ticks) {
  DrawKeyHelpBar(session);
  ShowBarMessage(session, "Saved");
  RestoreBarAfterMessage(session);
  EXPECT_NE(Bar().find("Saved"), std::string::npos);

  // Show takes the tick at which the message counts as shown: 70 ticks ago is still within the 75,
  // 80 ticks ago is past them. The gap of 5 on either side leaves room for the clock to move on
  // during the test.
  session.app.bar_message.Show(dos::Ticks() - 70);
  RestoreBarAfterMessage(session);
  EXPECT_NE(Bar().find("Saved"), std::string::npos);

  session.app.bar_message.Show(dos::Ticks() - 80);
  RestoreBarAfterMessage(session);
  EXPECT_EQ(Bar().find("Saved"), std::string::npos);
  EXPECT_EQ(Text(24, 0, 8), "     ALT");
  EXPECT_FALSE(session.app.bar_message.shown());
}

TEST_F(HelpBarTest, SecondMessageRestartsTheTimeAndTickWrapIsHarmless) {
  DrawSetupBar(session);
  ShowBarMessage(session, "first");
  session.app.bar_message.Show(dos::Ticks() - 60);
  ShowBarMessage(session, "second");
  RestoreBarAfterMessage(session);
  EXPECT_NE(Bar().find("second"), std::string::npos);

  // A tick count that wrapped past zero still measures the unsigned difference.
  session.app.bar_message.Show(dos::Ticks() + 10);  // "later" than now: a huge difference
  RestoreBarAfterMessage(session);
  EXPECT_EQ(Text(24, 4, 14), "ALT-h:Help Bar");
  EXPECT_EQ(Bar().find("second"), std::string::npos);
}

TEST_F(HelpBarTest, NoModeYetMeansNothingIsRedrawn) {
  ShowBarMessage(session, "early");
  session.app.bar_message.Show(dos::Ticks() - 100);
  RestoreBarAfterMessage(session);
  // With no bar drawn before, the text stays on the row, yet the expired stamp is still cleared.
  EXPECT_NE(Bar().find("early"), std::string::npos);
  EXPECT_FALSE(session.app.bar_message.shown());
}

TEST_F(HelpBarTest, PickedCountIsLeftAlignedInThreeColumns) {
  ShowPickedCount(session);
  EXPECT_EQ(Text(1, 75, 3), "0  ");
  EXPECT_EQ(Attr(1, 75), 0x09);
  for (int i = 0; i < 12; ++i) {
    session.picked_files.Append({"F" + std::to_string(i) + ".C", "F.C"});
  }
  ShowPickedCount(session);
  EXPECT_EQ(Text(1, 75, 3), "12 ");
}

TEST_F(HelpBarTest, DesktopFillsWithAnyBackgroundWord) {
  DrawDesktop(session);
  // 176 is 0xB0, the low byte of the default background word 0xFFB0. The cast is needed because a
  // plain char may be signed and would then compare as -80.
  EXPECT_EQ(static_cast<uint8_t>(Row(0)[0]), 176);
  EXPECT_EQ(static_cast<uint8_t>(Row(23)[79]), 176);
  EXPECT_EQ(Attr(10, 40), 0x13);
  EXPECT_EQ(Bar(), std::string(80, ' '));
  EXPECT_EQ(Attr(24, 0), 0x31);

  session.setup.record.background_char = 0x1241;  // out of range: its low byte draws
  DrawDesktop(session);
  EXPECT_EQ(Row(5), std::string(80, 'A'));
}

}  // namespace
}  // namespace veldo::testing
