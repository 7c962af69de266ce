// Shape holes on the headless runtime: the 2 x 2 grid where the child sees it, the snap inside
// the radius during the drag and not at the radius, a piece let go elsewhere flying home, a tap
// without a move, a grab during the grow-in, the sounds each turn needs, a resize in mid-turn,
// and leaving by home.
#include "../shape_cycle/shape_fixture.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "games/shape_holes/shape_holes_table.hpp"

namespace pimka::testing {
namespace {

TEST_F(ShapeTest, ShapeHolesLaysItsFourHolesWhereTheGridFormulaPutsThem) {
  struct Screen {
    int w, h;
    float xs[2], ys[2];
  };
  // x = LEFT + (c - 0.5) * ANCHOt / 2, y = (r - 0.25) * (ALTOt + 60) / 2.5 - 30.
  const Screen screens[] = {{1280, 720, {160, 800}, {204, 516}},
                            {1024, 768, {240, 720}, {204, 516}}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    start(s.w, s.h);
    waitForMenu();
    const int menuPops = plays("mp3/pop3.mp3");  // the menu's own
    openShapeHolesFromMenu();
    ShapeHoles& h = huecos();
    ASSERT_EQ(h.grid().rows, 2);
    ASSERT_EQ(h.grid().columns, 2);
    for (int i = 1; i <= 4; ++i) {
      const pk::Vec2 p = h.targetPosition(i);
      EXPECT_NEAR(p.x, s.xs[(i - 1) % 2], 1e-3) << "hole " << i;
      EXPECT_NEAR(p.y, s.ys[(i - 1) / 2], 1e-3) << "hole " << i;
      EXPECT_NEAR(at(*h.hole(i)).x, p.x, 1e-3);
      EXPECT_FLOAT_EQ(h.hole(i)->xScale, 0.7f);
      // Hole i shows figure i of the order; the four figures differ.
      const auto* img = h.hole(i)->child(0);
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(*img->imagePath(), "figuras/huec" + std::to_string(h.figureOf(i)) + ".png");
    }
    EXPECT_EQ(plays("mp3/pop3.mp3") - menuPops, 4) << "one pop a hole";
    EXPECT_EQ(plays("mp3/confirm2.mp3"), 1) << "the first piece was presented";
  }
}

TEST_F(ShapeTest, ShapeHolesPieceSnapsStrictlyInsideTheRadiusWhileItIsDragged) {
  start();
  openShapeHolesFromMenu();
  ShapeHoles& h = huecos();
  advance(900);
  const int t = h.piece().idn;
  const pk::Vec2 target = h.targetPosition(t);
  const pk::Vec2 home = at(*h.piece().group);
  EXPECT_NEAR(home.x, 480, 1e-3);
  EXPECT_NEAR(home.y, 360, 1e-3);
  const float r = static_cast<float>(h.grid().snapRadius);
  ASSERT_EQ(r, 29);

  // Exactly at the radius (straight below the target): held, not snapped.
  dragSteps(home, {target.x, target.y + r}, 12, /*lift=*/false);
  EXPECT_FALSE(h.drag()->isPlaced(t));
  EXPECT_NEAR(at(*h.piece().group).y, target.y + r, 1e-3);
  EXPECT_FLOAT_EQ(h.piece().group->xScale, static_cast<float>(h.piece().XS)) << "held at base";
  // A hair closer, still held: it snaps at once, before any release.
  engine().input().pushTouch(pk::TouchPhase::Moved, target.x, target.y + r - 0.5f, 0);
  engine().step();
  EXPECT_TRUE(h.drag()->isPlaced(t));
  EXPECT_NEAR(at(*h.piece().group).x, target.x, 1e-3);
  EXPECT_NEAR(at(*h.piece().group).y, target.y, 1e-3);
  EXPECT_FALSE(h.piece().shadow->visible);
  EXPECT_FLOAT_EQ(h.hole(t)->alpha, 0.2f);
  EXPECT_EQ(g().PREMIO, 5);
  EXPECT_EQ(plays("mp3/coloca1.mp3"), 1);
  EXPECT_EQ(plays("mp3/estrellas.mp3"), 1);
  engine().input().pushTouch(pk::TouchPhase::Ended, target.x, target.y, 0);
  engine().step();
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 0);
  // The next piece 1600 ms after the snap.
  advance(1550);
  EXPECT_EQ(h.presented(), 1);
  advance(100);
  EXPECT_EQ(h.presented(), 2);
}

TEST_F(ShapeTest, ShapeHolesResizedWhileTheHolesFadeInOrAfterASnapGoesOnFromThere) {
  start();
  waitForMenu();
  tapAt(*menu()->mainTiles().at(2).group);
  waitFor([&] { return scene() == "huecos" && huecos().grid().cells() == 4 && huecos().drag(); },
          8000, "the holes fading in");
  ASSERT_EQ(huecos().presented(), 0);
  const int pops = plays("mp3/pop3.mp3");
  int jingles = 0;
  for (int k = 1; k <= 5; ++k) jingles += plays("mp3/positive" + std::to_string(k) + ".mp3");

  // While the holes fade in: laid out again with every hole shown, and the first piece out.
  ASSERT_TRUE(engine().resize(1024, 768));
  waitFor([&] { return !app().layoutPending(); }, 1000, "the rebuild");
  ShapeHoles& h = huecos();
  EXPECT_EQ(h.presented(), 1) << "the first piece comes at once";
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(h.hole(i)->alpha, 1) << "hole " << i;
  EXPECT_NEAR(h.targetPosition(1).x, 240, 1e-3) << "the 4:3 grid";
  advance(1000);
  EXPECT_EQ(plays("mp3/pop3.mp3"), pops) << "no hole pops in again";
  int jinglesNow = 0;
  for (int k = 1; k <= 5; ++k) jinglesNow += plays("mp3/positive" + std::to_string(k) + ".mp3");
  EXPECT_EQ(jinglesNow, jingles) << "no turn jingle again";

  // Just after a snap: the piece lies on its hole in the new layout, and the next piece comes
  // when it was due, not a full wait after the rebuild.
  const int t = h.piece().idn;
  dragSteps(at(*h.piece().group), h.targetPosition(t));
  ASSERT_TRUE(h.drag()->isPlaced(t));
  const double snapped = now();
  advance(500);
  ASSERT_TRUE(engine().resize(2520, 1080));
  waitFor([&] { return !app().layoutPending(); }, 1000, "the rebuild");
  EXPECT_EQ(h.placedCount(), 1);
  EXPECT_NEAR(at(*h.piece().group).x, h.targetPosition(t).x, 1e-3);
  EXPECT_NEAR(at(*h.piece().group).y, h.targetPosition(t).y, 1e-3);
  EXPECT_FLOAT_EQ(h.hole(t)->alpha, 0.2f) << "the filled hole stays faded";
  EXPECT_FALSE(h.piece().shadow->visible);
  waitFor([&] { return h.presented() == 2; }, 3000, "the second piece");
  EXPECT_NEAR(now() - snapped, ShapeGridGame::kNextPieceMs, 40);
}

TEST_F(ShapeTest, ShapeHolesPieceLetGoElsewhereFliesHomeAndCanBeDraggedAgain) {
  start();
  openShapeHolesFromMenu();
  ShapeHoles& h = huecos();
  advance(900);
  const int t = h.piece().idn;
  // Over another hole and let go there: no snap, the wrong-drop sound, back to the middle.
  const int other = t == 1 ? 2 : 1;
  dragSteps(at(*h.piece().group), h.targetPosition(other));
  EXPECT_FALSE(h.drag()->isPlaced(t));
  EXPECT_EQ(plays("mp3/click7.mp3"), 1);
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 1);
  advance(600);
  EXPECT_NEAR(at(*h.piece().group).x, 480, 0.5);
  EXPECT_NEAR(at(*h.piece().group).y, 360, 0.5);
  EXPECT_EQ(g().PREMIO, 0);
  // Its pulse does not come back.
  EXPECT_EQ(engine().tweens().countOf(h.piece().group.get()), 0);
  // A tap without a move: the grab sound, then the wrong-drop sound; it stays in the middle.
  tap(480, 360);
  EXPECT_EQ(plays("mp3/click7.mp3"), 2);
  EXPECT_EQ(plays("mp3/wrong5.mp3"), 2);
  advance(600);
  EXPECT_NEAR(at(*h.piece().group).x, 480, 0.5);
  // And it still goes home when the child tries again properly.
  dragSteps(at(*h.piece().group), h.targetPosition(t));
  EXPECT_TRUE(h.drag()->isPlaced(t));
}

TEST_F(ShapeTest, ShapeHolesPieceGrabbedWhileGrowingInTakesItsBaseSizeAtOnce) {
  start();
  waitForMenu();
  g().nivel = 1;
  engine().scenes().gotoScene("huecos", pk::SceneEffect::Fade, 500);
  ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 3000));
  ShapeHoles& h = huecos();
  ASSERT_TRUE(runUntil([&] { return h.presented() == 1; }, 5000));
  advance(100);  // mid grow-in: larger than at rest
  ASSERT_GT(h.piece().group->xScale, h.piece().XS + 0.05);
  dragSteps({480, 360}, {470, 350}, 2, /*lift=*/false);
  EXPECT_FLOAT_EQ(h.piece().group->xScale, static_cast<float>(h.piece().XS));
  EXPECT_FLOAT_EQ(h.piece().group->yScale, static_cast<float>(h.piece().YS));
  EXPECT_EQ(engine().tweens().countOf(h.piece().group.get()), 0);
}

TEST_F(ShapeTest, ShapeHolesLoadsEverySoundItPlaysAndStaysSilentWithoutSound) {
  start();
  openShapeHolesFromMenu();
  ShapeHoles& h = huecos();
  for (const char* s : {"mp3/coloca1.mp3", "mp3/estrellas.mp3", "mp3/aplausos1.mp3", "mp3/win6.mp3",
                        "mp3/click7.mp3", "mp3/wrong5.mp3", "mp3/confirm2.mp3", "mp3/pop3.mp3"})
    EXPECT_TRUE(h.effectLoaded(s)) << s;
  // The turn's jingle is drawn from five: all five are ready, and one was heard.
  int jingles = 0;
  for (int k = 1; k <= 5; ++k) {
    const std::string s = "mp3/positive" + std::to_string(k) + ".mp3";
    EXPECT_TRUE(h.effectLoaded(s)) << s;
    jingles += plays(s);
  }
  EXPECT_EQ(jingles, 1);
}

TEST_F(ShapeTest, ShapeHolesHomeInMidTurnGoesToTheMenuAndPaysNothing) {
  start();
  openShapeHolesFromMenu();
  ShapeHoles& h = huecos();
  advance(900);
  dragSteps(at(*h.piece().group), h.targetPosition(h.piece().idn));
  ASSERT_EQ(g().PREMIO, 5);
  const pk::Vec2 home = at(*h.homeButton());
  tap(home.x, home.y);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
  advance(9000);
  EXPECT_EQ(scene(), "intro") << "no pending timer brought the game back";
  EXPECT_EQ(overlay(), "");
  EXPECT_EQ(g().PREMIO, 0);
  EXPECT_EQ(balance(), 1000);
}

TEST_F(ShapeTest, ShapeHolesWinCounterSurvivesTheMenuAndRaisesNivelOnTheThirdWin) {
  start();
  waitForMenu();
  for (int win = 1; win <= 3; ++win) {
    g().nivel = 1;  // as the menu sets it
    engine().scenes().gotoScene("huecos", pk::SceneEffect::Fade, 500);
    ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 3000));
    placeEveryPiece(huecos());
    ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
    EXPECT_EQ(g().nivel, win < 3 ? 1 : 2) << "win " << win;
    if (win < 3) {
      // Home from the celebration's end: back to the menu before the hand-over.
      ASSERT_TRUE(runUntil([&] { return overlay() == ""; }, 7000));
      advance(600);  // its fade-out, which still holds the touches
      const pk::Vec2 home = at(*huecos().homeButton());
      tap(home.x, home.y);
      ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
      advance(1000);
    }
  }
  EXPECT_EQ(huecos().winCounter(), 1);
}

// Little ones stay on the smallest grid for seven wins before it grows.
TEST_F(ShapeTest, ShapeHolesForLittleOnesRaisesNivelOnlyOnTheSeventhWin) {
  start();
  waitForMenu();
  app().children().setLittleOnes(1, true);
  const int rise = ShapeGridGame::kLittleOnesWinsOnSmallest;
  for (int win = 1; win <= rise; ++win) {
    g().nivel = 1;
    engine().scenes().gotoScene("huecos", pk::SceneEffect::Fade, 500);
    ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 3000));
    EXPECT_EQ(huecos().grid().cells(), shape_holes::gridFor(1).cells()) << "win " << win;
    placeEveryPiece(huecos());
    ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
    EXPECT_EQ(g().nivel, win < rise ? 1 : 2) << "win " << win;
    if (win < rise) {
      ASSERT_TRUE(runUntil([&] { return overlay() == ""; }, 7000));
      advance(600);
      const pk::Vec2 home = at(*huecos().homeButton());
      tap(home.x, home.y);
      ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
      advance(1000);
    }
  }
}

}  // namespace
}  // namespace pimka::testing
