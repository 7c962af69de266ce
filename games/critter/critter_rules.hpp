// The timed critter game's numbers: how many kinds a level has, the queue of cards, the
// multiplier of a streak, the column's slots and the bins' places. Plain functions of the
// level, so the scene and its tests read the same rules.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"

namespace pimka::critter {

inline constexpr int kClock = 10;  // card codes beyond the critters 1..8
inline constexpr int kBomb = 11;
inline constexpr int kMaxKinds = 8;
inline constexpr int kColumnCards = 12;  // the most cards the column shows
inline constexpr int kStartSeconds = 31;
inline constexpr int kWarnBelow = 11;  // the warning line shows while T is below this

// Kinds after winning into level `level`, from the kinds before.
inline int kindsAfterWin(int kinds, int level) {
  return std::max(kinds, std::min(kMaxKinds, (level + 1) / 2));
}

// 1 while the streak is up to 10, 2 from 11 to 25, 3 from 26 on.
inline int multiplier(int streak) {
  return streak <= 10 ? 1 : streak <= 25 ? 2 : 3;
}

// The column's slot `i` from the front (0-based): its y, its scale and its opacity.
inline double slotY(int i) {
  static constexpr double kY[] = {470, 400, 320, 250, 190, 140, 100, 70, 50};
  return i < 9 ? kY[i] : 40;
}
inline double slotScale(int i) {
  const double y = slotY(i);
  return (y + 100) * (y + 100) / (550.0 * 550.0);
}
inline double slotAlpha(int i) {
  return std::min(1.0, 0.15 + slotScale(i));
}

// The bins' layout factors for K kinds (2..8). Two to six kinds are the game's own table;
// seven and eight continue it with two rows of bins on each side (the lower row at the
// height of the other kinds, the upper one 1.3 rows up), so no bin ever lies under the
// arrow buttons or off a 4:3 screen.
struct BinFactor {
  double x, y;
};
inline std::vector<BinFactor> binFactors(int kinds) {
  switch (std::clamp(kinds, 2, kMaxKinds)) {
    case 2:
      return {{-1, 0}, {1, 0}};
    case 3:
      return {{-1.3, 0}, {1, 0}, {-0.7, 0}};
    case 4:
      return {{-1.3, 0}, {1.3, 0}, {-0.7, 0}, {0.7, 0}};
    case 5:
      return {{-1.3, 0}, {1, -1.3}, {1.3, 0}, {-0.7, 0}, {0.7, 0}};
    case 6:
      return {{-1.3, 0}, {1, -1.3}, {1.3, 0}, {-0.7, 0}, {-1, -1.3}, {0.7, 0}};
    case 7:
      return {{-1.3, 0}, {1, -1.3}, {1.3, 0}, {-0.7, 0}, {-1.3, -1.3}, {0.7, 0}, {-0.7, -1.3}};
    default:
      return {{-1.3, 0},    {0.7, -1.3}, {1.3, 0},     {-0.7, 0},
              {-1.3, -1.3}, {0.7, 0},    {-0.7, -1.3}, {1.3, -1.3}};
  }
}
// The side of kind `code` (1..K) with K kinds: -1 left, +1 right.
inline int sideOf(int code, int kinds) {
  return binFactors(kinds).at(static_cast<size_t>(code - 1)).x < 0 ? -1 : 1;
}
// Bin k's place on the canvas (k from 1) and its scale.
struct BinPlace {
  double x, y, scale;
};
inline BinPlace binPlace(int k, int kinds, double anchoHalf, double left) {
  const BinFactor f = binFactors(kinds).at(static_cast<size_t>(k - 1));
  const double sign = f.x < 0 ? -1 : 1;
  return {anchoHalf + 300 * f.x - left / 2 * sign, 350 + 125 * f.y, 1.1 - 0.07 * kinds};
}

// The queue of a level with `size` cards and `kinds` kinds: kinds drawn uniformly and
// shuffled, then for every sixty cards one clock card at 60i - 15 + (1..6) and one bomb at
// 60i - 40 + (1..6) (positions from 1).
template <class Shuffle>
std::vector<int> buildQueue(pk::Random& random, int size, int kinds, Shuffle&& shuffle) {
  std::vector<int> q;
  q.reserve(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) q.push_back(random.between(1, kinds));
  shuffle(q);
  for (int i = 1; 60 * i <= size; ++i) {
    q[static_cast<size_t>(60 * i - 15 + random.between(1, 6) - 1)] = kClock;
    q[static_cast<size_t>(60 * i - 40 + random.between(1, 6) - 1)] = kBomb;
  }
  return q;
}

}  // namespace pimka::critter
