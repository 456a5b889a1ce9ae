// The installer's drive-and-directory form on a headless screen: what comes back, the
// optional yes/no question, Esc.
#include "install/drive_dir_form.h"

#include <gtest/gtest.h>

#include <string>

#include "common/window/keys.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "install/installer_session.h"
#include "tests/install/headless_session.h"

namespace installer {
namespace {

class DriveDirFormTest : public ::testing::Test {
 protected:
  DriveDirFormTest() {
    s_.colours = kInstallerColourSet;
    q_.bounds = {3, 0, 23, 79};
    q_.title = "[ Test Form ]";
    q_.row = 5, q_.label_col = 4, q_.field_col = 37;
    q_.drive_label = "Files On Drive:";
    q_.dir_label = "Files In Directory:";
  }
  testing::HeadlessSession installer_;
  InstallerSession& s_ = installer_.session;
  DriveDirQuestion q_;
};

void Type(win::HeadlessBackend& screen, const std::string& text) {
  for (char c : text) screen.QueueKeys({win::CharKey(static_cast<unsigned char>(c))});
}

TEST_F(DriveDirFormTest, GivesBackWhatWasTypedAndClosesItsWindow) {
  // The drive takes a lower-case letter as upper case; the directory is emptied and typed.
  installer_.screen.QueueKeys({win::CharKey('d'), win::kEnter, win::kCtrlY});
  Type(installer_.screen, "\\WORK");
  installer_.screen.QueueKeys({win::kEnter});
  DriveDirAnswers a;
  ASSERT_TRUE(AskDriveAndDirectory(s_, q_, &a));
  EXPECT_EQ(a.drive, "D");
  EXPECT_EQ(a.dir, "\\WORK");
  EXPECT_EQ(a.yes_no, "Y");  // not asked, left alone
  EXPECT_EQ(win::WindowCount(s_.kit), 0);
}

TEST_F(DriveDirFormTest, TheYesNoQuestionIsTheLastField) {
  q_.yes_no_label = "Colour?";
  q_.yes_no_help = 15;
  // Enter on the directory no longer accepts: it goes on to the question.
  installer_.screen.QueueKeys({win::kEnter, win::kEnter, win::CharKey('n'), win::kEnter});
  DriveDirAnswers a;
  ASSERT_TRUE(AskDriveAndDirectory(s_, q_, &a));
  EXPECT_EQ(a.drive, "C");
  EXPECT_EQ(a.dir, "\\VELDO");
  EXPECT_EQ(a.yes_no, "N");
}

TEST_F(DriveDirFormTest, EscLeavesWithTheAnswersAsTheyWere) {
  installer_.screen.QueueKeys({win::CharKey('e'), win::kEsc});
  DriveDirAnswers a;
  a.dir = "\\OLD";
  EXPECT_FALSE(AskDriveAndDirectory(s_, q_, &a));
  EXPECT_EQ(a.drive, "C");
  EXPECT_EQ(a.dir, "\\OLD");
  EXPECT_EQ(win::WindowCount(s_.kit), 0);
}

}  // namespace
}  // namespace installer
