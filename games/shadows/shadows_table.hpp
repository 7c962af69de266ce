// Shadows' difficulty. The grid grows over the whole run with a difficulty position of its own
// (1 at start-up, 0.3 more at every turn while it is below 36), kept in exact tenths so that the
// table below holds after any number of turns. The figures' size follows 0.7 - n / 45 but is
// bounded: never so small that a child cannot see and grab it (its ink at least as wide as
// the snap circle, and at least kMinInk), never larger than its cell.
#pragma once

#include <algorithm>
#include <array>

namespace pimka::shadows {

// The grid tables, indexed by the integer part of the difficulty position (1..36).
inline constexpr std::array<int, 36> kRows{2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4,
                                           3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 5, 5, 5};
inline constexpr std::array<int, 36> kColumns{2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                              6, 6, 6, 6, 6, 5, 5, 5, 6, 6, 6, 5, 5, 7, 7, 6, 6, 6};

// The difficulty position in tenths: 10 at start-up, +3 per turn while below 360.
class Difficulty {
 public:
  static constexpr int kStart = 10, kStep = 3, kTop = 360;

  // The step at the start of every turn.
  constexpr void nextTurn() {
    if (tenths_ < kTop) tenths_ += kStep;
  }
  constexpr int tenths() const { return tenths_; }
  // The integer part of the position: the row of the grid tables, 1..36.
  constexpr int index() const { return std::clamp(tenths_ / 10, 1, 36); }
  constexpr int rows() const { return kRows[static_cast<size_t>(index() - 1)]; }
  constexpr int columns() const { return kColumns[static_cast<size_t>(index() - 1)]; }

 private:
  int tenths_ = kStart;
};

// The figure pictures: a square canvas with the figure's ink filling kFigureInk of it.
inline constexpr double kFigureCanvas = 200;
inline constexpr double kFigureInk = 168;
// The smallest a figure is shown, across its ink, in canvas units.
inline constexpr double kMinInk = 60;

// The scale of the formula, before any bound.
constexpr double formulaScale(int cells) {
  return 0.7 - cells / 45.0;
}

// Where the cells stand: columns across the visible width, rows down the visible height
// (the target formula shared with shape holes).
struct CellSize {
  double width, height;
};
constexpr CellSize cellSize(int rows, int columns, double visibleWidth, double visibleHeight) {
  return {visibleWidth / columns, (visibleHeight + 60) / (rows + 0.5)};
}

// The base scale of shadows and piece: the formula, raised so the ink spans at least the snap
// circle (and kMinInk), lowered so a whole figure picture fits in 0.9 of its cell.
constexpr double baseScale(int rows, int columns, double visibleWidth, double visibleHeight,
                           int snapRadius) {
  const CellSize cell = cellSize(rows, columns, visibleWidth, visibleHeight);
  const double floor = std::max(2.0 * snapRadius, kMinInk) / kFigureInk;
  const double ceiling = 0.9 * std::min(cell.width, cell.height) / kFigureCanvas;
  return std::min(std::max(formulaScale(rows * columns), floor), ceiling);
}

inline constexpr int kTurnsPerWin = 6;
inline constexpr int kHeartsPerTurn = 5;
inline constexpr int kHeartsPerWin = 10;

}  // namespace pimka::shadows
