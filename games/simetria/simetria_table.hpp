// Symmetry's difficulty: the same grids and snap radius as shape holes for each `nivel`, with
// larger halves (0.9 - n / 40). The win pays what the pieces awarded: 5 hearts each.
#pragma once

#include <algorithm>

#include "frame/shape_grid.hpp"

namespace pimka::simetria {

using Grid = ShapeGrid;

constexpr Grid gridFor(int nivel) {
  nivel = std::clamp(nivel, 1, 3);
  const int rows = 1 + nivel;
  const int columns = nivel == 3 ? 4 : 2 * nivel;
  return {rows, columns, 0.9 - rows * columns / 40.0, 32 - 3 * nivel};
}

inline constexpr int kHeartsPerPiece = 5;

}  // namespace pimka::simetria
