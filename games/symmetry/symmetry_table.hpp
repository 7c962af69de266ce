// Symmetry's difficulty: the same grids and snap radius as shape holes for each `nivel`, with
// larger halves (0.9 - n / 40). The win pays what the pieces awarded: 5 hearts each.
#pragma once

#include "frame/shape_grid.hpp"

namespace pimka::symmetry {

using Grid = ShapeGrid;

constexpr Grid gridFor(int nivel) {
  return holesGrid(nivel, 0.9);
}

inline constexpr int kHeartsPerPiece = 5;

}  // namespace pimka::symmetry
