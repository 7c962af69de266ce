// A grid of cells laid on the canvas: cell (column, row), both from 1 at the top left, to the
// canvas point at its centre and back. Word search, blocks, harvest, the shape games and the
// memory game place their cells with it.
#pragma once

#include <optional>

#include "engine/display/geometry.hpp"

namespace pimka {

struct Cell {
  int col = 0, row = 0;  // from 1
  bool operator==(const Cell&) const = default;
};

class Board {
 public:
  // `cols` x `rows` cells of cellWidth x cellHeight whose top left corner is (left, top).
  // Fewer than one column or row, or a cell size of 0 or less, is std::invalid_argument.
  Board(int cols, int rows, double cellWidth, double cellHeight, double left, double top);
  // The same board with its centre at (centreX, centreY).
  static Board centred(int cols, int rows, double cellWidth, double cellHeight, double centreX,
                       double centreY);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  double cellWidth() const { return cellWidth_; }
  double cellHeight() const { return cellHeight_; }
  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return cols_ * cellWidth_; }
  double height() const { return rows_ * cellHeight_; }

  // The centre of a cell (any column and row, also outside the board).
  pk::Vec2 centre(Cell cell) const;
  // The cell whose square holds the point; none outside the board. A point on the line
  // between two cells belongs to the right or lower one.
  std::optional<Cell> cellAt(pk::Vec2 point) const;
  bool contains(Cell cell) const;

 private:
  int cols_, rows_;
  double cellWidth_, cellHeight_, left_, top_;
};

}  // namespace pimka
