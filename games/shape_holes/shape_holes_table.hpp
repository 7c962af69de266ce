// Shape holes' difficulty: the grid, the size of holes and pieces and the snap radius for each
// value of the shared `nivel` (1..3). The win pays a fixed 10 hearts whatever the grid, although
// every placed piece shows a five-heart badge on the way.
#pragma once

#include "frame/shape_grid.hpp"

namespace pimka::shape_holes {

using Grid = ShapeGrid;

// rows = 1 + nivel; columns = 2 * nivel, but 4 (not 6) at nivel 3; scale 0.8 - n / 40.
constexpr Grid gridFor(int nivel) {
  return holesGrid(nivel, 0.8);
}

inline constexpr int kHeartsPerPiece = 5;
inline constexpr int kHeartsPerWin = 10;

}  // namespace pimka::shape_holes
