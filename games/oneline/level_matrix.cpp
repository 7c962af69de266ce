// A harvest level's cells, with the field's column count.
#include "games/oneline/level_matrix.hpp"

namespace pimka {

// The last filled cell of the first row sets the width: filled, empty, filled, empty gives 3.
int LevelMatrix::columnCount() const {
  if (rows.empty()) return 0;
  const auto& first = rows.front();
  for (size_t i = first.size(); i > 0; --i) {
    if (first[i - 1].has_value()) return static_cast<int>(i);
  }
  return 0;
}

// Row and column count from 1; the column is checked against its own row's length, not
// columnCount().
LevelMatrix::Cell LevelMatrix::at(int row, int column) const {
  if (row < 1 || row > rowCount() || column < 1) return std::nullopt;
  const auto& cells = rows[static_cast<size_t>(row - 1)];
  if (static_cast<size_t>(column) > cells.size()) return std::nullopt;
  return cells[static_cast<size_t>(column - 1)];
}

}  // namespace pimka
