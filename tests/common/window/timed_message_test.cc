#include "common/window/timed_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace win {
namespace {

TEST(TimedMessage, ExpiresOnlyAfterMoreThanItsLifetime) {
  struct Case {
    std::uint32_t since, now;
    bool expired;
  };
  const std::vector<Case> cases = {
      {100, 100, false},  // just shown
      {100, 175, false},  // exactly its lifetime: still up
      {100, 176, true},
      {0xFFFFFFF0u, 0x3Au, false},  // across the wrap: 74 ticks
      {0xFFFFFFF0u, 0x3Cu, true},   // 76 ticks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.since << " -> " << c.now);
    TimedMessage m{75};
    m.Show(c.since);
    EXPECT_TRUE(m.shown());
    EXPECT_EQ(m.Expired(c.now), c.expired);
  }
}

TEST(TimedMessage, NothingShownOrClearedNeverExpires) {
  TimedMessage m{75};
  EXPECT_FALSE(m.shown());
  EXPECT_FALSE(m.Expired(1000));
  m.Show(0);
  EXPECT_TRUE(m.Expired(1000));
  m.Clear();
  EXPECT_FALSE(m.shown());
  EXPECT_FALSE(m.Expired(1000));
  // Shown again, the time counts from the new tick.
  m.Show(990);
  EXPECT_FALSE(m.Expired(1000));
}

TEST(TimedMessage, OnTheTickClockAFreshMessageIsUp) {
  // A lifetime longer than any test takes: shown now, it has not expired now.
  TimedMessage m{0xFFFFu};
  m.Show();
  EXPECT_TRUE(m.shown());
  EXPECT_FALSE(m.Expired());
}

}  // namespace
}  // namespace win
