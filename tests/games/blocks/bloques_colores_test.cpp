// The blocks puzzle table: the given first puzzles, the shape of every row, and pieces that
// grow in number from two to nine.
#include "games/blocks/bloques_colores.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace pimka {
namespace {

using bloques_colores::DOTS;
using bloques_colores::kEmptyCell;
using bloques_colores::nMAXpuzzles;
using bloques_colores::Puzzle;
using bloques_colores::puzzlenivel;

// The cells (as row * 6 + column, from 0) of each colour code.
std::map<int, std::vector<int>> piecesOf(const Puzzle& p) {
  std::map<int, std::vector<int>> pieces;
  for (int i = 0; i < 36; ++i) {
    // Cells are pushed in index order, so each list is ascending. In puzzle 1, code 1 fills
    // indexes 7 to 10, 14 and 15, and empty cells get no entry in the map.
    if (p[static_cast<size_t>(i)] != kEmptyCell) pieces[p[static_cast<size_t>(i)]].push_back(i);
  }
  return pieces;
}

// Flood fill from the first cell across shared edges; cells that touch only at a corner do not
// count as joined. An empty list is refused first because front() needs an element.
bool fourConnected(const std::vector<int>& cells) {
  if (cells.empty()) return false;
  const std::set<int> all(cells.begin(), cells.end());
  std::set<int> seen{cells.front()};
  std::vector<int> todo{cells.front()};
  while (!todo.empty()) {
    const int c = todo.back();
    todo.pop_back();
    const int r = c / 6, k = c % 6;
    const int next[4][2] = {{r - 1, k}, {r + 1, k}, {r, k - 1}, {r, k + 1}};
    for (const auto& n : next) {
      // Row and column are checked apart so that a step cannot wrap round the board: indexes 5 and
      // 6 differ by one, but are the end of row 0 and the start of row 1.
      if (n[0] < 0 || n[0] > 5 || n[1] < 0 || n[1] > 5) continue;
      const int cell = n[0] * 6 + n[1];
      // The insert succeeds once per cell, so no cell is queued twice and the loop ends.
      if (all.count(cell) && seen.insert(cell).second) todo.push_back(cell);
    }
  }
  // Only members of all enter seen, so equal sizes mean that every cell was reached.
  return seen.size() == all.size();
}

TEST(BlocksPuzzles, FirstTwoPuzzlesAreTheGivenOnes) {
  const Puzzle one{10, 10, 10, 10, 10, 10, 10, 1,  1,  1, 1, 10, 10, 10, 1,  1,  10, 10,
                   10, 10, 3,  3,  10, 10, 10, 3,  3,  3, 3, 10, 10, 10, 10, 10, 10, 10};
  const Puzzle two{10, 10, 10, 10, 10, 10, 10, 10, 2,  2,  2,  10, 10, 5,  5,  2,  2,  10,
                   10, 5,  5,  2,  10, 10, 10, 10, 5,  5,  10, 10, 10, 10, 10, 10, 10, 10};
  EXPECT_EQ(puzzlenivel(1), one);
  EXPECT_EQ(puzzlenivel(2), two);
}

TEST(BlocksPuzzles, TableHasSixtyPlayedPuzzlesAndIsReachedByNumber) {
  // The last row is never played, so sixty played puzzles need sixty-one rows.
  EXPECT_GE(nMAXpuzzles(), 61);
  EXPECT_EQ(static_cast<size_t>(nMAXpuzzles()), DOTS.size());
  for (int n = 1; n <= nMAXpuzzles(); ++n) {
    // Addresses are compared, so puzzlenivel must return the table's own row, not an equal copy;
    // number n is row n - 1.
    EXPECT_EQ(&puzzlenivel(n), &DOTS[static_cast<size_t>(n - 1)]);
  }
  EXPECT_THROW(puzzlenivel(0), std::out_of_range);
  EXPECT_THROW(puzzlenivel(nMAXpuzzles() + 1), std::out_of_range);
}

TEST(BlocksPuzzles, EveryPuzzleIsAShapeOfWholePieces) {
  std::set<Puzzle> seen;
  for (int n = 1; n <= nMAXpuzzles(); ++n) {
    SCOPED_TRACE("puzzle " + std::to_string(n));
    const Puzzle& p = puzzlenivel(n);
    for (int v : p) EXPECT_TRUE(v >= 1 && v <= 10) << v;
    const auto pieces = piecesOf(p);
    EXPECT_GE(pieces.size(), 2u);
    EXPECT_LE(pieces.size(), 9u);
    std::vector<int> shape;
    for (const auto& [code, cells] : pieces) {
      // One code is one piece: it moves as a whole, so its cells must hang together.
      EXPECT_TRUE(fourConnected(cells)) << "piece " << code << " falls apart";
      EXPECT_GE(cells.size(), 2u) << "piece " << code;
      shape.insert(shape.end(), cells.begin(), cells.end());
    }
    // Pieces that each hang together can still lie apart, so the union of their cells is tested
    // too.
    EXPECT_TRUE(fourConnected(shape)) << "the outline falls apart";
    EXPECT_TRUE(seen.insert(p).second) << "the same puzzle twice";
  }
}

TEST(BlocksPuzzles, PiecesGrowFromTwoToNine) {
  size_t previous = 0;
  for (int n = 1; n <= nMAXpuzzles(); ++n) {
    const size_t pieces = piecesOf(puzzlenivel(n)).size();
    if (n <= 8) {
      EXPECT_TRUE(pieces >= 2 && pieces <= 4) << "puzzle " << n << ": " << pieces;
    }
    // Equal counts pass; only a drop fails. The unplayed last row is held to this as well.
    EXPECT_GE(pieces, previous) << "puzzle " << n;
    previous = pieces;
  }
  EXPECT_EQ(piecesOf(puzzlenivel(nMAXpuzzles() - 1)).size(), 9u) << "the last played puzzle";
}

}  // namespace
}  // namespace pimka
