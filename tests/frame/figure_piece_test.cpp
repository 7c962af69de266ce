// Figure pieces as the shape games present them: the bounce in from the presentation's scales
// to the base, the pulse that follows it beat after beat, and a piece taken in hand resting at
// its base scale with nothing moving it any more.
#include "frame/figure_piece.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/group.hpp"
#include "engine/tween/tween_manager.hpp"

namespace pimka {
namespace {

class FigurePieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    piece.group = std::make_shared<pk::Group>();
    piece.group->xScale = piece.group->yScale = 0.5f;
    piece.XS = piece.YS = 0.5;
  }
  void run(double ms) {
    for (double end = clock + ms; clock < end;) {
      clock += 1000.0 / 60;
      tweens.update();
    }
  }
  double clock = 0;
  pk::TweenManager tweens{[this] { return clock; }};
  FigurePiece piece;
};

TEST_F(FigurePieceTest, GrowsInFromThePresentationScalesThenPulsesRoundItsBase) {
  int grown = 0;
  presentPiece(tweens, piece, {.growMs = 800}, [&] { ++grown; });
  EXPECT_FLOAT_EQ(piece.group->xScale, 1.9f) << "a from-transition starts at once";
  EXPECT_FLOAT_EQ(piece.group->yScale, 1.85f);
  run(790);
  EXPECT_EQ(grown, 0);
  run(20);
  EXPECT_EQ(grown, 1);
  EXPECT_NEAR(piece.group->xScale, 0.5, 0.01);
  // Three beats: up by 0.03 in 400 ms, back in 600 ms, ending each time on the base exactly.
  double highest = 0;
  for (int beat = 0; beat < 3; ++beat) {
    for (int f = 0; f < 60; ++f) {
      run(1000.0 / 60);
      highest = std::max(highest, double(piece.group->xScale));
      ASSERT_LE(piece.group->xScale, 0.53f + 1e-6f);
      ASSERT_GE(piece.group->xScale, 0.5f - 1e-6f);
    }
  }
  EXPECT_NEAR(highest, 0.53, 0.003);
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(tweens.countOf(piece.group.get()), 1) << "one beat at a time";
}

TEST_F(FigurePieceTest, APieceInHandRestsAtItsBaseWithNothingMovingIt) {
  presentPiece(tweens, piece, {.growMs = 800});
  run(100);
  ASSERT_GT(piece.group->xScale, 0.6f);
  holdPieceAtRest(tweens, piece);
  EXPECT_FLOAT_EQ(piece.group->xScale, 0.5f);
  EXPECT_FLOAT_EQ(piece.group->yScale, 0.5f);
  run(3000);
  EXPECT_FLOAT_EQ(piece.group->xScale, 0.5f) << "neither the grow-in nor a pulse came back";
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(FigurePieceTest, ARemovedPieceStopsPulsingWithoutATrace) {
  presentPiece(tweens, piece, {.growMs = 400});
  run(600);
  piece.group->removeSelf();
  run(2000);
  EXPECT_EQ(tweens.count(), 0);
}

}  // namespace
}  // namespace pimka
