// A harvest level's cells, looked up by row and column.
#include "games/harvest/level_matrix.hpp"

namespace pimka {

LevelMatrix::Cell LevelMatrix::at(int row, int column) const {
  if (row < 1 || row > rowCount() || column < 1) return std::nullopt;
  const auto& cells = rows[static_cast<size_t>(row - 1)];
  if (static_cast<size_t>(column) > cells.size()) return std::nullopt;
  return cells[static_cast<size_t>(column - 1)];
}

}  // namespace pimka
