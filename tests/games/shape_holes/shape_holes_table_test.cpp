// The grids of the three games that grow with `nivel`: rows, columns, the size of targets and
// pieces and the snap radius at each value, and what a nivel outside 1..3 falls back to.
#include "games/shape_holes/shape_holes_table.hpp"

#include <gtest/gtest.h>

#include "games/silhouettes/silhouettes_table.hpp"
#include "games/symmetry/symmetry_table.hpp"

namespace pimka {
namespace {

// One expected grid, keyed by nivel and shared by the three table tests below; for silhouettes the
// scale holds only when the visible left edge is 0.
struct Row {
  int nivel, rows, columns;
  double scale;
  int radius;
};

TEST(ShapeHolesGrid, EachNivelGivesItsGridScaleAndSnapRadius) {
  // The radius column follows 32 - 3 * nivel, so 29, 26 and 23; the symmetry and silhouettes rows
  // repeat it.
  constexpr Row kRows[] = {{1, 2, 2, 0.7, 29}, {2, 3, 4, 0.5, 26}, {3, 4, 4, 0.4, 23}};
  for (const Row& r : kRows) {
    const auto g = shape_holes::gridFor(r.nivel);
    EXPECT_EQ(g.rows, r.rows) << "nivel " << r.nivel;
    EXPECT_EQ(g.columns, r.columns) << "nivel " << r.nivel;
    EXPECT_NEAR(g.baseScale, r.scale, 1e-12) << "nivel " << r.nivel;
    EXPECT_EQ(g.snapRadius, r.radius) << "nivel " << r.nivel;
  }
}

TEST(SymmetryGrid, EachNivelGivesTheHolesGridWithLargerHalves) {
  constexpr Row kRows[] = {{1, 2, 2, 0.8, 29}, {2, 3, 4, 0.6, 26}, {3, 4, 4, 0.5, 23}};
  for (const Row& r : kRows) {
    const auto g = symmetry::gridFor(r.nivel);
    EXPECT_EQ(g.rows, r.rows) << "nivel " << r.nivel;
    EXPECT_EQ(g.columns, r.columns) << "nivel " << r.nivel;
    EXPECT_NEAR(g.baseScale, r.scale, 1e-12) << "nivel " << r.nivel;
    EXPECT_EQ(g.snapRadius, r.radius) << "nivel " << r.nivel;
    // Indexed by nivel - 1: at five hearts a half, 4, 12 and 16 cells pay 20, 60 and 80.
    constexpr int kPaid[] = {20, 60, 80};
    EXPECT_EQ(g.cells() * symmetry::kHeartsPerPiece, kPaid[r.nivel - 1]);
  }
}

TEST(SilhouettesGrid, EachNivelGivesItsFixedGridAndWiderScreensGrowTheOutlines) {
  // With the left edge at 0 the scale is 1 - cells / 100: 12 cells give 0.88, 16 give 0.84 and 24
  // give 0.76.
  constexpr Row kRows[] = {{1, 3, 4, 0.88, 29}, {2, 4, 4, 0.84, 26}, {3, 4, 6, 0.76, 23}};
  for (const Row& r : kRows) {
    const auto g = silhouettes::gridFor(r.nivel, 0);
    EXPECT_EQ(g.rows, r.rows) << "nivel " << r.nivel;
    EXPECT_EQ(g.columns, r.columns) << "nivel " << r.nivel;
    EXPECT_NEAR(g.baseScale, r.scale, 1e-12) << "nivel " << r.nivel;
    EXPECT_EQ(g.snapRadius, r.radius) << "nivel " << r.nivel;
  }
  // A negative left edge adds -left / 1300 to the scale: 130 / 1300 = 0.1 on top of 0.88.
  EXPECT_NEAR(silhouettes::gridFor(1, -130).baseScale, 0.98, 1e-12);
  EXPECT_NEAR(silhouettes::gridFor(3, -160).baseScale, 0.76 + 160 / 1300.0, 1e-12);
  EXPECT_EQ(silhouettes::gridFor(3, 0).cells() * silhouettes::kHeartsPerPiece, 120);
}

TEST(SilhouettesGrid, OutlinesNeverOutgrowTheirRowsOnTheWidestScreens) {
  struct Screen {
    double left, width;
  };
  // Each width is 960 plus twice the overhang on the left, so -160 gives 1280.
  const Screen screens[] = {{0, 960}, {-160, 1280}, {-360, 1680}, {-500, 1960}};
  for (const Screen& s : screens)
    for (int nivel = 1; nivel <= 3; ++nivel) {
      const auto g = silhouettes::gridFor(nivel, s.left, 720);
      // The 780 is the 720 height plus 60, shared among the rows and an extra half row: 4 rows get
      // 780 / 4.5 = 173.3 each.
      const double rowPitch = 780 / (g.rows + 0.5);
      const double columnPitch = (s.width - 100) / g.columns;
      EXPECT_LE(g.baseScale * silhouettes::kOutlineExtent, rowPitch + 1e-9)
          << "LEFT " << s.left << " nivel " << nivel;
      // Columns are allowed one whole unit of overlap, where rows get only rounding slack.
      EXPECT_LE(g.baseScale * silhouettes::kOutlineExtent, columnPitch + 1)
          << "LEFT " << s.left << " nivel " << nivel;
      // On 4:3 the formula holds as it is.
      if (s.left == 0) {
        EXPECT_NEAR(g.baseScale, 1 - g.cells() / 100.0 - s.left / 1300, 1e-12);
      }
    }
}

// Checked through cell counts: 0 and -2 give the nivel 1 grid, 7 and 9 the nivel 3 grid.
TEST(ShapeGrids, ANivelOutsideOneToThreeIsHeldToTheNearestEnd) {
  EXPECT_EQ(shape_holes::gridFor(0).cells(), 4);
  EXPECT_EQ(shape_holes::gridFor(7).cells(), 16);
  EXPECT_EQ(symmetry::gridFor(-2).cells(), 4);
  EXPECT_EQ(silhouettes::gridFor(9, 0).cells(), 24);
}

}  // namespace
}  // namespace pimka
