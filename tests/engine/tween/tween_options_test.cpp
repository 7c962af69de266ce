// The back-and-forth, remove-on-complete and object-receiving completion options of
// transitions, on a hand-driven clock of 10 ms frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../core/probe.hpp"
#include "engine/display/group.hpp"
#include "engine/tween/tween_manager.hpp"
#include "tween_clock.hpp"

namespace pk {
namespace {

using testing::Probe;

class TweenOptionsTest : public testing::TweenClock {
 protected:
  std::shared_ptr<Group> layer = std::make_shared<Group>();
  std::shared_ptr<Probe> obj = testing::probe(layer.get(), 0, 0);
};

TEST_F(TweenOptionsTest, YoyoRunsThereAndBackEasedTheSameWayEachLeg) {
  // outQuad is not symmetric: a leg played backwards would differ from the same easing run
  // from the end values to the start values.
  obj->x = 0;
  int completed = 0;
  tweens.to(
      obj, {.x = 100},
      {.time = 100, .easing = easing::outQuad, .iterations = 2, .yoyo = true, .onComplete = [&] {
         ++completed;
       }});
  // outQuad(0.3) is 1 - 0.7 * 0.7 = 0.51, so x is 51 on the way out. On the way back it is 100 -
  // 51 = 49; the first leg played in reverse would stand at 91.
  run(30);
  EXPECT_NEAR(obj->x, 100 * easing::outQuad(0.3), 1e-3);
  run(70);
  EXPECT_NEAR(obj->x, 100, 1e-3);
  run(30);  // the way back: from 100 towards 0 with the same easing
  EXPECT_NEAR(obj->x, 100 - 100 * easing::outQuad(0.3), 1e-3);
  EXPECT_EQ(completed, 0);
  run(70);
  EXPECT_EQ(obj->x, 0);  // an even count ends where it started
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenOptionsTest, YoyoWithAnOddCountEndsOnTheTarget) {
  obj->rotation = -5;
  // Legs one and three go out and leg two comes back, so three legs end on 5. At 150 and 250 ms it
  // is in the middle of a leg, half way between -5 and 5.
  tweens.to(obj, {.rotation = 5}, {.time = 100, .iterations = 3, .yoyo = true});
  run(150);
  EXPECT_NEAR(obj->rotation, 0, 1e-3);  // half way back
  run(100);
  EXPECT_NEAR(obj->rotation, 0, 1e-3);  // half way out again
  run(100);
  EXPECT_EQ(obj->rotation, 5);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenOptionsTest, EndlessYoyoSwingsBetweenBothEndsWithoutDrift) {
  obj->yScale = 1;
  tweens.to(obj, {.yScale = 0.0f}, {.time = 100, .iterations = 0, .yoyo = true});
  // Long after, the swing is still exactly in step with the clock: at every whole leg it
  // stands on one end, alternately.
  for (int leg = 1; leg <= 1000; ++leg) {
    // Ten thousand frames in all. If each leg began at the frame that noticed its end, or times
    // were summed with errors, the swing would slip out of step here.
    run(100);
    ASSERT_NEAR(obj->yScale, leg % 2 ? 0.0f : 1.0f, 1e-4) << "leg " << leg;
  }
  // Leg 1001 heads from 1 to 0 again. An endless transition keeps its place in the count until it
  // is cancelled.
  run(50);
  EXPECT_NEAR(obj->yScale, 0.5f, 1e-4);
  EXPECT_EQ(tweens.count(), 1);
  EXPECT_EQ(tweens.cancel(obj.get()), 1);
}

TEST_F(TweenOptionsTest, WithoutYoyoEachIterationStartsAgain) {
  obj->x = 0;
  tweens.to(obj, {.x = 100}, {.time = 100, .iterations = 3});
  run(130);
  // 30 ms into the second pass, counted from 0 again. With yoyo it would be at 70, on its way
  // back.
  EXPECT_NEAR(obj->x, 30, 1e-3);
}

TEST_F(TweenOptionsTest, YoyoFromMovesBackToTheGivenValues) {
  obj->alpha = 1;
  // The first leg runs from the given 0 to the object's own 1, the second returns. An even count
  // therefore leaves the object at the given value, not at its own.
  tweens.from(obj, {.alpha = 0}, {.time = 100, .iterations = 2, .yoyo = true});
  EXPECT_EQ(obj->alpha, 0);
  run(100);
  EXPECT_NEAR(obj->alpha, 1, 1e-4);
  run(100);
  EXPECT_EQ(obj->alpha, 0);
}

TEST_F(TweenOptionsTest, RemoveOnCompleteRemovesTheObjectBeforeTheCallback) {
  bool removedInCallback = false;
  // Starts at a count no layer can have, so a callback that never ran fails the check below.
  int childrenInCallback = -1;
  tweens.to(obj, {.alpha = 0},
            {.time = 100, .removeOnComplete = true, .onComplete = [&](const DisplayRef& o) {
               removedInCallback = o->removed();
               childrenInCallback = layer->numChildren();
             }});
  // One frame before the end the object must still be in its layer; the next frame both removes it
  // and calls back.
  run(90);
  EXPECT_FALSE(obj->removed());
  EXPECT_EQ(layer->numChildren(), 1);
  run(10);
  EXPECT_TRUE(obj->removed());
  EXPECT_TRUE(removedInCallback);
  EXPECT_EQ(childrenInCallback, 0);
}

TEST_F(TweenOptionsTest, RemoveOnCompleteNeverFiresForACancelledOrEndlessTransition) {
  auto other = testing::probe(layer.get(), 0, 0);
  const TweenHandle h = tweens.to(obj, {.alpha = 0}, {.time = 100, .removeOnComplete = true});
  // This one passes the end of its 10 ms again and again during the test. The end of a pass is not
  // a completion, so nothing may be removed.
  tweens.to(other, {.x = 5}, {.time = 10, .iterations = 0, .removeOnComplete = true});
  run(50);
  tweens.cancel(h);
  run(500);
  EXPECT_FALSE(obj->removed());
  EXPECT_FALSE(other->removed());
}

TEST_F(TweenOptionsTest, RemoveOnCompleteOfAValueTransitionRemovesItsOwner) {
  float counter = 0;
  // A float cannot be removed, so the option acts on the owner, in the same frame in which the
  // value lands.
  tweens.toValue(&counter, 10, {.time = 100, .removeOnComplete = true}, obj);
  run(100);
  EXPECT_EQ(counter, 10);
  EXPECT_TRUE(obj->removed());
}

TEST_F(TweenOptionsTest, CompletionReceivesItsObjectAndCanChainOnIt) {
  // Watched weakly, and `received` is a bare pointer, so the test itself does not keep the object
  // alive.
  std::weak_ptr<Probe> weak = obj;
  DisplayObject* received = nullptr;
  tweens.to(obj, {.x = 50}, {.time = 100, .onComplete = [&](const DisplayRef& o) {
                               received = o.get();
                               // Starting on the received object needs no captured reference to
                               // it. The new transition runs from 50 back to 0 in the second 100
                               // ms.
                               tweens.to(o, {.x = 0}, {.time = 100});
                             }});
  obj.reset();  // only the tree and the transition hold it now
  run(100);
  auto held = weak.lock();
  ASSERT_TRUE(held);
  EXPECT_EQ(received, held.get());
  run(100);
  EXPECT_EQ(held->x, 0);
}

TEST_F(TweenOptionsTest, CompletionOfAValueTransitionReceivesItsOwnerOrNull) {
  float a = 0, b = 0;
  // `gotNone` starts out as obj, so finding null afterwards proves that the callback ran and was
  // given null.
  DisplayRef gotOwner, gotNone = obj;
  tweens.toValue(&a, 1, {.time = 10, .onComplete = [&](const DisplayRef& o) { gotOwner = o; }},
                 obj);
  tweens.toValue(&b, 1, {.time = 10, .onComplete = [&](const DisplayRef& o) { gotNone = o; }});
  run(10);
  EXPECT_EQ(gotOwner, obj);
  EXPECT_EQ(gotNone, nullptr);
}

TEST_F(TweenOptionsTest, AnEmptyFunctionGivenAsCompletionIsNoCallback) {
  std::function<void()> empty;
  // Calling an empty std::function throws std::bad_function_call. The option must recognise it as
  // absent rather than wrap it in something that looks callable.
  tweens.to(obj, {.x = 1}, {.time = 10, .onComplete = empty});
  EXPECT_NO_THROW(run(20));
  EXPECT_EQ(obj->x, 1);
}

}  // namespace
}  // namespace pk
