// Find the figure's numbers for a round at level n (nivel, 1..20): how many figures are
// thrown, how many of the last placed are targets, their scale and body radius, the finds a
// win needs and the hint period. The scene and its tests read the same rules.
#pragma once

#include <algorithm>
#include <cmath>

namespace pimka::find_figure {

inline constexpr int kMaxLevel = 20;
inline constexpr int kPool = 99;
inline constexpr float kUnitsPerMetre = 60;
inline constexpr float kGravity = 9.8f;
// The bodies' density: a figure's body is a disc of about 1.3 m, some 5 kg, so the throw is
// an impulse (a force acting one step would move it by a few millimetres a second).
inline constexpr float kDensity = 1;
inline constexpr double kThrowMs = 4000;  // the heap freezes this long after the throw
inline constexpr double kFirstTargetMs = 1000;

// The most of the box's area the figures' bodies may take together. Discs cannot cover more
// than about nine tenths of a plane; beyond that the solver only squeezes them into one
// another and later figures hide earlier ones entirely.
inline constexpr double kHeapFill = 0.72;
inline constexpr double kReach = 1.2;

struct Round {
  int figures, targets, findsToWin;
  double scale, radius, hintMs;
};

// `boxWidth` x `boxHeight` is the inside of the walls; 0 leaves the radius as it is. Little
// ones get a smaller heap, so bigger figures.
inline Round roundFor(int n, double left, double boxWidth = 0, double boxHeight = 0,
                      bool littleOnes = false) {
  n = std::clamp(n, 1, kMaxLevel);
  Round r{};
  r.figures = littleOnes ? 20 + n : 40 + 2 * n;
  r.targets = std::min(r.figures, 10 + 5 * n);
  r.findsToWin = 7 + n / 2;
  r.scale = 0.4 + 0.01 * n - left / 2000;
  r.radius = 80 - n - left / 10;
  if (boxWidth > 0 && boxHeight > 0) {
    const double fits =
        std::sqrt(kHeapFill * boxWidth * boxHeight / (3.14159265358979 * r.figures));
    r.radius = std::min(r.radius, fits);
    // A figure's picture (200 units at scale 1) reaches past its body; at most this far, so
    // the neighbours lying over it leave its middle free.
    r.scale = std::min(r.scale, kReach * r.radius / 100);
  }
  r.hintMs = 9000 + 500.0 * n;
  return r;
}

// The round is won when the number of the target just found exceeds 6 + n / 2.
inline bool wins(int found, int n) {
  return found > 6 + n / 2.0;
}

}  // namespace pimka::find_figure
