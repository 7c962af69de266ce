// Drag and snap on a headless engine: one finger at a time, the touch owned from its began,
// snapping strictly inside the radius on release or while moving, the flight home, and a
// placed piece (snapped, or added as lying on its target) letting touches through; the
// board's cells and points.
#include "frame/drag_snap.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/engine_fixture.hpp"
#include "engine/display/display.hpp"
#include "engine/display/rect.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tween_manager.hpp"
#include "frame/board.hpp"

namespace pimka {
namespace {

class DragSnapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = pk::testing::headlessEngine();
    layer = engine->display().newGroup(&engine->stage().scenes());
    layer->x = 100;  // the pieces' group is offset: targets are in its coordinates
  }
  std::shared_ptr<pk::Rect> piece(float x, float y) {
    return engine->display().newRect(layer, x, y, 40, 40);
  }
  void touch(pk::TouchPhase phase, float x, float y, int id = 1) {
    engine->input().pushTouch(phase, x, y, id);
    engine->step();
  }
  // A drag in canvas units: began, moves in five steps, ended.
  void drag(float x0, float y0, float x1, float y1, int id = 1, bool release = true) {
    touch(pk::TouchPhase::Began, x0, y0, id);
    for (int i = 1; i <= 5; ++i) {
      touch(pk::TouchPhase::Moved, x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5, id);
    }
    if (release) touch(pk::TouchPhase::Ended, x1, y1, id);
  }
  void settle() { engine->advance(1000); }

  std::unique_ptr<pk::Engine> engine;
  std::shared_ptr<pk::Group> layer;
  std::vector<std::string> log;
};

TEST_F(DragSnapTest, ReleasedStrictlyInsideTheRadiusSnapsOntoTheTargetOtherwiseFliesHome) {
  struct Case {
    float dropX;
    bool snaps;
  };
  // Target at (300, 200) in the layer; radius 30; the piece starts at (0, 200).
  for (const Case c :
       {Case{300, true}, Case{300 + 29.5f, true}, Case{330, false}, Case{400, false}}) {
    DragSnap snap(engine->tweens(), {.snapRadius = 30});
    auto p = piece(0, 200);
    snap.addPiece(7, p, {0, 200}, {{3, {300, 200}}});
    int snapped = -1, returned = 0;
    snap.onSnap = [&](int piece, int target) { snapped = piece * 10 + target; };
    snap.onReturn = [&](int) { ++returned; };
    drag(100, 200, 100 + c.dropX, 200);
    settle();
    if (c.snaps) {
      EXPECT_EQ(snapped, 73) << c.dropX;
      EXPECT_FLOAT_EQ(p->x, 300);
      EXPECT_TRUE(snap.isPlaced(7));
    } else {
      EXPECT_EQ(snapped, -1) << c.dropX;
      EXPECT_EQ(returned, 1);
      EXPECT_NEAR(p->x, 0, 0.01);
      EXPECT_FALSE(snap.isPlaced(7));
    }
    p->removeSelf();
  }
}

TEST_F(DragSnapTest, SnapWhileMovingHappensWithoutTheReleaseAndOnlyOnItsOwnTarget) {
  DragSnap snap(engine->tweens(), {.snapRadius = 25, .snapWhen = SnapWhen::Moving});
  auto p = piece(0, 0);
  snap.addPiece(1, p, {0, 0}, {{1, {200, 0}}});
  int snaps = 0;
  snap.onSnap = [&](int, int) { ++snaps; };
  // Across somebody else's place first: nothing.
  drag(100, 0, 100 + 120, 0, 1, false);
  EXPECT_EQ(snaps, 0);
  touch(pk::TouchPhase::Moved, 100 + 190, 0);
  EXPECT_EQ(snaps, 1);
  EXPECT_FLOAT_EQ(p->x, 200);
  // The finger goes on moving: the placed piece stays, and the release changes nothing.
  touch(pk::TouchPhase::Moved, 100 + 260, 40);
  touch(pk::TouchPhase::Ended, 100 + 260, 40);
  EXPECT_FLOAT_EQ(p->x, 200);
  EXPECT_EQ(snaps, 1);
}

TEST_F(DragSnapTest, OneFingerAtATimeAndOnlyTheTouchThatBeganOnThePiece) {
  DragSnap snap(engine->tweens(), {.snapRadius = 30});
  auto a = piece(0, 0);
  auto b = piece(0, 100);
  snap.addPiece(1, a, {0, 0}, {{1, {300, 0}}});
  snap.addPiece(2, b, {0, 100}, {{2, {300, 100}}});
  int picks = 0;
  snap.onPick = [&](int) { ++picks; };
  touch(pk::TouchPhase::Began, 100, 0, 1);
  // A second finger on the other piece is ignored while the first holds one.
  touch(pk::TouchPhase::Began, 100, 100, 2);
  touch(pk::TouchPhase::Moved, 250, 150, 2);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(snap.heldPiece(), 1);
  EXPECT_FLOAT_EQ(b->x, 0);
  EXPECT_FLOAT_EQ(b->y, 100);
  touch(pk::TouchPhase::Ended, 250, 150, 2);
  // A finger that slides onto a piece without beginning there moves nothing.
  touch(pk::TouchPhase::Ended, 100, 0, 1);
  settle();
  engine->input().pushTouch(pk::TouchPhase::Moved, 100, 100, 3);
  engine->step();
  EXPECT_FLOAT_EQ(b->x, 0);
  EXPECT_EQ(snap.heldPiece(), -1);
}

TEST_F(DragSnapTest, APlacedPieceLetsTouchesFallThroughAndCancelledGoesHome) {
  DragSnap snap(engine->tweens(), {.snapRadius = 30, .returnMs = 200});
  auto under = engine->display().newRect(layer, 300, 0, 200, 200);
  int underTouches = 0;
  under->touchListener = [&](pk::TouchEvent&) {
    ++underTouches;
    return true;
  };
  auto p = piece(0, 0);
  snap.addPiece(1, p, {0, 0}, {{1, {300, 0}}});
  drag(100, 0, 400, 0);
  ASSERT_TRUE(snap.isPlaced(1));
  touch(pk::TouchPhase::Began, 400, 0, 4);
  touch(pk::TouchPhase::Ended, 400, 0, 4);
  EXPECT_GE(underTouches, 1);

  auto q = piece(0, 300);
  snap.addPiece(2, q, {0, 300}, {{2, {300, 300}}});
  drag(100, 300, 390, 300, 5, false);
  touch(pk::TouchPhase::Cancelled, 390, 300, 5);
  settle();
  EXPECT_NEAR(q->x, 0, 0.01);
  EXPECT_FALSE(snap.isPlaced(2));

  // A piece added as lying on its target (a level laid out again): there, counted placed,
  // and it lets touches through as a snapped one does; nothing is called.
  int calls = 0;
  snap.onPick = [&](int) { ++calls; };
  snap.onSnap = [&](int, int) { ++calls; };
  auto r = piece(0, 0);
  snap.addPlaced(3, r, {300, 100});
  EXPECT_FLOAT_EQ(r->x, 300);
  EXPECT_FLOAT_EQ(r->y, 100);
  EXPECT_TRUE(snap.isPlaced(3));
  EXPECT_EQ(snap.placedCount(), 2);
  const int before = underTouches;
  drag(400, 100, 150, 100, 6);
  EXPECT_FLOAT_EQ(r->x, 300) << "a placed piece is not dragged";
  EXPECT_GT(underTouches, before) << "the touch falls through to what lies under it";
  EXPECT_EQ(calls, 0);
}

TEST_F(DragSnapTest, CallbacksMayClearThePiecesAndAListenerOutlivingTheComponentDoesNothing) {
  auto p = piece(0, 0);
  {
    DragSnap snap(engine->tweens(), {.snapRadius = 30});
    snap.addPiece(1, p, {0, 0}, {{1, {300, 0}}});
    snap.onSnap = [&](int, int) { snap.clear(); };
    drag(100, 0, 400, 0);
    EXPECT_EQ(snap.pieceCount(), 0);
    snap.addPiece(1, p, {0, 0}, {{1, {300, 0}}});
  }
  EXPECT_FALSE(p->touchListener);
  drag(400, 0, 100, 0);
  EXPECT_FLOAT_EQ(p->x, 300);
}

TEST(Board, CellsAndCentresRoundTripAndPointsOutsideHaveNoCell) {
  const Board b = Board::centred(4, 3, 100, 80, 480, 360);
  EXPECT_FLOAT_EQ(b.left(), 280);
  EXPECT_FLOAT_EQ(b.top(), 240);
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 3; ++r) {
      const auto at = b.cellAt(b.centre({c, r}));
      ASSERT_TRUE(at.has_value());
      EXPECT_EQ(*at, (Cell{c, r}));
    }
  }
  EXPECT_EQ(b.cellAt({380, 240}), (Cell{2, 1}));  // on a line: the right or lower cell
  EXPECT_FALSE(b.cellAt({279.9f, 300}).has_value());
  EXPECT_FALSE(b.cellAt({680, 300}).has_value());
  EXPECT_FALSE(b.cellAt({300, 480}).has_value());
  EXPECT_FALSE(b.contains({0, 1}));
  EXPECT_THROW(Board(0, 3, 10, 10, 0, 0), std::invalid_argument);
  EXPECT_THROW(Board(3, 3, 0, 10, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace pimka
