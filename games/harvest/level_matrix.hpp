// A harvest level as the CSV reader returns it: rows of cells, top row first, each cell a
// number or nothing (an empty or non-numeric field). The game reads 0 as a hedge, 1 as a
// plant, 2 as the start; anything else is bare ground.
#pragma once

#include <optional>
#include <vector>

namespace pimka {

struct LevelMatrix {
  using Cell = std::optional<double>;

  std::vector<std::vector<Cell>> rows;
  // The position (from 1) of the last non-empty field of the first row, as the reader saw
  // the text (a field that is no number still counts); cells beyond it are not part of the
  // field. 0 for an empty matrix.
  int columns = 0;

  bool empty() const { return rows.empty(); }
  int rowCount() const { return static_cast<int>(rows.size()); }
  int columnCount() const { return columns; }
  // The cell at row and column, both from 1; nothing outside the rows or past a row's end.
  Cell at(int row, int column) const;

  bool operator==(const LevelMatrix&) const = default;
};

}  // namespace pimka
