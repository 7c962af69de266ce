// Transitions on a hand-driven clock: to and from, delays, iterations, callbacks that cancel or
// start transitions, removed objects, and the scene change's spare mark.
#include "engine/tween/tween_manager.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../core/probe.hpp"
#include "tween_clock.hpp"

namespace pk {
namespace {

using testing::Probe;

// Starts transitions on a probe object and advances them in 10 ms frames through the inherited
// run(), comparing the object's properties at chosen moments. Unless a test picks an easing,
// progress is linear, so expected values follow from elapsed time divided by duration. Many tests
// act from inside onStart or onComplete, which run during update(), to pin down what a change made
// there does to entries later in the same frame. Handles, object pointers and tags are the ways to
// reach a running transition.
class Tweens : public testing::TweenClock {
 protected:
  std::shared_ptr<Probe> obj = std::make_shared<Probe>(10, 10);
};

TEST_F(Tweens, ToMovesFromTheStartValueAndLandsExactly) {
  obj->x = 100;
  obj->alpha = 1;
  int completed = 0;
  TweenOptions o;
  o.time = 200;
  o.onComplete = [&] { ++completed; };
  tweens.to(obj, {.x = 300, .alpha = 0}, o);
  run(100);
  // Halfway through the 200 ms: 100 + 0.5 * (300 - 100) = 200. The end values further down are
  // compared exactly, because a transition must land on its target without a rounding remainder.
  EXPECT_FLOAT_EQ(obj->x, 200);
  EXPECT_FLOAT_EQ(obj->alpha, 0.5f);
  EXPECT_EQ(completed, 0);
  run(100);
  EXPECT_EQ(obj->x, 300);
  EXPECT_EQ(obj->alpha, 0);
  EXPECT_EQ(completed, 1);
  run(500);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, UnsetPropertiesAreLeftAlone) {
  obj->y = 7;
  obj->rotation = 33;
  tweens.to(obj, {.x = 50}, {.time = 100});
  // The transition writes only x, so a change to y from outside survives each frame. Writing back
  // all properties would undo it.
  obj->y = 8;  // a game moves it meanwhile
  run(100);
  EXPECT_EQ(obj->x, 50);
  EXPECT_EQ(obj->y, 8);
  EXPECT_EQ(obj->rotation, 33);
}

TEST_F(Tweens, DelayedToStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  obj->x = 0;
  int started = 0;
  TweenOptions o;
  o.delay = 100;
  o.time = 100;
  o.onStart = [&] { ++started; };
  tweens.to(obj, {.x = 100}, o);
  run(50);
  EXPECT_EQ(obj->x, 0);
  EXPECT_EQ(started, 0);
  // The start value is read when the delay ends, not when to() is called. From 60, half of the
  // remaining 40 gives the 80 expected below. A start of 0 would give 50.
  obj->x = 60;
  run(50);  // the delay is over: starts from 60
  EXPECT_EQ(started, 1);
  run(50);
  EXPECT_FLOAT_EQ(obj->x, 80);
  run(100);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(obj->x, 100);
}

TEST_F(Tweens, DelayedFromShowsItsStartValuesAtOnceAndReturnsToTheCurrentOnes) {
  obj->x = 400;
  obj->alpha = 1;
  obj->xScale = 1;
  TweenOptions o;
  o.delay = 500;
  o.time = 100;
  // The call records the current values as the goal and writes the given ones to the object at
  // once. Waiting for the delay would show the object in its final place for 500 ms.
  tweens.from(obj, {.x = -1000, .xScale = 2, .alpha = 0}, o);
  // Before any frame: the object is already out of sight.
  EXPECT_EQ(obj->x, -1000);
  EXPECT_EQ(obj->alpha, 0);
  EXPECT_EQ(obj->xScale, 2);
  run(400);
  EXPECT_EQ(obj->x, -1000);
  EXPECT_EQ(obj->alpha, 0);
  // This reaches 550 ms, which is 50 ms into the movement after the delay of 500. Halfway from
  // -1000 to 400 is -300.
  run(150);
  EXPECT_FLOAT_EQ(obj->x, -1000 + 0.5f * 1400);
  run(100);
  EXPECT_EQ(obj->x, 400);
  EXPECT_EQ(obj->alpha, 1);
  EXPECT_EQ(obj->xScale, 1);
}

TEST_F(Tweens, EasingShapesTheWay) {
  obj->x = 0;
  tweens.to(obj, {.x = 100}, {.time = 100, .easing = easing::outQuad});
  run(50);
  // At half time outQuad has covered 0.75 of the way, where linear progress would give 50.
  EXPECT_FLOAT_EQ(obj->x, 75);
}

TEST_F(Tweens, EveryPropertyMoves) {
  tweens.to(obj,
            {.x = 1,
             .y = 2,
             .rotation = 3,
             .xScale = 4,
             .yScale = 5,
             .alpha = 0.5f,
             .blur = 7,
             .maskX = 8,
             .maskY = 9,
             .maskRotation = 10,
             .maskScaleX = 11,
             .maskScaleY = 12},
            {.time = 10});
  run(10);
  const float got[] = {
      obj->x,    obj->y,     obj->rotation, obj->xScale,       obj->yScale,     obj->alpha,
      obj->blur, obj->maskX, obj->maskY,    obj->maskRotation, obj->maskScaleX, obj->maskScaleY};
  // The twelve wanted values all differ, so two properties swapped inside the manager would show
  // up.
  const float want[] = {1, 2, 3, 4, 5, 0.5f, 7, 8, 9, 10, 11, 12};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << "property " << i;
}

// A count of 0 or -1 repeats without end and never completes. onComplete belongs to the whole
// transition, not to a pass: with three passes of 100 ms there is no call by 290 ms and one at
// 300.
struct IterationCase {
  int iterations;
  double runMs;
  int completions;
  bool stillRunning;
};

void PrintTo(const IterationCase& c, std::ostream* os) {
  *os << c.iterations << " iterations, " << c.runMs << " ms";
}

class TweenIterations : public Tweens, public ::testing::WithParamInterface<IterationCase> {};

TEST_P(TweenIterations, RepeatsFromTheStartValues) {
  const auto& c = GetParam();
  obj->x = 0;
  int completed = 0;
  TweenOptions o;
  o.time = 100;
  o.iterations = c.iterations;
  o.onComplete = [&] { ++completed; };
  auto h = tweens.to(obj, {.x = 100}, o);
  run(150);
  // With a single iteration the transition is already over at 150 ms, so there is no second pass
  // to look at.
  if (c.iterations != 1) {
    EXPECT_FLOAT_EQ(obj->x, 50);  // the second pass started again from 0
  }
  run(c.runMs - 150);
  EXPECT_EQ(completed, c.completions);
  EXPECT_EQ(tweens.running(h), c.stillRunning);
}

INSTANTIATE_TEST_SUITE_P(Iterations, TweenIterations,
                         ::testing::Values(IterationCase{1, 200, 1, false},
                                           IterationCase{3, 290, 0, true},
                                           IterationCase{3, 300, 1, false},
                                           IterationCase{0, 10000, 0, true},
                                           IterationCase{-1, 10000, 0, true}));

TEST_F(Tweens, ACompletionMayCancelItselfAndOthers) {
  auto other = std::make_shared<Probe>();
  other->x = 0;
  TweenHandle self, victim;
  int victimCompleted = 0;
  victim = tweens.to(other, {.x = 100}, {.time = 200, .onComplete = [&] { ++victimCompleted; }});
  // The victim was created first and is updated first, so it has already moved to 50 in the frame
  // at 100 ms when this completion cancels it. It then stays at 50.
  self = tweens.to(obj, {.x = 10}, {.time = 100, .onComplete = [&] {
                                      // A finished transition no longer counts as running when its
                                      // onComplete is called, hence 0 cancelled.
                                      EXPECT_EQ(tweens.cancel(self), 0);  // already over
                                      EXPECT_EQ(tweens.cancel(victim), 1);
                                    }});
  run(100);
  const float frozen = other->x;
  EXPECT_FLOAT_EQ(frozen, 50);
  run(300);
  EXPECT_EQ(other->x, frozen);
  EXPECT_EQ(victimCompleted, 0);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, AStartCallbackMayCancelItsOwnTransitionBeforeItMoves) {
  obj->x = 0;
  TweenHandle h;
  int completed = 0;
  // onStart captures h by reference and runs once the delay of 20 ms is over, long after h was
  // assigned. The cancel must be noticed between the callback and the first write, or x would
  // leave 0.
  h = tweens.to(obj, {.x = 100},
                {.delay = 20,
                 .time = 100,
                 .onStart = [&] { tweens.cancel(h); },
                 .onComplete = [&] { ++completed; }});
  run(200);
  EXPECT_EQ(obj->x, 0);
  EXPECT_EQ(completed, 0);
}

TEST_F(Tweens, CancellingLaterEntriesInTheSameFrameStopsThemBeforeTheyMove) {
  auto a = std::make_shared<Probe>();
  auto b = std::make_shared<Probe>();
  int bCompleted = 0;
  // Both end in the same frame; a's completion comes first and cancels everything of b.
  tweens.to(a, {.x = 1}, {.time = 50, .onComplete = [&] { tweens.cancel(b.get()); }});
  tweens.to(b, {.x = 1}, {.time = 50, .onComplete = [&] { ++bCompleted; }});
  run(50);
  EXPECT_EQ(bCompleted, 0);
  // b keeps the value of the frame before, because its last step is skipped along with its
  // callback.
  EXPECT_NE(b->x, 1);
}

TEST_F(Tweens, AChainStartedInACompletionRunsFromTheNextFrame) {
  obj->rotation = 0;
  std::vector<std::string> log;
  std::function<void()> swing;
  int swings = 0;
  // Targets alternate 5, -4, 5, -4, and the fifth call only counts and returns, which is why
  // swings ends at 5 and the rotation at -4. The copy stored in onComplete refers back to the
  // variable swing, so that variable must outlive the chain.
  swing = [&] {
    if (++swings > 4) return;
    const float target = swings % 2 ? 5.0f : -4.0f;
    tweens.to(obj, {.rotation = target}, {.time = 100, .onComplete = swing});
  };
  swing();
  run(100);
  EXPECT_EQ(obj->rotation, 5);
  run(10);  // the next swing moves a tenth of the way from 5 to -4
  EXPECT_NEAR(obj->rotation, 5 - 0.9f, 1e-4);
  run(1000);
  EXPECT_EQ(obj->rotation, -4);
  EXPECT_EQ(swings, 5);
}

TEST_F(Tweens, ARemovedObjectLosesItsTransitionsSilently) {
  auto group = std::make_shared<Group>();
  auto child = testing::probe(group.get(), 0, 0);
  int calls = 0;
  tweens.to(child, {.x = 100}, {.time = 100, .onComplete = [&] { ++calls; }});
  tweens.from(child, {.alpha = 0}, {.delay = 50, .time = 100, .onStart = [&] { ++calls; }});
  // At 30 ms the first transition is moving while the second still waits out its delay of 50. Both
  // states must be dropped without any callback.
  run(30);
  group->removeSelf();  // the whole subtree goes
  run(300);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.count(), 0);
  // A removed object is refused from the start: the returned handle is empty and converts to
  // false.
  EXPECT_FALSE(tweens.to(child, {.x = 5}).operator bool());  // nothing starts on it any more
}

TEST_F(Tweens, ACallbackMayRemoveObjectsWhoseTransitionsComeLater) {
  auto group = std::make_shared<Group>();
  auto a = testing::probe(group.get(), 0, 0);
  auto b = testing::probe(group.get(), 0, 0);
  int bCalls = 0;
  // Both transitions end in the frame at 20 ms, a's first. The removal happens while the manager
  // is walking its entries, so b has to be checked again when its turn comes.
  tweens.to(a, {.x = 1}, {.time = 20, .onComplete = [&] { b->removeSelf(); }});
  tweens.to(b, {.x = 1}, {.time = 20, .onComplete = [&] { ++bCalls; }});
  run(100);
  EXPECT_EQ(bCalls, 0);
}

TEST_F(Tweens, CancelByObjectTagAndAll) {
  auto other = std::make_shared<Probe>();
  tweens.to(obj, {.x = 1}, {.time = 100});
  tweens.to(obj, {.y = 1}, {.time = 100, .tag = "wave"});
  tweens.to(other, {.y = 1}, {.time = 100, .tag = "wave"});
  tweens.to(other, {.x = 1}, {.time = 100});
  EXPECT_EQ(tweens.countOf(obj.get()), 2);
  // Cancelling by object takes both of its transitions, the tagged one included. That leaves one
  // "wave" on the other object for cancelTag and one untagged entry for cancelAll.
  EXPECT_EQ(tweens.cancel(obj.get()), 2);
  EXPECT_EQ(tweens.cancelTag("wave"), 1);
  EXPECT_EQ(tweens.cancelAll(), 1);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(Tweens, CancelAllSparesTransitionsFromTheMarkOnWhileItIsSet) {
  auto old = tweens.to(obj, {.x = 1}, {.time = 100});
  // The mark separates what exists now from what starts later. Both transitions act on the same
  // object, so only their order of creation decides which one is spared.
  const uint64_t mark = tweens.mark();
  auto incoming = tweens.from(obj, {.alpha = 0}, {.time = 100});
  tweens.setCancelAllSpares(mark);
  EXPECT_EQ(tweens.cancelAll(), 1);
  // The mark stays in force until it is cleared, so it has to be reset after use or later
  // cancelAll calls would go on sparing transitions.
  tweens.setCancelAllSpares(std::nullopt);
  EXPECT_FALSE(tweens.running(old));
  EXPECT_TRUE(tweens.running(incoming));
  EXPECT_EQ(tweens.cancelAll(), 1);  // without the mark nothing is spared
}

TEST_F(Tweens, ValueTransitionsMoveAFloatAndDieWithTheirOwner) {
  float counter = 0;
  // The manager gets a plain pointer and writes through it every frame, so the float must live as
  // long as the transition.
  tweens.toValue(&counter, 200, {.time = 100});
  run(50);
  EXPECT_FLOAT_EQ(counter, 100);
  run(50);
  EXPECT_EQ(counter, 200);

  auto group = std::make_shared<Group>();
  auto owner = testing::probe(group.get(), 0, 0);
  float shown = 5;
  // shown becomes 0 at once and heads back to its current value, 5. The owner bounds the
  // transition's life: after its removal nothing writes to the float any more.
  tweens.fromValue(&shown, 0, {.time = 100}, owner);
  EXPECT_EQ(shown, 0);
  run(50);
  owner->removeSelf();
  const float frozen = shown;
  run(100);
  EXPECT_EQ(shown, frozen);
}

TEST_F(Tweens, PauseHoldsAndResumeGoesOn) {
  obj->x = 0;
  auto h = tweens.to(obj, {.x = 100}, {.time = 100});
  run(30);
  tweens.pause(h);
  run(500);
  EXPECT_FLOAT_EQ(obj->x, 30);
  // The 500 ms spent paused do not count. After resuming, the 30 ms already done plus 50 more give
  // 80.
  tweens.resume(h);
  run(50);
  EXPECT_FLOAT_EQ(obj->x, 80);
}

TEST_F(Tweens, ZeroTimeLandsOnTheNextUpdate) {
  int done = 0;
  // With a time of 0 there is no fraction of the way to compute, so the first update must go
  // straight to the end value and complete.
  tweens.to(obj, {.x = 9}, {.time = 0, .onComplete = [&] { ++done; }});
  run(10);
  EXPECT_EQ(obj->x, 9);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace pk
