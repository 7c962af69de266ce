// The menu's living parts: the character variants shown in turn with their timeline, and the
// effects loop behind the tiles, whose emitters are drawn once for the run.
#include "menu/menu_character.hpp"

#include <gmock/gmock.h>

#include "engine/display/group.hpp"
#include "engine/display/sprite.hpp"
#include "menu_fixture.hpp"

namespace pimka::testing {
namespace {

// These tests drive a headless app frame by frame and read the live character and effects objects
// from the menu scene. Each test starts the app, waits until the menu has appeared, and checks
// state against the time elapsed since, allowing a few frames of 1000/60 ms where a moment is
// measured. Going to another scene and back brings the next character variant, whereas the effects
// object has to outlive that trip.
constexpr double kFrame = 1000.0 / 60;

class MenuLifeTest : public MenuTest {
 protected:
  // The 800 ms leave room for the 300 ms fade to end before the way back is asked for. The wait
  // counts a showing later than its own call, so it has to come right after the second gotoScene.
  void showAgain() {
    engine().scenes().gotoScene("whack", pk::SceneEffect::Fade, 300);
    engine().advance(800);
    engine().scenes().gotoScene("intro", pk::SceneEffect::Fade, 300);
    untilMenuAppears();
  }
};

TEST_F(MenuLifeTest, VariantsFollowEachOtherAndEachPlaysItsSheet) {
  start();
  untilMenuAppears();
  int v = menu()->characterVariant();
  // Seven showings go once round the six variants and over the wrap: from 5 the order is 5, 6, 1,
  // 2, 3, 4, 5. The sprite is fetched again in each round because the next showing may bring
  // another one.
  for (int showing = 1; showing <= 7; ++showing) {
    const pk::Sprite& s = *menu()->character();
    const CharacterVariant& cv = MenuCharacter::variant(v);
    ASSERT_NE(s.imagePath(), nullptr);
    EXPECT_EQ(*s.imagePath(), "menus/zp" + std::to_string(v) + ".png");
    EXPECT_EQ(s.numFrames(), static_cast<int>(cv.frames.size())) << "variant " << v;
    EXPECT_FLOAT_EQ(s.naturalWidth(), cv.frameWidth) << "variant " << v;
    EXPECT_FLOAT_EQ(s.naturalHeight(), 500);
    EXPECT_FLOAT_EQ(s.y, static_cast<float>(g().ALTO - 250));
    EXPECT_GE(s.x, 301);
    EXPECT_LE(s.x, 700);
    showAgain();
    const int next = menu()->characterVariant();
    EXPECT_EQ(next, v % 6 + 1) << "after " << v;
    v = next;
  }
}

TEST_F(MenuLifeTest, CharacterShowsFromFourToEightSecondsAndStaysOnItsLastFrame) {
  start();
  untilMenuAppears();
  while (menu()->characterVariant() == 4) showAgain();  // the walker has its own test
  const int v = menu()->characterVariant();
  const pk::Sprite& s = *menu()->character();
  const double shown = now();
  // Stops about 33 ms short of the 4000 ms mark, where the character must still be unseen and at
  // rest.
  engine().advance(4000 - 2 * kFrame);
  EXPECT_FLOAT_EQ(s.alpha, 0);
  EXPECT_FALSE(s.isPlaying());
  ASSERT_TRUE(runUntil([&] { return s.alpha == 1; }, 300));
  // Full alpha at 4100 ms, give or take 50, puts the fade-in at about 100 ms after the 4000 ms
  // wait.
  EXPECT_NEAR(now() - shown, 4100, 3 * kFrame);
  engine().step();
  EXPECT_TRUE(s.isPlaying());
  const CharacterVariant& cv = MenuCharacter::variant(v);
  const double playing = cv.passMs * cv.passes;
  // Only sheets that finish before the fade-out are checked: 4100 + 3800 + 100 ms is just 8000 ms.
  if (playing < 3800) {
    engine().advance(playing + 100);
    EXPECT_FALSE(s.isPlaying()) << "variant " << v << " ends after its passes";
    EXPECT_EQ(s.sheetFrame(), cv.frames.back()) << "and stays on its last frame";
  }
  ASSERT_TRUE(runUntil([&] { return now() - shown >= 8200; }, 9000));
  EXPECT_FLOAT_EQ(s.alpha, 0) << "faded out at 8000 ms";
}

TEST_F(MenuLifeTest, TheWalkerPlaysAtOnceAndWalksOffToTheLeft) {
  start();
  untilMenuAppears();
  // From any variant at most five showings lead to 4 (from 5: 6, 1, 2, 3, 4), so the bound of six
  // only keeps a broken order from looping forever.
  for (int i = 0; i < 6 && menu()->characterVariant() != 4; ++i) showAgain();
  ASSERT_EQ(menu()->characterVariant(), 4);
  const pk::Sprite& s = *menu()->character();
  EXPECT_TRUE(s.isPlaying());
  const float x0 = s.x;
  engine().advance(2900);
  EXPECT_FLOAT_EQ(s.x, x0) << "it waits 3000 ms";
  engine().advance(5100);  // 8000 ms: half of its 10 s walk
  // The walk aims at x -1000. From an x0 of 600, for instance, half the way is 600 - 800 = -200;
  // the 30 units of slack cover frame rounding, as a frame moves it under 3.
  EXPECT_NEAR(s.x, x0 + (-1000 - x0) * 0.5, 30);
}

TEST_F(MenuLifeTest, EffectsLoopChainsPassesAndCleansUpAfterItself) {
  start();
  const double appeared = untilMenuAppears();
  const MenuEffects& fx = *menu()->effects();
  const double heartRot = fx.heartEmitter().particleRotation;
  const double sparkleRot = fx.sparkleEmitter().particleRotation;
  EXPECT_GE(heartRot, 1);
  EXPECT_LE(heartRot, 72);
  EXPECT_GE(sparkleRot, 1);
  EXPECT_LE(sparkleRot, 720);
  EXPECT_EQ(fx.passes(), 1);
  pk::Group& layer = *menu()->effectsLayer();
  EXPECT_EQ(layer.numChildren(), 7) << "three sparkles, three hearts, one chaining heart";
  engine().advance(60000);
  // The pass begun at the appearance is already counted, hence the 1 added to the elapsed chain
  // periods below.
  const double passesPerMinute = (now() - appeared) / MenuEffects::kChainMs;
  EXPECT_NEAR(fx.passes(), 1 + passesPerMinute, 2);
  // Particles live 10 s and the spent chaining hearts go: the layer stays small.
  EXPECT_LE(layer.numChildren(), 7 * (10000 / 1500 + 2));

  showAgain();
  EXPECT_EQ(menu()->effects(), &fx) << "the loop and its emitters are kept for the run";
  EXPECT_EQ(fx.heartEmitter().particleRotation, heartRot);
  EXPECT_EQ(fx.sparkleEmitter().particleRotation, sparkleRot);
}

}  // namespace
}  // namespace pimka::testing
