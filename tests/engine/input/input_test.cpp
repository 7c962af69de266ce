// The input queues: touches and keys wait for the next frame, key handlers answer in turn,
// and accelerometer readings come 100 times a second of virtual time.
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "../core/probe.hpp"

namespace pk {
namespace {

// Runs an Input on a clock the test owns: pushed events wait until frame() moves the time on and
// delivers them, so a test decides exactly when each one is seen. Handlers that note their calls
// share log.
class InputQueues : public ::testing::Test {
 protected:
  void frame() {
    ++frames;
    // The time is worked out from the frame count instead of summed up, so rounding does not pile
    // up: frame 180 at 60 fps is 3000 ms. It must be set before deliver(), which sees the clock
    // through the lambda given to input.
    now = frames * 1000.0 / fps;
    input.deliver();
  }
  int fps = 60;
  uint64_t frames = 0;
  double now = 0;
  Input input{[this] { return now; }};
  std::vector<std::string> log;
};

TEST_F(InputQueues, TouchesWaitForTheNextFrameAndKnowWhereTheyBegan) {
  auto root = std::make_shared<Group>();
  auto obj = testing::probe(root.get(), 100, 100);
  std::vector<TouchEvent> seen;
  obj->touchListener = [&](TouchEvent& e) {
    seen.push_back(e);
    // Focus keeps the touch with obj, so the Moved at 300, 300 reaches it wherever that point
    // lies.
    e.setFocus(e.target);
    return true;
  };
  input.dispatcher().setRoot(root.get());
  input.pushTouch(TouchPhase::Began, 90, 95, 3);
  input.pushTouch(TouchPhase::Moved, 300, 300, 3);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(input.pendingTouches(), 2);
  frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].xStart, 90);
  EXPECT_EQ(seen[1].yStart, 95);
  EXPECT_EQ(seen[1].x, 300);
  // Both touches were pushed at time 0 but carry the time of the frame that delivered them, about
  // 16.7 ms.
  EXPECT_DOUBLE_EQ(seen[1].time, now);
  EXPECT_EQ(input.pendingTouches(), 0);
}

TEST_F(InputQueues, KeyHandlersAnswerInOrderUntilOneTakesTheKey) {
  input.addKeyHandler([&](const KeyEvent& e) {
    log.push_back("first " + e.keyName + " " + e.phase);
    return false;
  });
  input.addKeyHandler([&](const KeyEvent& e) {
    log.push_back("second");
    return e.keyName == "back";
  });
  input.addKeyHandler([&](const KeyEvent&) {
    log.push_back("third");
    return true;
  });
  // dispatchKey asks the handlers at once, without a frame. "back" stops at the second handler,
  // while "s" is refused there and goes on to the third.
  EXPECT_TRUE(input.dispatchKey({"back", "down"}));
  EXPECT_EQ(log, (std::vector<std::string>{"first back down", "second"}));
  log.clear();
  EXPECT_TRUE(input.dispatchKey({"s", "down"}));
  EXPECT_EQ(log, (std::vector<std::string>{"first s down", "second", "third"}));
}

TEST_F(InputQueues, AQueuedKeyReportsWhetherItWasHandled) {
  input.addKeyHandler([](const KeyEvent& e) { return e.keyName == "back" && e.phase == "up"; });
  std::vector<int> results;
  input.pushKey("back", "up", [&](bool h) { results.push_back(h ? 1 : 0); });
  input.pushKey("x", "down", [&](bool h) { results.push_back(h ? 1 : 0); });
  EXPECT_TRUE(results.empty());
  frame();
  EXPECT_EQ(results, (std::vector<int>{1, 0}));
  EXPECT_FALSE(input.dispatchKey({"back", "down"}));
}

TEST_F(InputQueues, AKeyHandlerMayRemoveItselfWhileAnswering) {
  // Declared ahead and captured by reference, because the handler needs its own handle, which
  // exists only once addKeyHandler has returned.
  InputHandle h;
  int calls = 0;
  h = input.addKeyHandler([&](const KeyEvent&) {
    ++calls;
    input.removeKeyHandler(h);
    return false;
  });
  // Shows that a removal in the middle of a dispatch does not skip the next handler: if it did,
  // the first dispatchKey would return false.
  input.addKeyHandler([&](const KeyEvent&) { return true; });
  EXPECT_TRUE(input.dispatchKey({"a", "down"}));
  EXPECT_TRUE(input.dispatchKey({"a", "down"}));
  EXPECT_EQ(calls, 1);
}

struct RateCase {
  int fps;
  int minPerFrame, maxPerFrame;
};

// GoogleTest finds this by argument lookup and prints the frame rate for a case instead of its raw
// bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.fps << " fps";
}

// InputQueues is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AccelerometerRate : public InputQueues, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AccelerometerRate, GivesAHundredEvenlySpacedReadingsASecond) {
  // Set before the first frame, since now is derived from frames and fps together and a later
  // change would make the clock jump.
  fps = GetParam().fps;
  std::vector<AccelerometerEvent> readings;
  input.setTilt(0.1f, -0.2f, -0.97f);
  input.addAccelerometerListener([&](const AccelerometerEvent& e) { readings.push_back(e); });
  int minSeen = 1000, maxSeen = 0;
  for (int f = 0; f < fps * 3; ++f) {
    const size_t before = readings.size();
    frame();
    const int got = static_cast<int>(readings.size() - before);
    minSeen = std::min(minSeen, got);
    maxSeen = std::max(maxSeen, got);
  }
  EXPECT_EQ(readings.size(), 300u);
  EXPECT_EQ(minSeen, GetParam().minPerFrame);
  EXPECT_EQ(maxSeen, GetParam().maxPerFrame);
  for (size_t i = 0; i < readings.size(); ++i) {
    // Reading i is due at 10 * (i + 1) ms, so the first comes at 10, not 0, and the 300th at 3000,
    // the end of the last frame. The tolerance absorbs floating-point rounding.
    ASSERT_NEAR(readings[i].time, 10.0 * (i + 1), 1e-6);
    ASSERT_LE(readings[i].time, now + 1e-6);
  }
  EXPECT_FLOAT_EQ(readings.back().xGravity, 0.1f);
  EXPECT_FLOAT_EQ(readings.back().yGravity, -0.2f);
  EXPECT_FLOAT_EQ(readings.back().zGravity, -0.97f);
}

// 100 readings over 60 frames is 1.67 a frame, so a frame gets 1 or 2; over 30 frames it is 3.33,
// so 3 or 4.
INSTANTIATE_TEST_SUITE_P(FrameRates, AccelerometerRate,
                         ::testing::Values(RateCase{60, 1, 2}, RateCase{30, 3, 4}));

TEST_F(InputQueues, ANewTiltIsReportedFromTheNextReadingAndRemovedListenersHearNothing) {
  std::vector<float> xs;
  auto h = input.addAccelerometerListener(
      [&](const AccelerometerEvent& e) { xs.push_back(e.xGravity); });
  input.setTilt(0, 0, -1);
  frame();
  // The first frame ends at 16.7 ms and holds the reading of 10 ms with the old tilt; the second
  // ends at 33.3 ms and holds those of 20 and 30 ms with the new one.
  input.setTilt(0.5f, 0, -0.8f);
  frame();
  ASSERT_GE(xs.size(), 2u);
  EXPECT_EQ(xs.front(), 0);
  EXPECT_EQ(xs.back(), 0.5f);
  input.removeAccelerometerListener(h);
  const size_t n = xs.size();
  // Ten frames are about 167 ms, long enough for some 17 readings had the listener stayed.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(xs.size(), n);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// A touch observer hears every phase before the listeners do, also where no listener is,
// and cannot take the touch; once removed (from inside its own call too) it hears nothing.
TEST_F(InputQueues, TouchObserversHearEveryTouchBeforeTheListenersAndCanLeave) {
  auto root = std::make_shared<Group>();
  auto obj = testing::probe(root.get(), 100, 100);
  obj->touchListener = [&](TouchEvent& e) {
    log.push_back("listener " + std::to_string(static_cast<int>(e.phase)));
    return true;
  };
  input.dispatcher().setRoot(root.get());
  InputHandle first;
  first = input.addTouchObserver([&](const TouchEvent& e) {
    log.push_back("observer " + std::to_string(static_cast<int>(e.phase)));
    // The observer leaves during the Ended touch, yet the listener must still hear that same
    // touch, as the expected log shows.
    if (e.phase == TouchPhase::Ended) input.removeTouchObserver(first);
  });
  input.pushTouch(TouchPhase::Began, 100, 100, 1);
  frame();
  input.pushTouch(TouchPhase::Ended, 100, 100, 1);
  frame();
  input.pushTouch(TouchPhase::Began, 900, 900, 2);  // on nothing: still heard, had it stayed
  frame();
  // The expected text is built from the enum itself, so the test does not depend on the numbers
  // behind the phases.
  const std::string began = std::to_string(static_cast<int>(TouchPhase::Began));
  const std::string ended = std::to_string(static_cast<int>(TouchPhase::Ended));
  EXPECT_EQ(log, (std::vector<std::string>{"observer " + began, "listener " + began,
                                           "observer " + ended, "listener " + ended}));
  // A handle that was already removed gives false; the live one at the end gives true.
  EXPECT_FALSE(input.removeTouchObserver(first));

  log.clear();
  const InputHandle second =
      input.addTouchObserver([&](const TouchEvent& e) { log.push_back(std::to_string(e.x)); });
  input.pushTouch(TouchPhase::Began, 900, 900, 3);
  frame();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(input.removeTouchObserver(second));
}

}  // namespace
}  // namespace pk
