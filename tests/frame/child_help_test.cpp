// What the frame shows a child who cannot read, on the test game: the how-to-play hand at the
// first turn (gone at a touch, back after ten idle seconds, only once at once in a run), the
// kind answer to a wrong move (a rock and a puff from the next frame, softer sound, nothing
// left behind), and the hint ring (on screen 1.5 s and more, again while the child is stuck,
// ended by a right move).
#include <cmath>

#include "engine/display/display.hpp"
#include "engine/input/input.hpp"
#include "frame/hint_ring.hpp"
#include "frame/wrong_move.hpp"
#include "frame_fixture.hpp"
#include "test_game.hpp"

namespace pimka::testing {
namespace {

class ChildHelpTest : public FrameTest {
 protected:
  TestGame& startGame(int width = 1280, int height = 720) {
    start(width, height);
    engine().scenes().registerScene("testgame",
                                    [this] { return std::make_unique<TestGame>(app()); });
    return enter<TestGame>("testgame");
  }
  // The first shown object of that name on stage, or null.
  pk::DisplayObject* shown(const char* name) {
    auto obj = engine().stage().find(name);
    return obj && obj->isShown() ? obj.get() : nullptr;
  }
  // Taps the background, away from every target.
  void tapAside() { tap(480, 620); }
};

TEST_F(ChildHelpTest, TheHandShowsTheFirstMoveAtOnceGoesAtATouchAndComesBackAfterTenIdleSeconds) {
  TestGame& game = startGame();
  frames(1);
  pk::DisplayObject* hand = shown("demoHand");
  ASSERT_NE(hand, nullptr) << "no hand at the first turn";
  // It reaches the first target within its approach and presses there.
  bool reached = false;
  for (int i = 0; i < 60 && !reached; ++i) {
    frames(1);
    const pk::Vec2 tip = hand->localToContent({0, 0});
    reached = std::hypot(tip.x - TestGame::kTargetX[0], tip.y - TestGame::kTargetY) < 2;
  }
  EXPECT_TRUE(reached) << "the fingertip never came to the first target";

  tapAside();
  EXPECT_EQ(shown("demoHand"), nullptr) << "the hand stays under the child's finger";
  const double touchedAt = now();
  advance(DemoHand::kIdleMs - 300);
  EXPECT_EQ(shown("demoHand"), nullptr) << "back before ten idle seconds";
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, 600));
  EXPECT_NEAR(now() - touchedAt, DemoHand::kIdleMs, 50);

  // A right move sends it away too, and the next showing points at the next target.
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  EXPECT_EQ(shown("demoHand"), nullptr);
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, DemoHand::kIdleMs + 100));
  advance(900);
  const pk::Vec2 tip = engine().stage().find("demoHand")->localToContent({0, 0});
  EXPECT_NEAR(tip.x, TestGame::kTargetX[1], 2);

  // Left alone it plays its three moves, then waits again.
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") == nullptr; }, 8000));
  EXPECT_TRUE(game.demoHand().active());
}

TEST_F(ChildHelpTest, TheHandIsGoneForTheCelebrationAndDoesNotPlayAtOnceASecondTime) {
  TestGame& game = startGame();
  frames(1);
  ASSERT_NE(shown("demoHand"), nullptr);
  for (int i = 0; i < TestGame::kTargets; ++i) tap(TestGame::kTargetX[i], TestGame::kTargetY);
  EXPECT_EQ(shown("demoHand"), nullptr);
  EXPECT_FALSE(game.demoHand().active()) << "the hand outlives the won level";
  advance(DemoHand::kIdleMs + 500);
  EXPECT_EQ(shown("demoHand"), nullptr) << "the hand over the celebration";

  // Back on the menu and in again: no hand at once, only after the idle time.
  engine().scenes().gotoScene("intro", pk::SceneEffect::None, 0);
  untilShown("intro");
  engine().scenes().gotoScene("testgame", pk::SceneEffect::None, 0);
  untilShown("testgame");
  frames(2);
  EXPECT_EQ(shown("demoHand"), nullptr);
  ASSERT_TRUE(runUntil([&] { return shown("demoHand") != nullptr; }, DemoHand::kIdleMs + 200));
}

TEST_F(ChildHelpTest, AWrongMoveRocksWhatWasTouchedAndPuffsWhereTheFingerWasAtOnce) {
  TestGame& game = startGame();
  frames(1);
  tap(TestGame::kTargetX[1], TestGame::kTargetY);  // found
  pk::Circle& target = *game.targets[1];
  const double before = now();
  // The same target again: wrong. tap() runs began, one frame, ended, one frame.
  tap(TestGame::kTargetX[1] + 10, TestGame::kTargetY + 5);
  EXPECT_LE(now() - before, 250);
  pk::DisplayObject* puff = shown(WrongMove::kPuffName);
  ASSERT_NE(puff, nullptr) << "no puff within a quarter of a second";
  EXPECT_NEAR(puff->x, TestGame::kTargetX[1] + 10, 1);
  EXPECT_GT(std::abs(target.rotation), 2) << "the touched target does not rock";
  EXPECT_LE(std::abs(target.rotation), WrongMove::kShakeDegrees);
  // Soft: the wrong sound plays below the full share.
  const auto& events = engine().audio().allEvents();
  auto wrong = std::find_if(events.rbegin(), events.rend(),
                            [](const pk::AudioEvent& e) { return e.path == "mp3/pop1.mp3"; });
  ASSERT_NE(wrong, events.rend());
  EXPECT_LT(wrong->volume, 1.0f);
  // Over soon, and nothing left: the target at rest, the puff gone.
  advance(WrongMove::kPuffMs + 50);
  EXPECT_FLOAT_EQ(target.rotation, 0);
  EXPECT_EQ(engine().stage().find(WrongMove::kPuffName), nullptr);
  EXPECT_FALSE(game.wrongMoves().shaking(&target));
}

TEST_F(ChildHelpTest, AWrongMoveWhileTheSceneLeavesPutsTheTargetBack) {
  TestGame& game = startGame();
  frames(1);
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  ASSERT_TRUE(game.wrongMoves().shaking(game.targets[0].get()));
  auto target = game.targets[0];
  engine().scenes().gotoScene("intro", pk::SceneEffect::None, 0);
  untilShown("intro");
  EXPECT_FLOAT_EQ(target->rotation, 0);
  EXPECT_FALSE(game.wrongMoves().shaking(target.get()));
}

TEST_F(ChildHelpTest, TheHintRingStaysOneAndAHalfSecondsAndComesBackUntilARightMove) {
  TestGame& game = startGame();
  frames(1);
  game.hint();
  const double from = now();
  pk::DisplayObject* ring = shown(HintRing::kName);
  ASSERT_NE(ring, nullptr);
  EXPECT_NEAR(ring->localToContent({0, 0}).x, TestGame::kTargetX[0], 1);
  float smallest = 10, largest = 0;
  while (now() - from < 1500) {
    ASSERT_NE(shown(HintRing::kName), nullptr) << "gone after " << now() - from << " ms";
    smallest = std::min(smallest, engine().stage().find(HintRing::kName)->xScale);
    largest = std::max(largest, engine().stage().find(HintRing::kName)->xScale);
    frames(1);
  }
  EXPECT_GT(largest - smallest, 0.1f) << "the ring does not pulse";
  advance(HintRing::kShowMs - 1500 + 100);
  EXPECT_EQ(shown(HintRing::kName), nullptr);
  // Still stuck: it comes back.
  ASSERT_TRUE(runUntil([&] { return shown(HintRing::kName) != nullptr; }, HintRing::kRepeatMs));
  EXPECT_NEAR(now() - from, HintRing::kRepeatMs, 50);
  // A right move ends it, now and for later.
  tap(TestGame::kTargetX[0], TestGame::kTargetY);
  EXPECT_EQ(shown(HintRing::kName), nullptr);
  advance(2 * HintRing::kRepeatMs);
  EXPECT_EQ(engine().stage().find(HintRing::kName), nullptr);
  EXPECT_FALSE(game.hintRing().pending());
}

}  // namespace
}  // namespace pimka::testing
