// Silhouettes on the headless runtime: dotted outlines in a grid with side margins, a placed
// pair that shrinks away below the outlines, the largest grid and its payout, and the side
// frames that only wide screens show.
#include <tuple>

#include "../shape_cycle/shape_fixture.hpp"
#include "engine/display/image.hpp"
#include "frame/safe_area.hpp"

namespace pimka::testing {
namespace {

int sideFrames(pk::Group& view) {
  int n = 0;
  for (const auto& child : view.children())
    if (child->imagePath() && *child->imagePath() == "menus/marcov.png") ++n;
  return n;
}

TEST_F(ShapeTest, SilhouettesPlacedPairShrinksAwayBelowTheOutlines) {
  start();
  enter("siluetas", 1);
  Silhouettes& s = siluetas();
  waitForFirstPiece(s);
  ASSERT_EQ(s.grid().cells(), 12);
  // 16:9: the outlines span the visible width from the home button's keep-out (its 128-unit
  // picture in the corner and the clearance) to 50 units before the right edge.
  const double left = -160 + 128 + kHomeClearance, width = 1280 - (left + 160) - 50;
  EXPECT_NEAR(s.targetPosition(1).x, left + 0.5 * width / 4.0, 1e-3);
  EXPECT_NEAR(s.targetPosition(12).x, left + 3.5 * width / 4.0, 1e-3);
  EXPECT_NEAR(s.outline(1)->xScale, 1 - 12 / 100.0 + 160 / 1300.0, 1e-6);
  EXPECT_EQ(*s.outline(3)->imagePath(), "figuras/pts" + std::to_string(s.figureOf(3)) + ".png");
  advance(900);
  const FigurePiece p = s.piece();
  EXPECT_FLOAT_EQ(p.shadow->x, -10);
  EXPECT_FLOAT_EQ(p.shadow->alpha, 0.2f);
  const int saves = countLine(engine().console(), "saving Preferencias App");
  // One move straight onto it: the snap comes with that move, a frame before the release.
  dragSteps(at(*p.group), s.targetPosition(p.idn), 1);
  ASSERT_TRUE(s.drag()->isPlaced(p.idn));
  EXPECT_EQ(p.group->parent(), s.placedGroup());
  EXPECT_LT(s.view().indexOf(s.placedGroup()), s.view().indexOf(s.targetGroup()));
  EXPECT_FALSE(p.shadow->visible);
  EXPECT_EQ(g().PREMIO, 5);
  EXPECT_EQ(countLine(engine().console(), "saving Preferencias App"), saves + 1)
      << "this game's award saves the profile";
  EXPECT_EQ(plays("mp3/click6.mp3"), 1);
  EXPECT_EQ(plays("mp3/confirm2.mp3"), 1);
  advance(260);
  EXPECT_FLOAT_EQ(s.outline(p.idn)->alpha, 1.f) << "the pair waits 300 ms";
  advance(340);
  for (const pk::DisplayObject* gone : {static_cast<const pk::DisplayObject*>(p.group.get()),
                                        static_cast<const pk::DisplayObject*>(s.outline(p.idn))}) {
    EXPECT_FLOAT_EQ(gone->alpha, 0.f);
    EXPECT_FLOAT_EQ(gone->xScale, 0.2f);
  }
  EXPECT_EQ(s.presented(), 1);
  advance(940);
  EXPECT_EQ(s.presented(), 1);
  advance(60);
  EXPECT_EQ(s.presented(), 2) << "the next piece 1600 ms after the snap";
  EXPECT_EQ(plays("mp3/positive1.mp3") >= 2, true);
}

TEST_F(ShapeTest, SilhouettesAtNivel3Shows24OutlinesAndPays120) {
  start(1024, 768);
  enter("siluetas", 3);
  Silhouettes& s = siluetas();
  placeEveryPiece(s);
  EXPECT_EQ(s.grid().rows, 4);
  EXPECT_EQ(s.grid().columns, 6);
  // 0.76 by the formula, held to the six columns between the home button's keep-out and the
  // right margin (an outline reaches 186 units at scale 1), so neighbours never touch.
  EXPECT_NEAR(s.grid().baseScale, (960 - (128 + kHomeClearance) - 50) / 6.0 / 186, 1e-9);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
  EXPECT_EQ(balance(), 1120);
  EXPECT_EQ(plays("mp3/win4.mp3"), 1);
  ASSERT_TRUE(runUntil([&] { return scene() == "sombras"; }, 8000));
}

// The last placed pair shrinks away like the others, but the board does not end empty: the
// finished picture (every figure on its place) shows before the celebration opens.
TEST_F(ShapeTest, SilhouettesShowsTheFinishedPictureBeforeTheCelebration) {
  start();
  enter("siluetas", 1);
  Silhouettes& s = siluetas();
  placeEveryPiece(s);
  ASSERT_TRUE(runUntil([&] { return s.view().find("finishedPicture") != nullptr; }, 3000));
  EXPECT_NE(overlay(), "celebration");
  advance(600);  // grown in
  auto picture = s.view().find("finishedPicture");
  auto* group = dynamic_cast<pk::Group*>(picture.get());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->numChildren(), s.grid().cells());
  for (int i = 1; i <= s.grid().cells(); ++i) {
    const pk::DisplayObject& f = *group->child(i - 1);
    EXPECT_EQ(*f.imagePath(), "figuras/fig" + std::to_string(s.figureOf(i)) + ".png");
    EXPECT_NEAR(f.x, s.targetPosition(i).x, 1e-3);
    EXPECT_TRUE(f.isShown());
  }
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
}

// The presented piece waits clear of the outlines it is not placed on: its middle outside
// every outline, at most a corner of any one under it, and in all less than half of what a
// full-size piece in the middle of the screen covered, on every shape and grid.
TEST_F(ShapeTest, SilhouettesPresentsThePieceClearOfTheOutlines) {
  auto overlap = [](const pk::Bounds& a, const pk::Bounds& b) {
    const double ox = std::max(0.0f, std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin));
    const double oy = std::max(0.0f, std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin));
    return ox * oy;
  };
  for (const auto& [w, h, nivel] :
       {std::tuple{1280, 720, 1}, std::tuple{1024, 768, 2}, std::tuple{2560, 1080, 3}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " nivel " << nivel);
    start(w, h);
    enter("siluetas", nivel);
    Silhouettes& s = siluetas();
    waitForFirstPiece(s);
    advance(1200);  // grown in, at rest
    const pk::Bounds p = s.piece().figure->contentBounds();
    const pk::Vec2 mid = at(*s.piece().group);
    // The same piece at its full size in the middle, where it used to wait.
    const float hw = (p.xMax - p.xMin) / 2 / 0.72f, hh = (p.yMax - p.yMin) / 2 / 0.72f;
    const pk::Bounds old{480 - hw, 360 - hh, 480 + hw, 360 + hh};
    const double area = (p.xMax - p.xMin) * (p.yMax - p.yMin);
    double covered = 0, coveredBefore = 0;
    for (int i = 1; i <= s.grid().cells(); ++i) {
      const pk::Bounds o = s.outline(i)->contentBounds();
      EXPECT_FALSE(mid.x > o.xMin && mid.x < o.xMax && mid.y > o.yMin && mid.y < o.yMax)
          << "the piece's middle on outline " << i;
      EXPECT_LT(overlap(p, o), 0.17 * area) << "the piece covers outline " << i;
      covered += overlap(p, o);
      coveredBefore += overlap(old, o);
    }
    EXPECT_LT(covered, 0.5 * coveredBefore);
  }
}

TEST_F(ShapeTest, SilhouettesShowsSideFramesOnlyOnScreensWiderThanItNeeds) {
  struct Case {
    int w, h;
    double left;
    int frames;
    double scale;  // at nivel 1
  };
  const Case cases[] = {{1024, 768, 0, 0, 0.88},
                        {1060, 720, -50, 0, 0.88 + 50 / 1300.0},
                        {1220, 720, -130, 2, 0.98},
                        {1280, 720, -160, 2, 0.88 + 160 / 1300.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    start(c.w, c.h);
    enter("siluetas", 1);
    ASSERT_NEAR(g().LEFT, c.left, 1e-9);
    waitForFirstPiece(siluetas());
    EXPECT_EQ(sideFrames(siluetas().view()), c.frames);
    EXPECT_NEAR(siluetas().grid().baseScale, c.scale, 1e-9);
  }
}

TEST_F(ShapeTest, SilhouettesLoadsEverySoundItPlays) {
  start();
  enter("siluetas", 1);
  Silhouettes& s = siluetas();
  waitForFirstPiece(s);
  for (const char* p : {"mp3/click6.mp3", "mp3/confirm2.mp3", "mp3/aplausos1.mp3", "mp3/win4.mp3",
                        "mp3/click10.mp3", "mp3/wrong5.mp3", "mp3/pop2.mp3"})
    EXPECT_TRUE(s.effectLoaded(p)) << p;
  for (int k = 1; k <= 5; ++k) {
    const std::string p = "mp3/positive" + std::to_string(k) + ".mp3";
    EXPECT_TRUE(s.effectLoaded(p)) << p;
  }
}

}  // namespace
}  // namespace pimka::testing
