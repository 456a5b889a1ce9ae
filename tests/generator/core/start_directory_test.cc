/*
 * Checks that the current drive and directory can be stored in the setup and gone back to, and
 * that a return which fails gives a message on the screen.
 */
#include "generator/core/start_directory.h"

#include <gtest/gtest.h>

#include "common/dos/drives.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

using StartDirectoryTest = CoreTest;

TEST_F(StartDirectoryTest, StartDirectoryIsRememberedAndRestored) {
  ScreenUp(InstallerDefaults());
  ReturnToStartDirectory(session);  // before it is remembered: nothing happens
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\PROJ");

  RememberStartDirectory(session.setup);
  EXPECT_EQ(session.setup.start_drive, 'C');
  EXPECT_EQ(session.setup.start_dir, "C:\\PROJ");
  ASSERT_TRUE(dos::ChangeDirectory("C:\\SHARED"));
  ReturnToStartDirectory(session);
  EXPECT_EQ(dos::CurrentDirectoryFull(), "C:\\PROJ");

  ASSERT_TRUE(dos::ChangeDirectory("\\"));
  RememberStartDirectory(session.setup);
  EXPECT_EQ(session.setup.start_dir, "C:\\");

  // This return fails; its message is read from row 24, so the screen had to be brought up first.
  session.setup.start_dir = "C:\\GONE";
  ReturnToStartDirectory(session);
  EXPECT_NE(Row(24).find("Can't restore original directory."), std::string::npos);
}

}  // namespace
}  // namespace veldo::testing
