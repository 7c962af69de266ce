// The blocks puzzle's scatter on small made-up rooms: the wanted point kept when clear, the
// nearest clear point otherwise, never on the target, a keep-out or past the room, and a
// second piece sent to the first one's place laid beside it.
#include "games/blocks/piece_scatter.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace pimka::testing {
namespace {

// A square cell of side 70 with its top-left corner at (x, y).
Area cell(double x, double y) {
  return {x, y, x + 70, y + 70};
}

Area at(const PieceScatter::Piece& p, size_t i, pk::Vec2 origin) {
  const double dx = origin.x - p.origin.x, dy = origin.y - p.origin.y;
  const Area& c = p.cells.at(i);
  return {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
}

// A two-cell bar lying at (300, 300)..(440, 370), its origin at its first cell's corner.
PieceScatter::Piece bar(pk::Vec2 wanted) {
  return {{cell(300, 300), cell(370, 300)}, {300, 300}, wanted};
}

const Area kRoom{0, 0, 1000, 700};
const std::vector<Area> kTarget{cell(400, 300), cell(470, 300), cell(400, 370)};

TEST(PieceScatter, AClearWantedPointIsKeptExactly) {
  const PieceScatter s(kRoom, kTarget, {});
  const auto places = s.place({bar({50, 80})});
  ASSERT_EQ(places.size(), 1u);
  EXPECT_FLOAT_EQ(places[0].x, 50);
  EXPECT_FLOAT_EQ(places[0].y, 80);
}

struct Crowded {
  const char* what;
  pk::Vec2 wanted;
  std::vector<Area> keepOuts;
};

class PieceScatterMoves : public ::testing::TestWithParam<Crowded> {};

TEST_P(PieceScatterMoves, APieceNotClearGoesToTheNearestClearPoint) {
  const Crowded c = GetParam();
  const PieceScatter s(kRoom, kTarget, c.keepOuts);
  const PieceScatter::Piece piece = bar(c.wanted);
  const pk::Vec2 to = s.place({piece}).at(0);
  EXPECT_TRUE(s.clear(piece, to.x - piece.origin.x, to.y - piece.origin.y)) << c.what;
  for (size_t i = 0; i < piece.cells.size(); ++i) {
    const Area a = at(piece, i, to);
    EXPECT_TRUE(kRoom.contains(a)) << c.what;
    for (const Area& t : kTarget) EXPECT_FALSE(a.grown(PieceScatter::kGap).overlaps(t)) << c.what;
    for (const Area& k : c.keepOuts)
      EXPECT_FALSE(a.grown(PieceScatter::kGap).overlaps(k)) << c.what;
  }
  // No clear point of the grid lies nearer the wanted one than a grid step less.
  const double moved = std::hypot(to.x - c.wanted.x, to.y - c.wanted.y);
  const double dx0 = kRoom.left - 300, dy0 = kRoom.top - 300;
  for (double dy = dy0; dy <= kRoom.bottom - 370; dy += PieceScatter::kStep) {
    for (double dx = dx0; dx <= kRoom.right - 440; dx += PieceScatter::kStep) {
      if (!s.clear(piece, dx, dy)) continue;
      EXPECT_GE(std::hypot(300 + dx - c.wanted.x, 300 + dy - c.wanted.y), moved - 1e-3)
          << c.what << ": (" << dx << ", " << dy << ") is clear and nearer";
    }
  }
  EXPECT_GT(moved, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceScatterMoves,
    ::testing::Values(Crowded{"on the target", {380, 330}, {}},
                      Crowded{"against the target", {255, 300}, {}},
                      Crowded{"past the room's right edge", {900, 50}, {}},
                      Crowded{"past the room's top-left corner", {-40, -30}, {}},
                      Crowded{"in a keep-out", {20, 600}, {{0, 560, 120, 700}}},
                      Crowded{
                          "beside the target, in a keep-out", {230, 300}, {{150, 250, 260, 420}}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(PieceScatter, ASecondPieceSentToTheFirstOnesPlaceLiesBesideIt) {
  const PieceScatter s(kRoom, kTarget, {});
  const auto places = s.place({bar({50, 80}), bar({50, 80})});
  ASSERT_EQ(places.size(), 2u);
  EXPECT_FLOAT_EQ(places[0].x, 50);
  EXPECT_FLOAT_EQ(places[0].y, 80);
  const PieceScatter::Piece second = bar({50, 80});
  for (size_t i = 0; i < 2; ++i) {
    for (size_t j = 0; j < 2; ++j) {
      EXPECT_FALSE(at(second, i, places[1]).overlaps(at(second, j, places[0])));
    }
  }
  EXPECT_LT(std::hypot(places[1].x - 50, places[1].y - 80), 100) << "and near it";
}

TEST(PieceScatter, ARoomTooSmallForTwoPiecesApartStillKeepsBothOffTheTarget) {
  // Beside the target there is room for one bar only: the second lies on the first, never
  // on the target.
  const Area room{0, 290, 440, 380};
  const std::vector<Area> target{cell(300, 300)};
  const PieceScatter s(room, target, {});
  const PieceScatter::Piece piece{{cell(300, 300), cell(370, 300)}, {300, 300}, {300, 300}};
  const auto places = s.place({piece, piece});
  for (const pk::Vec2& p : places) {
    EXPECT_TRUE(s.clear(piece, p.x - 300, p.y - 300)) << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace pimka::testing
