// The title splash: what depends on the screen's width (chicks, picture, scene group, title
// scale), the Ferris wheel's upright gondolas, the waving and nodding, the title reveal, the
// hand-over to the menu and the back key.
#include <algorithm>
#include <cmath>

#include "app/logo/logo_layout.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "engine/timer/timer_manager.hpp"

namespace pimka::testing {
namespace {

class SplashTest : public ShellTest {
 protected:
  // Start-up to the splash on screen; returns the time it appeared.
  double toSplash(Screen screen = kSixteenByNine) {
    start(screen);
    return untilShown("splash");
  }
};

struct WidthCase {
  Screen screen;
  bool chicks;
  float pictureScale;
};

// Chicks need 1000 units of visible width; the picture grows only beyond 16:9.
TEST_F(SplashTest, ChicksAndPictureFollowTheScreenWidth) {
  const WidthCase cases[] = {
      {kFourByThree, false, 1},
      {kSixteenByNine, true, 1},
      {kTwentyOneByNine, true, static_cast<float>((720.0 * 2560 / 1080 + 30) / 1280)},
      {{"999 wide", 1332, 960}, false, 1},  // 720 * 1332 / 960 = 999
      {{"1000 wide", 1000, 720}, true, 1},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.screen.name);
    toSplash(c.screen);
    SplashScene* s = splash();
    EXPECT_EQ(s->chick(1)->visible, c.chicks);
    EXPECT_EQ(s->chick(2)->visible, c.chicks);
    EXPECT_FLOAT_EQ(s->background()->xScale, c.pictureScale);
    EXPECT_FLOAT_EQ(s->background()->yScale, c.pictureScale);
  }
}

// On wider screens the hands, the body and Pimka move right with the margin, the sun and Tibo
// left; the title grows with it.
TEST_F(SplashTest, SceneGroupAndTitleFollowTheMargin) {
  struct Place {
    const char* path;
    double x0, perLeft;  // x = x0 + perLeft * LEFT
    double y;
  };
  const Place places[] = {
      {"splash/mano2.png", 1110, -0.5, 180},  {"splash/mano1.png", 984, -0.5, 180},
      {"splash/cuerpo.png", 1046, -0.5, 167}, {"splash/sol.png", 232, 0.5, 81},
      {"splash/tibo.png", 236, 1.0 / 3, 331}, {"splash/zp.png", 948, -1 / 1.32, 515},
      {"splash/cuerpo_2_.png", 231, 0, 551},  {"splash/cuerpo_3_.png", 111, 0, 631},
  };
  for (Screen screen : {kFourByThree, kSixteenByNine, kTwentyOneByNine}) {
    SCOPED_TRACE(screen.name);
    toSplash(screen);
    const double left = g().LEFT;
    SplashScene* s = splash();
    EXPECT_FLOAT_EQ(s->escena()->x, -160);
    for (const Place& p : places) {
      SCOPED_TRACE(p.path);
      pk::Image* img = s->escenaPiece(p.path);
      ASSERT_NE(img, nullptr);
      EXPECT_NEAR(img->x, p.x0 + p.perLeft * left, 1e-3);
      EXPECT_FLOAT_EQ(img->y, static_cast<float>(p.y));
    }
    EXPECT_FLOAT_EQ(s->title()->x, 200);
    EXPECT_FLOAT_EQ(s->title()->y, 205);
    EXPECT_FLOAT_EQ(s->title()->xScale, static_cast<float>(0.85 - left / 1000));
  }
}

// The title is hidden while the splash fades in; once it is on screen each piece pops in on
// its turn, twice as wide and tall, and settles on the layout's place at its own size.
TEST_F(SplashTest, TitleIsRevealedOnceTheSplashHasAppeared) {
  start();
  ASSERT_TRUE(runUntil([&] { return scene() == "splash"; }, 7000));
  engine().step();
  SplashScene* s = splash();
  for (int i = 1; i <= SplashScene::kTitlePieces; ++i) EXPECT_FALSE(s->titlePiece(i)->visible);
  EXPECT_FALSE(s->licensor()->visible);

  const double shown = untilShown("splash");
  EXPECT_TRUE(s->licensor()->visible);
  engine().step();  // one frame: before the first piece's turn at 30 ms
  for (int i = 1; i <= SplashScene::kTitlePieces; ++i) {
    SCOPED_TRACE(i);
    const pk::Image& p = *s->titlePiece(i);
    EXPECT_EQ(*p.imagePath(), layout::kTitlePieces[i - 1].path);
    EXPECT_TRUE(p.visible);
    EXPECT_FLOAT_EQ(p.alpha, 0);
    EXPECT_FLOAT_EQ(p.xScale, 2);
    EXPECT_FLOAT_EQ(p.yScale, 2);
  }
  // The last piece's height settles 30 * 19 + 3000 + 100 * 19 ms after the reveal.
  advanceTo(shown + 570 + 4900 + 50);
  ASSERT_EQ(scene(), "splash");
  for (int i = 1; i <= SplashScene::kTitlePieces; ++i) {
    SCOPED_TRACE(i);
    const pk::Image& p = *s->titlePiece(i);
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(layout::kTitlePieces[i - 1].x));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(layout::kTitlePieces[i - 1].y));
    EXPECT_FLOAT_EQ(p.alpha, 1);
    EXPECT_FLOAT_EQ(p.xScale, 1);
    EXPECT_FLOAT_EQ(p.yScale, 1);
  }
}

// The wheel carries the gondolas round at about 10 degrees a second; each turns back as much,
// so on the screen it hangs upright, on the rim, wherever it is.
TEST_F(SplashTest, GondolasGoRoundUpright) {
  toSplash();
  SplashScene* s = splash();
  const double t0 = now();
  const float r0 = s->wheel()->rotation;
  pk::Vec2 before = centreOf(*s->gondola(1));
  for (double t : {2000.0, 5000.0}) {
    advanceTo(t0 + t);
    EXPECT_NEAR(s->wheel()->rotation - r0, 0.01 * t, 0.01 * 40);
    for (int i = 1; i <= SplashScene::kGondolas; ++i) {
      SCOPED_TRACE(i);
      const pk::Image& gondola = *s->gondola(i);
      EXPECT_NEAR(gondola.rotation + s->wheel()->rotation, 0, 1e-2);
      const pk::Vec2 hub = s->wheel()->localToContent({0, 0});
      const pk::Vec2 c = gondola.localToContent({0, 0});
      EXPECT_NEAR(std::hypot(c.x - hub.x, c.y - hub.y), 85, 1e-2);
      // Upright: the picture's top edge stays level.
      const pk::Vec2 a = gondola.localToContent({-10, -20}), b = gondola.localToContent({10, -20});
      EXPECT_NEAR(a.y, b.y, 1e-2);
    }
  }
  const pk::Vec2 after = centreOf(*s->gondola(1));
  EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y), 20) << "the wheel did not turn";
}

// Hands wave between -10 and 10 degrees; the heads nod between -3 and 3, on cycles of random
// length, so the two heads drift apart.
TEST_F(SplashTest, HandsWaveAndHeadsNod) {
  toSplash();
  SplashScene* s = splash();
  struct Range {
    const char* path;
    float lo = 1e9f, hi = -1e9f;
  };
  Range ranges[] = {
      {"splash/mano1.png"}, {"splash/mano2.png"}, {"splash/cabeza.png"}, {"splash/cabezar.png"}};
  int headsApart = 0;
  const double t0 = now();
  while (now() < t0 + 5500) {
    engine().step();
    for (Range& r : ranges) {
      const float rot = s->escenaPiece(r.path)->rotation;
      r.lo = std::min(r.lo, rot);
      r.hi = std::max(r.hi, rot);
    }
    const float a = s->escenaPiece("splash/cabeza.png")->rotation;
    const float b = s->escenaPiece("splash/cabezar.png")->rotation;
    headsApart += std::fabs(a - b) > 0.5f ? 1 : 0;
  }
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.path);
    const float limit = std::string(r.path).find("mano") != std::string::npos ? 10.f : 3.f;
    EXPECT_GE(r.lo, -limit - 1e-3f);
    EXPECT_LE(r.hi, limit + 1e-3f);
    EXPECT_LT(r.lo, -limit + 0.3f);
    EXPECT_GT(r.hi, limit - 0.3f);
  }
  EXPECT_GT(headsApart, 0);
}

// 6000 ms after it has appeared the splash hands over to the menu with a 500 ms zoom.
TEST_F(SplashTest, HandsOverToTheMenuSixSecondsAfterAppearing) {
  const double shown = toSplash();
  EXPECT_TRUE(engine().timers().pending(splash()->handOver()));
  advanceTo(shown + 5980);
  EXPECT_EQ(scene(), "splash");
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 100));
  EXPECT_NEAR(now(), shown + 6000, 20);
  EXPECT_TRUE(engine().scenes().transitioning());
  const double menuAt = untilShown("intro", 1000);
  EXPECT_NEAR(menuAt, shown + 6500, 40);
  EXPECT_EQ(menuShowings(), 1);
}

// The back key during the splash opens the menu at once; the splash's timer goes with the
// splash, so the menu is entered once and stays.
TEST_F(SplashTest, BackKeyOpensTheMenuOnceAndCancelsTheHandOver) {
  const double shown = toSplash();
  engine().advance(1000);
  const pk::TimerHandle handOver = splash()->handOver();
  ASSERT_TRUE(engine().timers().pending(handOver));
  engine().input().pushKey("back", "down");
  engine().input().pushKey("back", "up");
  engine().step();
  engine().step();
  EXPECT_EQ(scene(), "intro");
  EXPECT_FALSE(engine().timers().pending(handOver));
  untilShown("intro", 1000);
  advanceTo(shown + 9000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_EQ(menuShowings(), 1);
  EXPECT_EQ(engine().scenes().previousSceneName(), "splash");
  EXPECT_FALSE(splash()->hasView());
}

}  // namespace
}  // namespace pimka::testing
