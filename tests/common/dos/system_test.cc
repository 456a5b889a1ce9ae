#include "common/dos/system.h"

#include <gtest/gtest.h>
#include <time.h>

#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

TEST(DosSystem, VersionEnvironmentAndOwnPath) {
  EXPECT_EQ(GetDosVersion().major, 6);
  EXPECT_EQ(GetDosVersion().minor, 22);
  setenv("VELDO_TEST_VALUE", "x y", 1);
  EXPECT_EQ(GetEnv("VELDO_TEST_VALUE").value_or(""), "x y");
  unsetenv("VELDO_TEST_VALUE");
  EXPECT_FALSE(GetEnv("VELDO_TEST_VALUE").has_value());
  std::string host = ProgramHostPath();
  EXPECT_NE(host.find("test_dos"), std::string::npos) << host;
}

TEST(DosSystem, TicksRunAtTheBiosRate) {
  uint32_t start = Ticks();
  timespec pause{0, 330'000'000};
  nanosleep(&pause, nullptr);
  // Unsigned subtraction stays right even if the counter wraps between the two readings. At about
  // 18.2 ticks a second, 0.33 s is 6.0 ticks, and the lower bound allows one less.
  uint32_t elapsed = Ticks() - start;
  EXPECT_GE(elapsed, 5u);   // 0.33 s is six ticks
  EXPECT_LE(elapsed, 12u);  // with room for a slow machine
}

TEST(DosSystem, BeepNeverBlocksWithoutATerminal) {
  Beep();  // the terminal bell: must not block or fail without a terminal
  Beep();
}

using DosOwnPath = test::TempDrive;

TEST_F(DosOwnPath, ProgramPathIsTheHostPathWhenNoDriveHoldsIt) {
  EXPECT_EQ(ProgramPath(), ProgramHostPath());
  drive_.Map("C:=/;D:=");  // D: is the tree, C: the host's root
  std::string dos_path = ProgramPath();
  EXPECT_EQ(dos_path.substr(0, 3), "C:\\");
  EXPECT_NE(dos_path.find("test_dos"), std::string::npos);
}

}  // namespace
}  // namespace dos
