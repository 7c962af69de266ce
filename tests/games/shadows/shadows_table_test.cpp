// Shadows' difficulty over a long run: the grid that each turn number shows, the position kept
// in exact tenths however many turns go by, and the figure size held between what a child can
// grab and what its cell can hold on every screen shape.
#include "games/shadows/shadows_table.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pimka::shadows {
namespace {

struct TurnRange {
  int from, to;  // turn numbers since start-up, inclusive
  int rows, columns;
  double formula;  // 0.7 - n / 45
};

// The grids by turn number since start-up.
constexpr TurnRange kRanges[] = {
    {1, 6, 2, 2, 0.6111},     {7, 16, 2, 3, 0.5667},     {17, 29, 3, 3, 0.5},
    {30, 46, 3, 4, 0.4333},   {47, 59, 4, 4, 0.3444},    {60, 76, 3, 6, 0.3},
    {77, 86, 4, 5, 0.2556},   {87, 96, 4, 6, 0.1667},    {97, 103, 5, 5, 0.1444},
    {104, 109, 4, 7, 0.0778}, {110, 1000, 5, 6, 0.0333},
};

TEST(ShadowsDifficulty, EachTurnOfALongRunShowsTheGridOfItsRange) {
  Difficulty d;
  for (int turn = 1; turn <= 1000; ++turn) {
    d.nextTurn();
    const TurnRange* range = nullptr;
    for (const auto& r : kRanges)
      if (turn >= r.from && turn <= r.to) range = &r;
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(d.rows(), range->rows) << "turn " << turn << " position " << d.tenths();
    ASSERT_EQ(d.columns(), range->columns) << "turn " << turn << " position " << d.tenths();
    EXPECT_NEAR(formulaScale(d.rows() * d.columns()), range->formula, 5e-5) << "turn " << turn;
  }
}

TEST(ShadowsDifficulty, ThePositionMovesInExactTenthsAndStopsAt36) {
  Difficulty d;
  EXPECT_EQ(d.tenths(), 10);
  EXPECT_EQ(d.index(), 1);
  int turns = 0;
  while (d.tenths() < Difficulty::kTop) {
    const int before = d.tenths();
    d.nextTurn();
    ++turns;
    EXPECT_EQ(d.tenths(), before + 3);
  }
  // 10 + 3 * 117 = 361: the first value at or above 36, reached on turn 117.
  EXPECT_EQ(turns, 117);
  EXPECT_EQ(d.tenths(), 361);
  for (int i = 0; i < 500; ++i) d.nextTurn();
  EXPECT_EQ(d.tenths(), 361);
  EXPECT_EQ(d.index(), 36);
  EXPECT_EQ(d.rows(), 5);
  EXPECT_EQ(d.columns(), 6);
}

struct Screen {
  const char* name;
  double width, height;  // visible canvas units
};
constexpr Screen kScreens[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"21:9", 1680, 720}};

TEST(ShadowsScale, FiguresNeverShrinkBelowTheSnapCircleNorOutgrowTheirCell) {
  for (const Screen& s : kScreens)
    for (int nivel = 1; nivel <= 3; ++nivel) {
      const int radius = 32 - 3 * nivel;
      Difficulty d;
      for (int turn = 1; turn <= 400; ++turn) {
        d.nextTurn();
        const double scale = baseScale(d.rows(), d.columns(), s.width, s.height, radius);
        const CellSize cell = cellSize(d.rows(), d.columns(), s.width, s.height);
        SCOPED_TRACE(std::string(s.name) + " nivel " + std::to_string(nivel) + " turn " +
                     std::to_string(turn));
        ASSERT_GE(scale * kFigureInk, 2.0 * radius - 1e-9);
        ASSERT_GE(scale * kFigureInk, kMinInk - 1e-9);
        ASSERT_LE(scale * kFigureCanvas, 0.9 * std::min(cell.width, cell.height) + 1e-9);
      }
    }
}

TEST(ShadowsScale, TheFormulaHoldsWhereverItIsBigEnough) {
  // The first grids are left exactly as the formula makes them.
  EXPECT_DOUBLE_EQ(baseScale(2, 2, 960, 720, 29), 0.7 - 4 / 45.0);
  EXPECT_DOUBLE_EQ(baseScale(2, 3, 960, 720, 29), 0.7 - 6 / 45.0);
  EXPECT_DOUBLE_EQ(baseScale(3, 3, 960, 720, 29), 0.5);
  EXPECT_DOUBLE_EQ(baseScale(3, 4, 1280, 720, 23), 0.7 - 12 / 45.0);
  // The last one would be 0.033 (a 6-unit figure); it is held at the grab floor instead.
  EXPECT_DOUBLE_EQ(baseScale(5, 6, 960, 720, 29), kMinInk / kFigureInk);
}

}  // namespace
}  // namespace pimka::shadows
