// Silhouettes' difficulty: a fixed grid for each `nivel` (3 x 4, 4 x 4, 4 x 6), outlines that grow
// a little on screens wider than the design canvas, and the shared snap radius. The win pays
// what the pieces awarded: 5 hearts each.
#pragma once

#include <algorithm>
#include <array>

#include "frame/shape_grid.hpp"

namespace pimka::silhouettes {

using Grid = ShapeGrid;

inline constexpr std::array<int, 3> kRows{3, 4, 4};
inline constexpr std::array<int, 3> kColumns{4, 4, 6};
inline constexpr double kSideMargin = 50;  // canvas units kept clear left and right

// How far a dotted outline reaches at scale 1, across its longer side, with a hair of air: the
// figure's 168 pixels of ink and the dots just outside it.
inline constexpr double kOutlineExtent = 186;

// `left` is the visible left edge (0 on 4:3, negative on wider screens), `visibleHeight` the
// visible height. The outlines grow with the screen's width, but the rows do not: on wide
// screens the scale is held where an outline still fits between the rows above and below it
// (every 4:3 screen keeps the formula's scale; 16:9 at nivel 2 is held at 0.93 instead of
// 0.96, 21:9 at nivel 2 and 3 likewise).
// `rowWidth` is the width the columns share (the visible width less both margins; by default
// the side margin on either side): where the grid makes room for the home button, an outline
// is held to its cell's width too, so neighbours never touch.
constexpr Grid gridFor(int nivel, double left, double visibleHeight = 720, double rowWidth = 0) {
  nivel = std::clamp(nivel, 1, 3);
  const int rows = kRows[static_cast<size_t>(nivel - 1)];
  const int columns = kColumns[static_cast<size_t>(nivel - 1)];
  const double formula = 1 - rows * columns / 100.0 - left / 1300;
  const double rowPitch = (visibleHeight + 60) / (rows + 0.5);
  if (rowWidth <= 0) rowWidth = 960 - 2 * left - 2 * kSideMargin;
  const double columnPitch = rowWidth / columns;
  return {rows, columns,
          std::min({formula, rowPitch / kOutlineExtent, columnPitch / kOutlineExtent}),
          shapeSnapRadius(nivel)};
}

inline constexpr int kHeartsPerPiece = 5;

}  // namespace pimka::silhouettes
