// The rules of one harvest level, apart from any picture: the field read from the level file,
// the basket's cell, the path it has walked and what one step does (collect a plant, step back
// along the path, or nothing). The scene draws what this decides; the level tests walk every
// level with these same rules.
#pragma once

#include <string>
#include <vector>

#include "games/harvest/level_matrix.hpp"

namespace pimka {

struct FieldCell {
  int row = 0;     // from 1, top row first
  int column = 0;  // from 1, leftmost first
  bool operator==(const FieldCell&) const = default;
};

class HarvestField {
 public:
  static constexpr int kHedge = 0, kPlant = 1, kStart = 2;
  enum class Step { None, Collected, SteppedBack };

  HarvestField() = default;
  // The field of a level as the reader returns it. Cells past the first row's last field are
  // not part of it; a collected plant's cell takes the value kStart.
  explicit HarvestField(const LevelMatrix& matrix);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The value of a cell (-1 for bare ground, an empty cell or any cell outside the field).
  int at(int row, int column) const;
  int at(FieldCell c) const { return at(c.row, c.column); }

  // What a playable level lacks, or "" when it has a start cell and at least one plant.
  std::string problem() const;
  int plants() const { return plants_; }
  FieldCell start() const { return start_; }
  FieldCell current() const { return path_.empty() ? start_ : path_.back(); }
  const std::vector<FieldCell>& path() const { return path_; }
  // Every plant collected: the path holds the start cell and one cell per plant.
  bool complete() const { return plants_ > 0 && static_cast<int>(path_.size()) == plants_ + 1; }

  // Moves the basket to `to` if that is one orthogonal step from the current cell: onto an
  // uncollected plant (collects it) or back onto the cell before the current one in the path
  // (puts the plant it leaves back). Anything else does nothing.
  Step step(FieldCell to);

 private:
  std::vector<std::vector<int>> cells_;  // [row - 1][column - 1]
  int rows_ = 0, columns_ = 0, plants_ = 0;
  bool hasStart_ = false;
  FieldCell start_;
  std::vector<FieldCell> path_;
};

}  // namespace pimka
