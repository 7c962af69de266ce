// Sequences of transitions: order, waits, calls, steps side by side, cancelling, and what
// happens when an object of the running step is removed. A hand-driven clock of 10 ms frames.
#include "engine/tween/tween_sequence.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/probe.hpp"
#include "engine/display/group.hpp"
#include "tween_clock.hpp"

namespace pk {
namespace {

using testing::Probe;

class TweenSequenceTest : public testing::TweenClock {
 protected:
  std::shared_ptr<Group> layer = std::make_shared<Group>();
  std::shared_ptr<Probe> a = testing::probe(layer.get(), 0, 0);
  std::shared_ptr<Probe> b = testing::probe(layer.get(), 0, 0);
  std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, StepsRunOneAfterAnotherWithWaitsAndCallsBetween) {
  TweenSequence(tweens)
      .to(a, {.x = 100}, {.time = 100, .onComplete = [&] { log.push_back("a moved"); }})
      .call([&] { log.push_back("called"); })
      .wait(50)
      .to(b, {.y = 40}, {.time = 100})
      .call([&] { log.push_back("b moved"); })
      .start();
  EXPECT_TRUE(log.empty());
  run(50);
  EXPECT_NEAR(a->x, 50, 1e-3);
  EXPECT_EQ(b->y, 0);  // the second move waits for the first
  run(50);
  EXPECT_EQ(a->x, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"a moved", "called"}));  // own callback first
  run(50);                                                          // the wait
  EXPECT_EQ(b->y, 0);
  run(110);  // the second move starts in the frame after the wait ends
  EXPECT_EQ(b->y, 40);
  EXPECT_EQ(log.back(), "b moved");
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenSequenceTest, StepsSideBySideEndWhenTheLongestDoes) {
  TweenSequence(tweens)
      .together({TweenStep::to(a, {.x = 10}, {.time = 50}),
                 TweenStep::to(b, {.x = 10}, {.time = 200}),
                 TweenStep::call([&] { log.push_back("at once"); })})
      .call([&] { log.push_back("after both"); })
      .start();
  EXPECT_EQ(log, (std::vector<std::string>{"at once"}));
  run(60);
  EXPECT_EQ(a->x, 10);
  EXPECT_EQ(log.size(), 1u);
  run(150);
  EXPECT_EQ(b->x, 10);
  EXPECT_EQ(log.back(), "after both");
}

TEST_F(TweenSequenceTest, ASequenceOfCallsAndEmptyGroupsRunsAtOnce) {
  TweenSequence(tweens)
      .call([&] { log.push_back("1"); })
      .together({})
      .call([&] { log.push_back("2"); })
      .start();
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenSequenceTest, CancellingStopsTheRunningStepAndEveryLaterOne) {
  const SequenceHandle handle = TweenSequence(tweens)
                                    .to(a, {.x = 100}, {.time = 100})
                                    .call([&] { log.push_back("too late"); })
                                    .to(b, {.x = 100}, {.time = 100})
                                    .start();
  run(50);
  TweenSequence::cancel(tweens, handle);
  run(300);
  EXPECT_NEAR(a->x, 50, 1e-3);
  EXPECT_EQ(b->x, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenSequenceTest, TheSequencesTagCancelsItThroughTheManager) {
  TweenSequence(tweens).wait(100).call([&] { log.push_back("too late"); }).start("round");
  run(50);
  EXPECT_EQ(tweens.cancelTag("round"), 1);
  run(100);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, RemovingTheObjectOfTheRunningStepStopsTheSequenceSilently) {
  TweenSequence(tweens)
      .to(a, {.x = 100}, {.time = 100})
      .call([&] { log.push_back("too late"); })
      .start();
  run(50);
  a->removeSelf();
  a.reset();
  run(200);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenSequenceTest, AWaitTiedToAnOwnerEndsWithIt) {
  TweenSequence(tweens).wait(100, b).call([&] { log.push_back("too late"); }).start();
  run(30);
  b->removeSelf();
  b.reset();
  run(200);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, AStepMayStartAnotherSequenceFromItsCallback) {
  TweenSequence(tweens)
      .to(a, {.x = 10}, {.time = 20})
      .call([&] {
        TweenSequence(tweens)
            .to(b, {.x = 10}, {.time = 20})
            .call([&] { log.push_back("inner"); })
            .start();
      })
      .call([&] { log.push_back("outer"); })
      .start();
  run(100);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(b->x, 10);
}

// The games' chains were nested completion callbacks; as sequences each leg must start in the
// very frame the nested callback started it, with a second object moving alongside to show
// the frames line up. Both forms run on two objects side by side, frame by frame.
TEST_F(TweenSequenceTest, AChainMovesFrameForFrameAsTheNestedCallbacksItReplaces) {
  struct Case {
    const char* name;
    TweenOptions first, second;
  };
  const Case cases[] = {
      {"two legs", {.time = 40}, {.time = 60, .easing = easing::outBounce}},
      {"a delayed second leg", {.time = 35}, {.delay = 25, .time = 50}},
      {"a leg, then endless back and forth",
       {.time = 30},
       {.time = 20, .iterations = 0, .yoyo = true}},
      {"a leg shorter than a frame", {.time = 4}, {.time = 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->x = b->x = 0;
    TweenManager& tw = tweens;
    const TweenOptions second = c.second;
    TweenOptions nested = c.first;
    nested.onComplete = [&tw, second](const DisplayRef& obj) { tw.to(obj, {.x = 10}, second); };
    tweens.to(a, {.x = 50}, nested);
    TweenSequence(tweens).to(b, {.x = 50}, c.first).to(b, {.x = 10}, c.second).start();
    for (int frame = 0; frame < 20; ++frame) {
      run(10);
      ASSERT_FLOAT_EQ(a->x, b->x) << "frame " << frame;
    }
    EXPECT_EQ(tweens.countOf(a.get()), tweens.countOf(b.get()));
    tweens.cancelAll();
  }
}

TEST_F(TweenSequenceTest, ALoopingChainStopsWithItsObjectAsTheNestedOneDid) {
  // The pulse of a piece: up, down, and again, until the piece goes.
  int beats = 0;
  std::function<void()> beat = [&] {
    TweenSequence(tweens)
        .to(a, {.xScale = 1.2f}, {.time = 40})
        .to(a, {.xScale = 1.0f}, {.time = 60})
        .call([&] {
          ++beats;
          beat();
        })
        .start();
  };
  beat();
  run(250);
  EXPECT_EQ(beats, 2);
  EXPECT_EQ(tweens.countOf(a.get()), 1);  // one leg at a time, never a pile
  a->removeSelf();
  run(300);
  EXPECT_EQ(beats, 2);
  EXPECT_EQ(tweens.count(), 0);
}

}  // namespace
}  // namespace pk
