// Timers on a hand-driven clock: firing order, repetition, cancellation from callbacks, owners,
// pause, the time left, and periods shorter than a frame.
#include "engine/timer/timer_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../core/probe.hpp"

namespace pk {
namespace {

// Feeds a timer manager a clock that moves only inside run(), so firing times are exact and no
// test waits. Each run() steps through whole 60 fps frames, sets the time and then calls update(),
// from which the callbacks run. Callbacks append to a log or bump a counter, which the tests
// compare after the run. Time that falls between two frames is carried over in the target, so
// several short runs add up to one long run.
class Timers : public ::testing::Test {
 protected:
  // Moves a target on by `ms` and runs every 60 fps frame that falls on or before it.
  void run(double ms) {
    target += ms;
    // The frame time is computed from the frame count, so rounding errors do not add up. The small
    // tolerance admits a frame that falls exactly on the target: after run(99) and run(1), frame 6
    // at 100 ms runs.
    while ((frames + 1) * 1000.0 / 60 <= target + 1e-9) {
      ++frames;
      now = frames * 1000.0 / 60;
      timers.update();
    }
  }
  double target = 0;
  uint64_t frames = 0;
  double now = 0;
  // Declared after now, so the clock function reads an initialised value whenever the manager
  // calls it.
  TimerManager timers{[this] { return now; }};
  std::vector<std::string> log;
};

TEST_F(Timers, FireInOrderOfDueTimeThenOfCreation) {
  timers.performWithDelay(300, [&] { log.push_back("300"); });
  timers.performWithDelay(100, [&] { log.push_back("100a"); });
  timers.performWithDelay(200, [&] { log.push_back("200"); });
  timers.performWithDelay(100, [&] { log.push_back("100b"); });
  // All four fall due before the same frame: order must still follow due time.
  run(400);
  EXPECT_EQ(log, (std::vector<std::string>{"100a", "100b", "200", "300"}));
  // A one-shot timer leaves the manager once it has fired.
  EXPECT_EQ(timers.count(), 0);
}

TEST_F(Timers, AOneShotFiresInTheFrameItFallsDue) {
  timers.performWithDelay(100, [&] { log.push_back(std::to_string(frames)); });
  run(99);
  EXPECT_TRUE(log.empty());
  run(1);  // frame 6 is at exactly 100 ms
  EXPECT_EQ(log, std::vector<std::string>{"6"});
}

// An iteration count of 0 or -1 repeats without end. With three iterations, 250 ms covers the
// firings at 100 and 200, so one is still pending.
struct RepeatCase {
  int iterations;
  double runMs;
  int expectedFires;
  bool stillPending;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.iterations << " iterations, " << c.runMs << " ms";
}

class TimerRepeats : public Timers, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TimerRepeats, FireTheAskedNumberOfTimes) {
  const auto& c = GetParam();
  int fires = 0;
  auto h = timers.performWithDelay(
      100, [&] { ++fires; }, c.iterations);
  run(c.runMs);
  EXPECT_EQ(fires, c.expectedFires);
  EXPECT_EQ(timers.pending(h), c.stillPending);
}

INSTANTIATE_TEST_SUITE_P(Iterations, TimerRepeats,
                         ::testing::Values(RepeatCase{1, 1000, 1, false},
                                           RepeatCase{3, 250, 2, true},
                                           RepeatCase{3, 1000, 3, false},
                                           RepeatCase{0, 1000, 10, true},
                                           RepeatCase{-1, 2000, 20, true}));

TEST_F(Timers, ARepeatingTimerCanCancelItself) {
  int fires = 0;
  TimerHandle h;
  // The callback captures h by reference and first runs in a later update, when h already holds
  // the returned handle.
  h = timers.performWithDelay(
      100,
      [&] {
        if (++fires == 3) {
          // Inside its own callback a repeating timer is still live, so cancel returns true. Once
          // it is gone, the same call returns false.
          EXPECT_TRUE(timers.cancel(h));
        }
      },
      0);
  run(1000);
  EXPECT_EQ(fires, 3);
  EXPECT_FALSE(timers.pending(h));
  EXPECT_FALSE(timers.cancel(h));
}

TEST_F(Timers, ACallbackCanCancelATimerDueInTheSameFrame) {
  TimerHandle second;
  timers.performWithDelay(50, [&] {
    log.push_back("first");
    timers.cancel(second);
  });
  // All three timers are due at 50 ms, exactly frame 3. The cancel must therefore take effect
  // within the running update, not from the next one on.
  second = timers.performWithDelay(50, [&] { log.push_back("second"); });
  timers.performWithDelay(50, [&] { log.push_back("third"); });
  run(100);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(Timers, ATimerMadeInACallbackWaitsForALaterFrame) {
  timers.performWithDelay(100, [&] {
    log.push_back("outer@" + std::to_string(frames));
    // With a delay of 0 this timer is due at once. If the running update picked it up, a callback
    // that keeps creating such timers would never let the frame end.
    timers.performWithDelay(0, [&] { log.push_back("inner@" + std::to_string(frames)); });
  });
  run(200);
  EXPECT_EQ(log, (std::vector<std::string>{"outer@6", "inner@7"}));
}

TEST_F(Timers, CancelAllInACallbackStopsTheRest) {
  timers.performWithDelay(10, [&] {
    log.push_back("a");
    timers.cancelAll();
  });
  timers.performWithDelay(10, [&] { log.push_back("b"); });
  timers.performWithDelay(
      500, [&] { log.push_back("c"); }, 0);
  run(1000);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_EQ(timers.count(), 0);
}

TEST_F(Timers, PeriodsShorterThanAFrameKeepTheirRateAndInterleaveByDueTime) {
  timers.performWithDelay(
      10, [&] { log.push_back("10"); }, 0);
  timers.performWithDelay(
      25, [&] { log.push_back("25"); }, 0);
  run(50);
  // Due times: 10 20 25 30 40 50 50 — the tie at 50 goes to the older timer.
  EXPECT_EQ(log, (std::vector<std::string>{"10", "10", "25", "10", "10", "10", "25"}));
  log.clear();
  run(950);
  // From 50 to 1000 ms there are 950 / 10 = 95 and 950 / 25 = 38 due times but only 57 frames. The
  // counts hold only if one frame can fire a timer several times and each period starts at the
  // last due time.
  EXPECT_EQ(std::count(log.begin(), log.end(), "10"), 95);
  EXPECT_EQ(std::count(log.begin(), log.end(), "25"), 38);
}

TEST_F(Timers, AZeroPeriodFiresOnceAFrame) {
  int fires = 0;
  // A zero period never gets past the current time, so catching up by due time would loop forever.
  // The limit is one firing a frame, 60 in 1000 ms.
  timers.performWithDelay(
      0, [&] { ++fires; }, 0);
  run(1000);
  EXPECT_EQ(fires, 60);
}

TEST_F(Timers, ATimerOfARemovedObjectIsDroppedSilently) {
  auto group = std::make_shared<Group>();
  auto owner = testing::probe(group.get(), 0, 0);
  int fires = 0;
  timers.performWithDelay(
      100, [&] { ++fires; }, 0, owner);
  run(250);
  EXPECT_EQ(fires, 2);
  // The test still holds the object, so it is the removal and not its destruction that ends the
  // timer. The firing due at 300 ms never comes.
  owner->removeSelf();
  run(500);
  EXPECT_EQ(fires, 2);
  EXPECT_EQ(timers.count(), 0);
}

TEST_F(Timers, PauseKeepsTheTimeLeft) {
  int fires = 0;
  auto h = timers.performWithDelay(100, [&] { ++fires; });
  run(60);  // the frame at 50 ms is the last one
  timers.pause(h);
  run(1000);
  EXPECT_EQ(fires, 0);
  // The clock stands at 1050 ms here, so the 50 ms left make the timer due at 1100. The next run
  // stops at 1090, and the one after it reaches the frame at 1100.
  timers.resume(h);
  run(30);
  EXPECT_EQ(fires, 0);
  run(20);  // 50 ms were left when it was paused
  EXPECT_EQ(fires, 1);
}

TEST_F(Timers, TimeLeftCountsDownToTheNextFiringAndHoldsWhilePaused) {
  auto once = timers.performWithDelay(100, [] {});
  auto every = timers.performWithDelay(
      300, [] {}, 0);
  run(50);
  EXPECT_NEAR(timers.timeLeft(once), 50, 1e-6);
  EXPECT_NEAR(timers.timeLeft(every), 250, 1e-6);
  timers.pause(every);
  run(200);
  EXPECT_EQ(timers.timeLeft(once), -1) << "fired: no longer pending";
  EXPECT_NEAR(timers.timeLeft(every), 250, 1e-6) << "a paused timer keeps its time";
  timers.resume(every);
  // Resumed at 250 ms with 250 left, the timer fires at exactly 500, and the full period of 300 ms
  // lies ahead again.
  run(250);
  EXPECT_NEAR(timers.timeLeft(every), 300, 1e-6) << "a repeating timer: the next period";
  timers.cancel(every);
  EXPECT_EQ(timers.timeLeft(every), -1);
  // An empty handle gets the same answer as a finished or cancelled timer: -1.
  EXPECT_EQ(timers.timeLeft({}), -1);
}

}  // namespace
}  // namespace pk
