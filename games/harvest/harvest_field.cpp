// The harvest level's move rules: single orthogonal steps onto plants, and back along the path.
#include "games/harvest/harvest_field.hpp"

#include <cmath>
#include <cstdlib>

namespace pimka {

// Turns a level matrix into a grid of small integers and then plays the basket's walk on it. The
// constructor fills the grid, counts the plants and puts the start cell on the path; after that
// only step changes anything, always editing the grid and the path together. The plant count stays
// as loaded, so completeness can be judged from the path's length alone.
HarvestField::HarvestField(const LevelMatrix& matrix)
    : rows_(matrix.rowCount()), columns_(matrix.columnCount()) {
  cells_.assign(static_cast<size_t>(rows_), std::vector<int>(static_cast<size_t>(columns_), -1));
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= columns_; ++c) {
      const LevelMatrix::Cell v = matrix.at(r, c);
      if (!v) continue;
      const double d = *v;
      // The whole-number and range tests come before the cast: 2.0 becomes 2, while 1.5 or 7
      // becomes -1, bare ground.
      const int k = d == std::floor(d) && d >= 0 && d <= 2 ? static_cast<int>(d) : -1;
      cells_[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = k;
      if (k == kPlant) ++plants_;
      // The first start cell counts; a second one would be ground the basket has walked.
      if (k == kStart && !hasStart_) {
        hasStart_ = true;
        start_ = {r, c};
      }
    }
  }
  if (hasStart_) path_.push_back(start_);
}

int HarvestField::at(int row, int column) const {
  if (row < 1 || column < 1 || row > rows_ || column > columns_) return -1;
  return cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

std::string HarvestField::problem() const {
  if (rows_ == 0) return "no field";
  if (!hasStart_) return "no start cell";
  if (plants_ == 0) return "no plants";
  return {};
}

HarvestField::Step HarvestField::step(FieldCell to) {
  if (path_.empty()) return Step::None;
  const FieldCell from = path_.back();
  if (std::abs(to.row - from.row) + std::abs(to.column - from.column) != 1) return Step::None;
  if (to.row < 1 || to.column < 1) return Step::None;
  if (at(to) == kPlant) {
    // The collected cell stops being a plant, so the path can't enter it again.
    cells_[static_cast<size_t>(to.row - 1)][static_cast<size_t>(to.column - 1)] = kStart;
    path_.push_back(to);
    return Step::Collected;
  }
  // The size test keeps the index from wrapping while only the start is on the path. With start,
  // A, B walked, a step to A turns B into a plant again and drops it from the path.
  if (path_.size() >= 2 && path_[path_.size() - 2] == to) {
    cells_[static_cast<size_t>(from.row - 1)][static_cast<size_t>(from.column - 1)] = kPlant;
    path_.pop_back();
    return Step::SteppedBack;
  }
  return Step::None;
}

}  // namespace pimka
