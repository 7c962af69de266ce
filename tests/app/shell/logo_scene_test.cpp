// The maker's logo scene: the scrolling sky, the glows, the pieces' fly-in from their sides
// to the places of the artwork's layout, the jingle, and the back key while it is shown.
#include <set>

#include "app/logo/logo_layout.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/display/image.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka::testing {
namespace {

class LogoTest : public ShellTest {};

// Piece n is put far off at once when the logo has appeared, and waits there (transparent)
// for its turn; once all have flown, each stands on its place at full size.
TEST_F(LogoTest, PiecesFlyInFromTheirSidesAndLandOnTheirPlaces) {
  for (Screen screen : {kFourByThree, kSixteenByNine}) {
    SCOPED_TRACE(screen.name);
    start(screen);
    const double shown = untilShown("miravo");
    LogoScene* s = logo();
    ASSERT_NE(s, nullptr);
    const float cx = 480, cy = 360;

    advanceTo(shown + 100);  // before the first piece's turn at 170 ms
    for (int n = 1; n <= LogoScene::kPieces; ++n) {
      SCOPED_TRACE(n);
      const pk::Image& p = *s->piece(n);
      const layout::PiecePlace& place = layout::kLogoPieces[n - 1];
      const LogoScene::FlyFrom from = LogoScene::flyFrom(n);
      EXPECT_EQ(*p.imagePath(), place.path);
      EXPECT_FLOAT_EQ(p.alpha, 0);
      if (from.horizontal) {
        EXPECT_FLOAT_EQ(p.x, from.value);
        EXPECT_FLOAT_EQ(p.y, cy + static_cast<float>(place.y));
        EXPECT_FLOAT_EQ(p.xScale, 1.5f);
        EXPECT_FLOAT_EQ(p.yScale, 1);
      } else {
        EXPECT_FLOAT_EQ(p.x, cx + static_cast<float>(place.x));
        EXPECT_FLOAT_EQ(p.y, from.value);
        EXPECT_FLOAT_EQ(p.xScale, 1);
        EXPECT_FLOAT_EQ(p.yScale, 1.5f);
      }
    }

    // The last piece starts at 9 x 170 ms; its squash ends 150 + 600 ms later.
    advanceTo(shown + 170 * 9 + 150 + 600 + 50);
    for (int n = 1; n <= LogoScene::kPieces; ++n) {
      SCOPED_TRACE(n);
      const pk::Image& p = *s->piece(n);
      EXPECT_FLOAT_EQ(p.x, cx + static_cast<float>(layout::kLogoPieces[n - 1].x));
      EXPECT_FLOAT_EQ(p.y, cy + static_cast<float>(layout::kLogoPieces[n - 1].y));
      EXPECT_FLOAT_EQ(p.xScale, 1);
      EXPECT_FLOAT_EQ(p.yScale, 1);
      EXPECT_FLOAT_EQ(p.alpha, 1);
    }
    EXPECT_FLOAT_EQ(s->plate()->alpha, 1);
  }
}

// The pieces go in the order of appearance: just before piece n's turn, it and every piece
// after it still wait off-screen, transparent, and every piece before it is on its way.
TEST_F(LogoTest, PiecesStartOneAfterAnother) {
  start();
  const double shown = untilShown("miravo");
  LogoScene* s = logo();
  auto waiting = [&](int m) {
    const pk::Image& p = *s->piece(m);
    const LogoScene::FlyFrom from = LogoScene::flyFrom(m);
    return (from.horizontal ? p.x : p.y) == from.value && p.alpha == 0;
  };
  for (int n = 1; n <= LogoScene::kPieces; ++n) {
    SCOPED_TRACE(n);
    advanceTo(shown + 170.0 * n - 20);
    for (int m = 1; m <= LogoScene::kPieces; ++m) {
      if (m < n) {
        EXPECT_GT(s->piece(m)->alpha, 0) << "piece " << m << " has not started";
      } else {
        EXPECT_TRUE(waiting(m)) << "piece " << m << " left before its turn";
      }
    }
  }
}

// The two skies scroll left together, 128 units a second, the first from the centre of the
// visible area (so the first picture covers the screen), the second one picture to its right.
TEST_F(LogoTest, SkiesScrollLeftFromTheVisibleEdge) {
  for (Screen screen : {kFourByThree, kSixteenByNine, kTwentyOneByNine}) {
    SCOPED_TRACE(screen.name);
    start(screen);
    untilShown("miravo");
    engine().advance(1000);
    const auto left = static_cast<float>(g().LEFT);
    LogoScene* s = logo();
    // Two frames of motion either way: the scroll began in the first frame.
    const double slack = 2 * 1280.0 / 10000 * (1000.0 / 60);
    EXPECT_NEAR(s->sky(1)->x, 480 + left - 1280 * now() / 10000, slack);
    EXPECT_FLOAT_EQ(s->sky(2)->x - s->sky(1)->x, 1279);
    EXPECT_FLOAT_EQ(s->sky(1)->y, 360);
  }
}

TEST_F(LogoTest, GlowsRiseFromRandomPlacesOverTheCanvas) {
  start();
  untilShown("miravo");
  const auto& glows = logo()->glows();
  ASSERT_EQ(glows.size(), static_cast<size_t>(LogoScene::kGlows));
  std::set<float> xs;
  const double rise = (1440.0 + 2000) / 30000 * now();  // the most any can have risen yet
  for (const auto& glow : glows) {
    EXPECT_EQ(*glow->imagePath(), "logo/glow.png");
    EXPECT_GE(glow->x, 1);
    EXPECT_LE(glow->x, 960);
    EXPECT_LT(glow->y, 1440);
    EXPECT_GT(glow->y, 200 - rise);
    EXPECT_GT(glow->alpha, 0);  // fading in over 2.4 s and more
    EXPECT_LT(glow->alpha, 1);
    xs.insert(glow->x);
  }
  EXPECT_GT(xs.size(), 10u);
}

TEST_F(LogoTest, JingleOnAppearOnlyWithSound) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    start();
    g().SoundOn = soundOn;  // as the profile left it at start-up
    untilShown("miravo");
    EXPECT_EQ(plays("mp3/logomiravo.mp3"), soundOn ? 1 : 0);
    engine().advance(3000);
    EXPECT_EQ(plays("mp3/logomiravo.mp3"), soundOn ? 1 : 0);
  }
}

// The back key leaves the logo for the menu at once; the logo's transitions and sounds stop
// with it, and start-up's hand-over to the splash is off: the player stays on the menu.
TEST_F(LogoTest, BackKeyOpensTheMenuAtOnce) {
  start();
  untilShown("miravo");
  engine().advance(500);
  ASSERT_GT(engine().tweens().count(), 0);
  engine().input().pushKey("back", "down");
  engine().input().pushKey("back", "up");
  engine().step();
  engine().step();
  EXPECT_EQ(scene(), "intro");
  EXPECT_GE(stopAlls(), 1);
  untilShown("intro", 1000);
  EXPECT_EQ(menuShowings(), 1);
  EXPECT_FALSE(logo()->hasView());
  engine().advance(7000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_EQ(menuShowings(), 1);
}

}  // namespace
}  // namespace pimka::testing
