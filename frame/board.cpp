// Grid cells and canvas points.
#include "frame/board.hpp"

#include <cmath>
#include <stdexcept>

namespace pimka {

// Converts both ways between one-based cells and canvas points, in double precision, using the one
// top left corner and cell size fixed at construction.
Board::Board(int cols, int rows, double cellWidth, double cellHeight, double left, double top)
    : cols_(cols),
      rows_(rows),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      left_(left),
      top_(top) {
  // The negated form !(size > 0) also refuses a NaN size, which size <= 0 would let in.
  if (cols < 1 || rows < 1 || !(cellWidth > 0) || !(cellHeight > 0)) {
    throw std::invalid_argument("Board: a board needs at least one cell of a positive size");
  }
}

Board Board::centred(int cols, int rows, double cellWidth, double cellHeight, double centreX,
                     double centreY) {
  return Board(cols, rows, cellWidth, cellHeight, centreX - cols * cellWidth / 2,
               centreY - rows * cellHeight / 2);
}

pk::Vec2 Board::centre(Cell cell) const {
  return {static_cast<float>(left_ + (cell.col - 0.5) * cellWidth_),
          static_cast<float>(top_ + (cell.row - 0.5) * cellHeight_)};
}

std::optional<Cell> Board::cellAt(pk::Vec2 point) const {
  // Floor rather than a cast: half a cell left of the board gives -1 and is refused, where
  // truncation would give column 0.
  const double c = std::floor((point.x - left_) / cellWidth_);
  const double r = std::floor((point.y - top_) / cellHeight_);
  // Tested as doubles, before the casts, so a far-off or NaN point never reaches an int
  // conversion.
  if (!(c >= 0 && c < cols_ && r >= 0 && r < rows_)) return std::nullopt;
  return Cell{static_cast<int>(c) + 1, static_cast<int>(r) + 1};
}

bool Board::contains(Cell cell) const {
  return cell.col >= 1 && cell.col <= cols_ && cell.row >= 1 && cell.row <= rows_;
}

}  // namespace pimka
