// Shadows on the headless runtime: the first turn's true shadow and decoys, the piece that can
// be grabbed only once grown, a drop on a decoy, the turn counter across visits, the music
// and sounds, a resize just after a snap, and a run of hundreds of turns in which the grid follows
// the table, the figures stay big enough to grab and the piece never lies on a cell.
#include "../shape_cycle/shape_fixture.hpp"
#include "app/app.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"

namespace pimka::testing {
namespace {

TEST_F(ShapeTest, ShadowsFirstTurnShowsOneTrueShadowAndThreeDecoys) {
  start();
  enter("sombras", 1);
  Shadows& s = sombras();
  ASSERT_TRUE(runUntil([&] { return s.drag() && s.drag()->pieceCount() == 1; }, 4000));
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.columns(), 2);
  EXPECT_EQ(s.emptyCell(), 0);
  EXPECT_NEAR(s.baseScale(), 0.7 - 4 / 45.0, 1e-9);
  const std::string own = "figuras/fig" + std::to_string(s.figure()) + ".png";
  int decoys = 0;
  for (int i = 1; i <= 4; ++i) {
    pk::Group* cell = s.cell(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->xScale, static_cast<float>(s.baseScale()));
    for (const auto& shadow : cell->children()) {
      EXPECT_EQ(shadow->fill.r + shadow->fill.g + shadow->fill.b, 0.f) << "black";
      EXPECT_FLOAT_EQ(shadow->blur, 10.f);
    }
    if (i == s.trueCell()) {
      ASSERT_EQ(cell->numChildren(), 1);
      EXPECT_EQ(*cell->child(0)->imagePath(), own);
      EXPECT_FLOAT_EQ(cell->child(0)->rotation, 0.f);
    } else {
      ++decoys;
      ASSERT_EQ(cell->numChildren(), 2);
      EXPECT_EQ(*cell->child(0)->imagePath(), own);
      EXPECT_NE(*cell->child(1)->imagePath(), own) << "the second figure differs";
      const float angle = cell->child(0)->rotation;
      EXPECT_GE(angle, 70.f);
      EXPECT_LE(angle, 270.f);
      EXPECT_FLOAT_EQ(cell->child(1)->rotation, angle);
    }
  }
  EXPECT_EQ(decoys, 3);
  EXPECT_EQ(*s.piece().figure->imagePath(), own);
  EXPECT_EQ(plays("mp3/pop4.mp3"), 4);
  EXPECT_EQ(plays("mp3/positive10.mp3"), 1);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(plays("mp3/positive" + std::to_string(k) + ".mp3"), 0) << "no jingle at a turn";
}

TEST_F(ShapeTest, ShadowsPieceCannotBeGrabbedWhileItGrowsInAndADecoySendsItHome) {
  start();
  enter("sombras", 1);
  Shadows& s = sombras();
  ASSERT_TRUE(runUntil([&] { return s.piece().group != nullptr; }, 4000));
  advance(200);  // half way through its 400 ms grow-in
  const int decoy = s.trueCell() == 1 ? 2 : 1;
  dragSteps({480, 360}, s.cellPosition(decoy));
  EXPECT_EQ(plays("mp3/switch.mp3"), 0);
  EXPECT_NEAR(at(*s.piece().group).x, 480, 1e-3) << "it did not move";
  advance(300);
  ASSERT_EQ(s.drag()->pieceCount(), 1);
  // Grown: it can be grabbed; a decoy is no target.
  dragSteps({480, 360}, s.cellPosition(decoy));
  EXPECT_EQ(plays("mp3/switch.mp3"), 1);
  EXPECT_EQ(plays("mp3/wrong7.mp3"), 1);
  EXPECT_FALSE(s.drag()->isPlaced(s.trueCell()));
  advance(600);
  EXPECT_NEAR(at(*s.piece().group).x, 480, 0.5);
  EXPECT_NEAR(at(*s.piece().group).y, 360, 0.5);
  EXPECT_EQ(g().PREMIO, 0);
}

TEST_F(ShapeTest, ShadowsResizedJustAfterASnapKeepThePieceOnItsShadowAndTheStepsOnTime) {
  start();
  enter("sombras", 1);
  Shadows& s = sombras();
  placeShadow(s);
  const double snappedAt = now();
  const int cell = s.trueCell(), figure = s.figure(), turn = s.turnCounter();
  const int tenths = s.difficulty().tenths();
  advance(300);
  ASSERT_TRUE(engine().resize(2520, 1080));
  waitFor([&] { return !app().layoutPending(); }, 1000, "the rebuild");
  // The same turn, laid out for the new shape, its piece lying on its true shadow.
  EXPECT_EQ(s.trueCell(), cell);
  EXPECT_EQ(s.figure(), figure);
  EXPECT_EQ(s.difficulty().tenths(), tenths) << "no step of the difficulty";
  EXPECT_TRUE(s.placed());
  EXPECT_LT(distance(at(*s.piece().group), s.cellPosition(cell)), 0.5);
  EXPECT_FALSE(s.piece().shadow->visible);
  // The turn's win 600 ms after the snap, the next turn 2000 ms after that.
  waitFor([&] { return s.turnCounter() == turn + 1; }, 1000, "the turn's win");
  EXPECT_NEAR(now() - snappedAt, Shadows::kWinAfterSnapMs, 40);
  EXPECT_EQ(g().PREMIO, 10);
  waitFor([&] { return s.difficulty().tenths() != tenths; }, 2500, "the next turn");
  EXPECT_NEAR(now() - snappedAt, Shadows::kWinAfterSnapMs + Shadows::kNextTurnMs, 40);
}

TEST_F(ShapeTest, ShadowsTurnCounterCarriesOverAVisitAndAWinPays10) {
  start();
  enter("sombras", 1);
  Shadows& s = sombras();
  for (int turn = 1; turn <= 3; ++turn) {
    placeShadow(s);
    EXPECT_EQ(g().PREMIO, turn == 1 ? 5 : 15) << "turn " << turn << ": the award of the snap";
    ASSERT_TRUE(runUntil([&] { return s.turnCounter() == turn + 1; }, 1000));
    EXPECT_EQ(g().PREMIO, 10) << "turn " << turn << ": set to 10, whatever came before";
  }
  int winSounds = 0;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(s.effectLoaded("mp3/win" + std::to_string(k) + ".mp3")) << k;
    winSounds += plays("mp3/win" + std::to_string(k) + ".mp3");
  }
  EXPECT_EQ(winSounds, 3) << "one win sound a correct turn, each one loaded";
  // Home: the counter waits at 4.
  const pk::Vec2 home = at(*s.homeButton());
  tap(home.x, home.y);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
  EXPECT_EQ(s.turnCounter(), 4);
  advance(3000);
  EXPECT_EQ(balance(), 1000);

  // The next visit wins after three more turns; the grids go on growing from where they were.
  const int tenths = s.difficulty().tenths();
  engine().scenes().gotoScene("sombras", pk::SceneEffect::Fade, 500);
  ASSERT_TRUE(runUntil([&] { return scene() == "sombras"; }, 3000));
  for (int turn = 4; turn <= 6; ++turn) placeShadow(s);
  EXPECT_EQ(s.difficulty().tenths(), tenths + 9);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 1000));
  EXPECT_EQ(balance(), 1010);
  EXPECT_EQ(s.turnCounter(), 1);
  ASSERT_TRUE(runUntil([&] { return scene() == "huecos"; }, 8000));
}

TEST_F(ShapeTest, ShadowsOverHundredsOfTurnsKeepsItsTableAndGrabbableFigures) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    start(w, h);
    enter("sombras", 3);  // the smallest snap radius: 23
    Shadows& s = sombras();
    ASSERT_TRUE(runUntil([&] { return s.drag() && s.drag()->pieceCount() == 1; }, 4000));
    shadows::Difficulty expected;
    expected.nextTurn();
    const pk::Vec2 centre{480, 360};
    bool sawEmptyCentre = false, sawHidden = false;
    for (int turn = 2; turn <= 300; ++turn) {
      s.nuevoturno();
      expected.nextTurn();
      SCOPED_TRACE("turn " + std::to_string(turn));
      ASSERT_EQ(s.rows(), expected.rows());
      ASSERT_EQ(s.columns(), expected.columns());
      const double ink = s.baseScale() * shadows::kFigureInk;
      ASSERT_GE(ink, 2.0 * s.snapRadius());
      ASSERT_GE(ink, shadows::kMinInk);
      ASSERT_NE(s.trueCell(), s.emptyCell());
      // The true shadow is never behind the home button.
      const pk::Bounds home = s.homeButton()->contentBounds();
      const pk::Vec2 t = s.cellPosition(s.trueCell());
      const double half = s.baseScale() * shadows::kFigureCanvas / 2;
      ASSERT_TRUE(t.x - half >= home.xMax || t.y + half <= home.yMin || t.x + half <= home.xMin ||
                  t.y - half >= home.yMax)
          << "true cell " << s.trueCell();
      for (int i = 1; i <= s.rows() * s.columns(); ++i) {
        if (i == s.emptyCell()) {
          ASSERT_EQ(s.cell(i), nullptr);
          sawEmptyCentre = true;
          continue;
        }
        const pk::Bounds home = s.homeButton()->contentBounds();
        const pk::Vec2 c = s.cellPosition(i);
        const double half = s.baseScale() * shadows::kFigureCanvas / 2;
        if (c.x - half < home.xMax && c.y + half > home.yMin) sawHidden = true;
        // No shadow lies under the piece's resting place.
        ASSERT_GE(distance(s.cellPosition(i), centre), ink) << "cell " << i;
      }
    }
    EXPECT_TRUE(sawEmptyCentre) << "the 3 x 3 and 5 x 5 grids keep their middle free";
    EXPECT_TRUE(sawHidden) << "some grids reach under the home button";
    EXPECT_EQ(s.difficulty().tenths(), 361);
    // And the last turn still plays: the piece grows, can be grabbed and snaps.
    placeShadow(s);
  }
}

}  // namespace
}  // namespace pimka::testing
