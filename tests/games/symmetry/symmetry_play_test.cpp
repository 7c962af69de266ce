// Symmetry on the headless runtime: each target shows one half of its figure and the piece the
// other, the two meeting exactly at the snap; the win pays five hearts a half through the
// celebration, and leaving early pays nothing.
#include "../shape_cycle/shape_fixture.hpp"
#include "engine/display/image.hpp"
#include "engine/display/image_button.hpp"

namespace pimka::testing {
namespace {

// The four targets are checked first, before any piece is dropped; then each piece is checked as
// it is presented and dropped on its target, so the same run shows both halves and their meeting.
TEST_F(ShapeTest, SymmetryTargetAndPieceAlwaysShowOppositeHalvesOfOneFigure) {
  start();
  enter("simetria", 1);
  Symmetry& s = simetria();
  waitForFirstPiece(s);
  EXPECT_EQ(s.grid().cells(), 4);
  // The first target's masked half is the reference: the other targets and each piece, with its
  // shadow, must hold this same mask object.
  const pk::DisplayObject* first = s.target(1)->child(1);
  for (int i = 1; i <= 4; ++i) {
    const int k = s.figureOf(i);
    const auto* faint = s.target(i)->child(0);
    const auto* half = s.target(i)->child(1);
    EXPECT_EQ(*faint->imagePath(), "figuras/huec" + std::to_string(k) + ".png");
    EXPECT_FLOAT_EQ(faint->alpha, 0.1f);
    EXPECT_EQ(*half->imagePath(), "figuras/fig" + std::to_string(k) + ".png");
    ASSERT_TRUE(half->mask);
    EXPECT_EQ(half->mask, first->mask) << "one mask for the whole game";
    // The parity of the figure's number picks the half: figure 3 has its mask at 0 on the target
    // and at 180 on the piece, figure 2 the other way round.
    EXPECT_FLOAT_EQ(half->maskRotation, k % 2 ? 0.f : 180.f) << "figure " << k;
  }
  for (int k = 1; k <= 4; ++k) {
    // The first piece is already out after the wait above; a later one comes only once the one
    // before it has been placed.
    if (k > 1) {
      ASSERT_TRUE(runUntil([&] { return s.presented() == k; }, 3000));
      advance(900);
    }
    const FigurePiece& p = s.piece();
    EXPECT_EQ(p.figure->mask, first->mask);
    EXPECT_EQ(p.shadow->mask, first->mask);
    const float pieceTurn = p.figure->maskRotation;
    EXPECT_FLOAT_EQ(pieceTurn, p.fig % 2 ? 180.f : 0.f) << "figure " << p.fig;
    EXPECT_FLOAT_EQ(p.shadow->maskRotation, pieceTurn);
    // Compares the piece with the very target it is dropped on, found by idn, where the check
    // above goes by the figure's number alone.
    EXPECT_NE(pieceTurn, s.target(p.idn)->child(1)->maskRotation) << "the same half twice";
    EXPECT_FLOAT_EQ(p.shadow->x, -15);
    EXPECT_FLOAT_EQ(p.shadow->y, 15);
    // Dropped on its target the halves meet: same place, same scale, the target unchanged.
    advance(900);
    dragSteps(at(*p.group), s.targetPosition(p.idn));
    ASSERT_TRUE(s.drag()->isPlaced(p.idn));
    EXPECT_NEAR(at(*p.group).x, at(*s.target(p.idn)).x, 1e-3);
    EXPECT_NEAR(at(*p.group).y, at(*s.target(p.idn)).y, 1e-3);
    EXPECT_FLOAT_EQ(p.group->xScale, s.target(p.idn)->xScale);
    EXPECT_FLOAT_EQ(s.target(p.idn)->alpha, 1.f);
  }
  EXPECT_EQ(plays("mp3/coloca5.mp3"), 4);
  // A lower bound, since positive2 is also among the five jingles of which one is heard at the
  // turn, so its plays can exceed the four placements.
  EXPECT_EQ(plays("mp3/positive2.mp3") >= 4, true);
}

// Twelve halves at 5 hearts make 60, so 1060 means the balance stood at 1000 before the win.
TEST_F(ShapeTest, SymmetryWinAtNivel2Pays60AndLeavingEarlyPaysNothing) {
  start();
  enter("simetria", 2);
  placeEveryPiece(simetria());
  EXPECT_EQ(simetria().grid().cells(), 12);
  ASSERT_TRUE(runUntil([&] { return overlay() == "celebration"; }, 3000));
  EXPECT_EQ(balance(), 1060);
  EXPECT_EQ(plays("mp3/win1.mp3"), 1);
  EXPECT_EQ(plays("mp3/aplausos1.mp3"), 1);

  // The next visit, left by the home button one piece before the end.
  ASSERT_TRUE(runUntil([&] { return scene() == "siluetas"; }, 8000));
  // Level 1 has four cells, so the three placements below stop one short of a win.
  g().nivel = 1;
  engine().scenes().gotoScene("simetria", pk::SceneEffect::Fade, 500);
  ASSERT_TRUE(runUntil([&] { return scene() == "simetria"; }, 3000));
  Symmetry& s = simetria();
  waitForFirstPiece(s);
  for (int k = 1; k <= 3; ++k) {
    // Waits for the drag to hold the k-th piece too, not just for its number to come up, before
    // trying to move it.
    ASSERT_TRUE(runUntil([&] { return s.presented() == k && s.drag()->pieceCount() == k; }, 5000));
    advance(900);
    dragSteps(at(*s.piece().group), s.targetPosition(s.piece().idn));
  }
  EXPECT_EQ(g().PREMIO, 15);
  const pk::Vec2 home = at(*s.homeButton());
  tap(home.x, home.y);
  ASSERT_TRUE(runUntil([&] { return scene() == "intro"; }, 2000));
  // Time for anything still due from the abandoned game to show itself as a scene change or a
  // payment.
  advance(9000);
  EXPECT_EQ(scene(), "intro");
  EXPECT_EQ(balance(), 1060);
}

TEST_F(ShapeTest, SymmetryLoadsEverySoundItPlays) {
  start();
  enter("simetria", 1);
  Symmetry& s = simetria();
  waitForFirstPiece(s);
  // Only the first piece is out here, so the win's sounds must be loaded well before they are
  // needed.
  for (const char* p : {"mp3/coloca5.mp3", "mp3/positive2.mp3", "mp3/aplausos1.mp3", "mp3/win1.mp3",
                        "mp3/switch.mp3", "mp3/wrong7.mp3", "mp3/positive10.mp3", "mp3/pop4.mp3"})
    EXPECT_TRUE(s.effectLoaded(p)) << p;
  // Summed over all five, because the test does not fix which jingle is played.
  int jingles = 0;
  for (int k = 1; k <= 5; ++k) {
    const std::string p = "mp3/positive" + std::to_string(k) + ".mp3";
    EXPECT_TRUE(s.effectLoaded(p)) << p;
    jingles += plays(p);
  }
  EXPECT_EQ(jingles, 1) << "the turn's jingle was heard";
  EXPECT_EQ(plays("mp3/positive10.mp3"), 1) << "the first half was presented";
}

}  // namespace
}  // namespace pimka::testing
