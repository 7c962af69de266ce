// A shape game's grid for one turn: rows and columns of targets, the scale of targets and
// pieces, and the snap radius. The games' level tables fill it; the shape-game base lays it out.
#pragma once

namespace pimka {

struct ShapeGrid {
  int rows, columns;
  double baseScale;  // targets and pieces during the turn
  int snapRadius;    // canvas units; strictly closer than this snaps
  constexpr int cells() const { return rows * columns; }
};

}  // namespace pimka
