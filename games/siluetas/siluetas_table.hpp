// Silhouettes' difficulty: a fixed grid for each `nivel` (3 x 4, 4 x 4, 4 x 6), outlines that grow
// a little on screens wider than the design canvas, and the shared snap radius. The win pays
// what the pieces awarded: 5 hearts each.
#pragma once

#include <algorithm>
#include <array>

namespace pimka::siluetas {

struct Grid {
  int rows, columns;
  double baseScale;
  int snapRadius;  // canvas units; strictly closer than this snaps
  constexpr int cells() const { return rows * columns; }
};

inline constexpr std::array<int, 3> kRows{3, 4, 4};
inline constexpr std::array<int, 3> kColumns{4, 4, 6};
inline constexpr double kSideMargin = 50;  // canvas units kept clear left and right

// `left` is the visible left edge (0 on 4:3, negative on wider screens).
constexpr Grid gridFor(int nivel, double left) {
  nivel = std::clamp(nivel, 1, 3);
  const int rows = kRows[static_cast<size_t>(nivel - 1)];
  const int columns = kColumns[static_cast<size_t>(nivel - 1)];
  return {rows, columns, 1 - rows * columns / 100.0 - left / 1300, 32 - 3 * nivel};
}

inline constexpr int kHeartsPerPiece = 5;

}  // namespace pimka::siluetas
