// The memory game's layout rules: the grid of a round for C objects, the card scale, the
// memorise row (wrapped into rows when one row would make the cards unreadable) and the most
// objects a round may hold. Plain functions, so the scene and its tests share them.
#pragma once

#include <algorithm>
#include <cmath>

namespace pimka::torbellino {

inline constexpr int kPool = 99;          // figures "figuras/fig1..99"
inline constexpr double kCardBack = 168;  // "images/cartaN.png" is 168 wide, drawn at 1.6
inline constexpr double kCardSide = kCardBack * 1.6;
// The object count stops here: a 5 x 6 grid, where every card is still about 80 units wide
// on a 16:9 screen (a finger's width), far below the 99 figures of the pool.
inline constexpr int kMaxObjects = 30;

struct Grid {
  int rows = 1, cols = 1;
  double scale = 1;  // card scale s
};

inline Grid gridFor(int count, double left) {
  Grid g;
  g.rows = 1 + (count + 7) / 8;
  g.cols = (count + g.rows - 1) / g.rows;
  g.scale = 0.85 * (1 - g.rows / 14.0) * (1 - g.cols / 14.0) * (1280 + left / 2) / 1280;
  return g;
}

// The memorise screen: the objects in one row, as big as the row allows up to `maxScale`;
// when one row would shrink them below half size they wrap into as many rows as make them
// biggest, within the band between the instruction and the home button's corner.
inline constexpr double kMemoriseTop = 180;     // below the instruction at y 100
inline constexpr double kMemoriseBottom = 592;  // above the home button (128 high at ALTO - 64)
struct Row {
  int rows = 1, perRow = 1;
  double scale = 0.8;
};

inline Row memoriseRows(int count, double visibleWidth, double maxScale) {
  auto fit = [&](int rows) {
    const int perRow = (count + rows - 1) / rows;
    const double byWidth = 0.95 * visibleWidth / perRow / kCardSide;
    const double byHeight = 0.92 * (kMemoriseBottom - kMemoriseTop) / rows / kCardSide;
    return Row{rows, perRow, std::min({maxScale, byWidth, byHeight})};
  };
  Row best = fit(1);
  if (best.scale >= 0.5 || count <= 1) return best;
  for (int r = 2; r <= 6; ++r) {
    const Row next = fit(r);
    if (next.scale > best.scale) best = next;
  }
  return best;
}

}  // namespace pimka::torbellino
