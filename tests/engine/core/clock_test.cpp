// The virtual clock: whole frames, exact seconds, frame-rate changes and the calendar.
#include "engine/core/clock.hpp"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Ticks a Clock by hand and compares its time, frame count and calendar with exact values, then
// checks the static date helpers on their own. Time is compared with plain equality, so rounding
// errors that pile up from frame to frame would fail the tests.
TEST(Clock, SixtyFramesAreExactlyOneSecond) {
  Clock c;
  for (int i = 0; i < 60 * 3600; ++i) c.tick();  // an hour of play, no drift
  EXPECT_EQ(c.now(), 3600.0 * 1000);
  EXPECT_EQ(c.frames(), 60u * 3600);
}

TEST(Clock, AFrameRateChangeKeepsTheTimeAndChangesTheStep) {
  Clock c;
  // Six frames at the starting 60 a second make 6 x 1000 / 60 = 100 ms.
  for (int i = 0; i < 6; ++i) c.tick();
  EXPECT_EQ(c.now(), 100);
  c.setFrameRate(30);
  EXPECT_EQ(c.now(), 100);
  EXPECT_DOUBLE_EQ(c.frameMs(), 1000.0 / 30);
  for (int i = 0; i < 30; ++i) c.tick();
  EXPECT_EQ(c.now(), 1100);
  EXPECT_THROW(c.setFrameRate(0), std::invalid_argument);
}

TEST(Clock, TheCalendarTurnsWithVirtualTime) {
  Clock c;
  // At one frame a second a day is 86400 ticks, which keeps the loops short.
  c.setFrameRate(1);
  c.setDate({2024, 2, 28});
  // One tick short of a full day, so the date must not have turned yet.
  for (int i = 0; i < 24 * 3600 - 1; ++i) c.tick();
  EXPECT_EQ(c.date(), (CalendarDate{2024, 2, 28}));
  c.tick();
  EXPECT_EQ(c.date(), (CalendarDate{2024, 2, 29}));  // a leap year
  for (int i = 0; i < 24 * 3600; ++i) c.tick();
  EXPECT_EQ(c.date(), (CalendarDate{2024, 3, 1}));
  EXPECT_EQ(c.dayOfMonth(), 1);
}

TEST(Clock, AddDaysCrossesMonthsAndYears) {
  EXPECT_EQ(Clock::addDays({2023, 12, 31}, 1), (CalendarDate{2024, 1, 1}));
  EXPECT_EQ(Clock::addDays({2023, 3, 1}, -1), (CalendarDate{2023, 2, 28}));
  // February 2024 has 29 days, so 29 days lead to 29 February and the thirtieth to 1 March.
  EXPECT_EQ(Clock::addDays({2024, 1, 31}, 30), (CalendarDate{2024, 3, 1}));
}

TEST(Clock, ParsesOnlyRealDates) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2024-02-29", true},  {"2023-02-29", false}, {"2023-04-31", false}, {"2023-13-01", false},
      {"2023-00-10", false}, {"2023-1-10", false},  {"2023/01/10", false}, {"", false},
      {"2023-01-1x", false}, {"1999-12-31", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Clock::parseDate(c.text).has_value(), c.ok) << c.text;
  EXPECT_EQ(*Clock::parseDate("2024-07-05"), (CalendarDate{2024, 7, 5}));
}

}  // namespace
}  // namespace pk
