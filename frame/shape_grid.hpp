// A shape game's grid for one turn: rows and columns of targets, the scale of targets and
// pieces, and the snap radius. The games' level tables fill it; the shape-game base lays it out.
#pragma once

#include <algorithm>

namespace pimka {

struct ShapeGrid {
  int rows, columns;
  double baseScale;  // targets and pieces during the turn
  int snapRadius;    // canvas units; strictly closer than this snaps
  constexpr int cells() const { return rows * columns; }
};

// The snap radius every shape game takes from `nivel` (held to 1..3): 29, 26, 23.
constexpr int shapeSnapRadius(int nivel) {
  return 32 - 3 * std::clamp(nivel, 1, 3);
}

// The holes' grid for `nivel` (held to 1..3): rows = 1 + nivel; columns = 2 * nivel, but 4
// (not 6) at nivel 3; scale scaleTop - n / 40 for n cells.
constexpr ShapeGrid holesGrid(int nivel, double scaleTop) {
  nivel = std::clamp(nivel, 1, 3);
  const int rows = 1 + nivel;
  const int columns = nivel == 3 ? 4 : 2 * nivel;
  return {rows, columns, scaleTop - rows * columns / 40.0, shapeSnapRadius(nivel)};
}

}  // namespace pimka
