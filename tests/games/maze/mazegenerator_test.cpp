// The maze generator: perfect mazes of any size, the text drawing, repeatable generation and
// the ownership of the returned table.
#include "games/maze/mazegenerator.hpp"

#include <gtest/gtest.h>

#include <queue>
#include <sstream>
#include <string>
#include <vector>

namespace pimka {
namespace {

// Builds mazes through `mazegenerator` and checks both results it gives, the table of wall flags
// and the text drawn from it. The helpers walk a table by its 1-based `cell(x, y)`: one counts the
// openings, one floods the maze from the entrance, and one compares the two sides of each wall.
// The size-driven tests apply them to a list of sizes, while the single tests fix the draws
// through `external_rand` or a seed to pin down one exact outcome.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every neighbour pair agrees on its shared wall, and only the entrance and the exit are open
// on the border.
void expectConsistentWalls(const MazeTable& t) {
  for (int y = 1; y <= t.height; ++y) {
    for (int x = 1; x <= t.width; ++x) {
      const MazeCell& c = t.cell(x, y);
      // Looking only right and down meets each inner wall once and keeps the neighbour's index
      // inside the grid.
      if (x < t.width) {
        EXPECT_EQ(c.right_wall, t.cell(x + 1, y).left_wall) << x << "," << y;
      }
      if (y < t.height) {
        EXPECT_EQ(c.bottom_wall, t.cell(x, y + 1).top_wall) << x << "," << y;
      }
      // The entrance is the left side of cell (1, 1) and the exit the right side of the last cell.
      // Both conditions can hold for one cell, as in a maze one column wide.
      if (x == 1) {
        EXPECT_EQ(c.left_wall, y != 1) << "left border at row " << y;
      }
      if (x == t.width) {
        EXPECT_EQ(c.right_wall, y != t.height) << "right border at row " << y;
      }
      if (y == 1) {
        EXPECT_TRUE(c.top_wall) << "top border at column " << x;
      }
      if (y == t.height) {
        EXPECT_TRUE(c.bottom_wall) << "bottom border at column " << x;
      }
    }
  }
}

// Counts a shared wall from its left or upper cell only, so no opening counts twice and the
// entrance and exit do not count at all. A 2 x 1 maze gives 1. The opposite flags are left to
// `expectConsistentWalls`.
int openInnerWalls(const MazeTable& t) {
  int open = 0;
  for (int y = 1; y <= t.height; ++y) {
    for (int x = 1; x <= t.width; ++x) {
      if (x < t.width && !t.cell(x, y).right_wall) ++open;
      if (y < t.height && !t.cell(x, y).bottom_wall) ++open;
    }
  }
  return open;
}

// Breadth-first flood with an explicit queue, so even the 400 x 300 maze needs no deep recursion.
// The count starts at 1 for the entrance cell itself.
int reachableFromEntrance(const MazeTable& t) {
  std::vector<bool> seen(static_cast<size_t>(t.width * t.height), false);
  int count = 1;
  seen[0] = true;
  std::queue<std::pair<int, int>> todo;
  todo.push({1, 1});
  while (!todo.empty()) {
    // The pair is copied, because `pop` destroys the front element.
    auto [x, y] = todo.front();
    todo.pop();
    const MazeCell& c = t.cell(x, y);
    std::vector<std::pair<int, int>> next;
    // The border tests matter beside the wall flags: the entrance has no left wall and the exit no
    // right wall, so the flags alone would lead out of the grid.
    if (x > 1 && !c.left_wall) next.push_back({x - 1, y});
    if (x < t.width && !c.right_wall) next.push_back({x + 1, y});
    if (y > 1 && !c.top_wall) next.push_back({x, y - 1});
    if (y < t.height && !c.bottom_wall) next.push_back({x, y + 1});
    for (auto p : next) {
      // Row by row from zero: cell (2, 3) of a maze 4 wide has index 2 * 4 + 1 = 9.
      const size_t index = static_cast<size_t>((p.second - 1) * t.width + (p.first - 1));
      if (!seen[index]) {
        // Marked when queued rather than when taken out, so a cell reached from two sides is still
        // counted once.
        seen[index] = true;
        ++count;
        todo.push(p);
      }
    }
  }
  return count;
}

// A fixed sequence of draws, folded into 1..n.
mazegenerator::RandFunction sequence(std::vector<int64_t> values, int* calls = nullptr) {
  // The position is held by a shared pointer because a `std::function` copies its closure; all
  // copies then go on through one sequence. It also lets the lambda advance the position without
  // being mutable.
  auto index = std::make_shared<size_t>(0);
  return [values, index, calls](int64_t n) {
    if (calls) ++*calls;
    const int64_t v = values[(*index)++ % values.size()];
    // A value of 7 with n = 3 becomes 7 % 3 + 1 = 2. The values must not be negative, or the
    // result could fall below 1.
    return v % n + 1;
  };
}

struct Size {
  int width;
  int height;
};

class MazeSizes : public ::testing::TestWithParam<Size> {};

TEST_P(MazeSizes, EveryMazeIsASpanningTreeWithEntranceAndExit) {
  const Size size = GetParam();
  // Three seeds for the game's sizes; one is enough for the huge maze (it is about depth).
  const std::vector<uint64_t> seeds =
      size.width * size.height > 10000 ? std::vector<uint64_t>{1} : std::vector<uint64_t>{1, 2, 77};
  for (uint64_t seed : seeds) {
    mazegenerator generator;
    generator.seed(seed);
    const MazeTable t = generator.newMaze(size.width, size.height);
    ASSERT_EQ(t.width, size.width);
    ASSERT_EQ(t.height, size.height);
    // The table is stored as rows of cells, so the outer size is the height and the inner one the
    // width.
    ASSERT_EQ(t.cells.size(), static_cast<size_t>(size.height));
    for (const auto& row : t.cells) ASSERT_EQ(row.size(), static_cast<size_t>(size.width));
    // n - 1 open inner walls and every cell reachable: a tree over all cells.
    EXPECT_EQ(openInnerWalls(t), size.width * size.height - 1) << "seed " << seed;
    EXPECT_EQ(reachableFromEntrance(t), size.width * size.height) << "seed " << seed;
    expectConsistentWalls(t);
    // Visit marks must not be left behind in a table that is handed out.
    for (const auto& row : t.cells) {
      for (const MazeCell& c : row) EXPECT_FALSE(c.is_visited);
    }
  }
}

TEST_P(MazeSizes, DrawingHasTheGridShapeAndShowsEveryWall) {
  const Size size = GetParam();
  mazegenerator generator;
  generator.seed(5);
  const std::string text = generator.generate_maze(size.width, size.height);
  // Stops the test here on empty text, since `back` may not be called on an empty string.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const auto lines = splitLines(text);
  // Refers to the record behind the text just drawn, so no other maze may be made while it is in
  // use.
  const MazeTable& t = generator.lastResult();
  // Each row of cells takes a wall line and a room line, plus one closing line; each column takes
  // four characters, plus one closing character. A 3 x 3 maze is 7 lines of 13 characters.
  ASSERT_EQ(lines.size(), static_cast<size_t>(2 * size.height + 1));
  for (const auto& line : lines) ASSERT_EQ(line.size(), static_cast<size_t>(4 * size.width + 1));
  std::string fullBar;
  for (int x = 0; x < size.width; ++x) fullBar += "+---";
  fullBar += "+";
  EXPECT_EQ(lines.front(), fullBar);
  EXPECT_EQ(lines.back(), fullBar);
  EXPECT_EQ(lines[1][0], ' ') << "entrance";
  // The last room line stands just above the bottom border.
  EXPECT_EQ(lines[static_cast<size_t>(2 * size.height - 1)].back(), ' ') << "exit";
  // Each wall flag of the record shows in the drawing: '|' or "---" while it stands.
  for (int y = 1; y <= size.height; ++y) {
    for (int x = 1; x <= size.width; ++x) {
      const MazeCell& c = t.cell(x, y);
      const std::string& room = lines[static_cast<size_t>(2 * y - 1)];
      EXPECT_EQ(room[static_cast<size_t>(4 * (x - 1))], c.left_wall ? '|' : ' ');
      EXPECT_EQ(room[static_cast<size_t>(4 * x)], c.right_wall ? '|' : ' ');
      EXPECT_EQ(room.substr(static_cast<size_t>(4 * (x - 1) + 1), 3), "   ");
      // The line below one row is the line above the next, so an inner wall is compared with the
      // flags of both its cells.
      const std::string& above = lines[static_cast<size_t>(2 * y - 2)];
      const std::string& below = lines[static_cast<size_t>(2 * y)];
      EXPECT_EQ(above.substr(static_cast<size_t>(4 * (x - 1) + 1), 3), c.top_wall ? "---" : "   ");
      EXPECT_EQ(below.substr(static_cast<size_t>(4 * (x - 1) + 1), 3),
                c.bottom_wall ? "---" : "   ");
      EXPECT_EQ(above[static_cast<size_t>(4 * (x - 1))], '+');
    }
  }
}

// The game's sizes (up to 29 x 16), thin strips, and sizes far beyond any call stack's reach.
INSTANTIATE_TEST_SUITE_P(Sizes, MazeSizes,
                         ::testing::Values(Size{1, 1}, Size{2, 1}, Size{1, 6}, Size{3, 3},
                                           Size{11, 8}, Size{15, 8}, Size{29, 16}, Size{400, 300}),
                         [](const auto& info) {
                           // Test names in GoogleTest take no spaces or punctuation, so the sizes
                           // are joined by a letter, as in 29x16.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(MazeGenerator, OneByOneMazeIsOpenLeftAndRightOnly) {
  mazegenerator generator;
  const MazeTable t = generator.newMaze(1, 1);
  const MazeCell& c = t.cell(1, 1);
  EXPECT_FALSE(c.left_wall);
  EXPECT_FALSE(c.right_wall);
  EXPECT_TRUE(c.top_wall);
  EXPECT_TRUE(c.bottom_wall);
  // The single cell is entrance and exit at once, which leaves its room line as five blanks.
  EXPECT_EQ(generator.generate_maze(1, 1), "+---+\n     \n+---+\n");
}

TEST(MazeGenerator, CarvingGoesDepthFirstInNeighbourOrderWhenNoSwapIsDrawn) {
  // Drawing 1 every time never swaps, so each cell tries left, right, below, above in that
  // order: the search runs right along the top row, down, left along the next row, and so on.
  mazegenerator generator;
  generator.external_rand = [](int64_t) { return int64_t{1}; };
  const std::string text = generator.generate_maze(3, 3);
  // The result is one corridor: right along row 1, down at column 3, left along row 2, down at
  // column 1 and right to the exit. That makes 8 openings for 9 cells.
  EXPECT_EQ(text,
            "+---+---+---+\n"
            "            |\n"
            "+---+---+   +\n"
            "|           |\n"
            "+   +---+---+\n"
            "|            \n"
            "+---+---+---+\n");
}

TEST(MazeGenerator, ShuffleSwapsTheDrawnPositionsOncePerEntry) {
  mazegenerator generator;
  // Three entries, three rounds, six draws: (1, 3) swaps, (2, 2) does nothing, (2, 3) swaps.
  std::vector<int64_t> draws{1, 3, 2, 2, 2, 3};
  size_t next = 0;
  int calls = 0;
  generator.external_rand = [&](int64_t n) {
    // Every draw asks for a position in the whole list, so n stays at 3 through all the rounds.
    EXPECT_EQ(n, 3);
    ++calls;
    // Wrapping round keeps a surplus draw in bounds, so it shows up in the call count instead of
    // reading past the end.
    return draws[next++ % draws.size()];
  };
  Maze maze = generator.create(3, 1);
  std::vector<Maze::Position> list{{1, 1}, {2, 1}, {3, 1}};
  // Bound as a reference so that the next check can compare addresses.
  std::vector<Maze::Position>& result = maze._shuffle(list);
  EXPECT_EQ(&result, &list) << "shuffles in place";
  EXPECT_EQ(calls, 6);
  // Calling the entries A, B, C: the first round gives C, B, A, the second changes nothing, and
  // the third gives C, A, B.
  EXPECT_EQ(list, (std::vector<Maze::Position>{{3, 1}, {1, 1}, {2, 1}}));
}

TEST(MazeGenerator, NeighboursComeLeftRightBelowAboveInsideTheGrid) {
  mazegenerator generator;
  Maze maze = generator.create(3, 3);
  using P = std::vector<Maze::Position>;
  // Rows grow downwards, so (2, 3) is below (2, 2). The corners below keep the same order and just
  // drop the cells outside the grid.
  EXPECT_EQ(maze._get_neighbor_cells(2, 2), (P{{1, 2}, {3, 2}, {2, 3}, {2, 1}}));
  EXPECT_EQ(maze._get_neighbor_cells(1, 1), (P{{2, 1}, {1, 2}}));
  EXPECT_EQ(maze._get_neighbor_cells(3, 3), (P{{2, 3}, {3, 2}}));
}

TEST(MazeGenerator, ExternalRandMakesGenerationRepeatable) {
  const std::vector<int64_t> draws{7, 3, 12, 5, 1, 9, 4, 4, 8, 2, 6, 11, 0, 13};
  int calls = 0;
  mazegenerator first;
  first.seed(1);
  first.external_rand = sequence(draws, &calls);
  const MazeTable a = first.newMaze(15, 8);
  // Shows that the supplied function was really asked.
  EXPECT_GT(calls, 0);
  mazegenerator second;
  second.seed(999);  // its own source must not matter
  second.external_rand = sequence(draws);
  const MazeTable b = second.newMaze(15, 8);
  EXPECT_EQ(a, b);
  // The second mazes match too: both sequences carry on from the same place, which needs both
  // generators to have used equally many draws.
  EXPECT_EQ(first.generate_maze(15, 8), second.generate_maze(15, 8));
}

TEST(MazeGenerator, SameSeedGivesTheSameMazeAndSeedsDiffer) {
  mazegenerator a, b, c;
  a.seed(42);
  b.seed(42);
  c.seed(43);
  // Each generator makes a single maze after seeding, so the comparison starts from the seed's
  // first draw in all three.
  const MazeTable ma = a.newMaze(20, 12);
  EXPECT_EQ(ma, b.newMaze(20, 12));
  EXPECT_NE(ma, c.newMaze(20, 12));
}

TEST(MazeGenerator, ReturnedTableIsNotChangedByLaterMazes) {
  mazegenerator generator;
  generator.seed(3);
  const MazeTable first = generator.newMaze(9, 7);
  const MazeTable copy = first;
  // The same size comes first, as storage shared with the earlier result would be overwritten in
  // place; the next maze then changes the shape as well.
  generator.newMaze(9, 7);
  generator.newMaze(4, 12);
  EXPECT_EQ(first, copy);
  EXPECT_EQ(generator.lastResult().width, 4);
  EXPECT_EQ(generator.lastResult().height, 12);
}

TEST(MazeGenerator, ConsoleGetsTheDrawingThenTheDoneLineAndTheSizeLine) {
  std::vector<std::string> console;
  // The callback holds `console` by reference, so the vector is declared first and outlives the
  // generator.
  mazegenerator generator([&](const std::string& line) { console.push_back(line); });
  generator.seed(8);
  generator.newMaze(4, 2);
  // Two rows draw as 5 lines, and the done line makes 6.
  ASSERT_EQ(console.size(), 2u * 2 + 1 + 1);
  EXPECT_EQ(console.front(), "+---+---+---+---+");
  EXPECT_EQ(console.back(), "Laberinto Generado");
  // The drawing lines are the rendered text, one console line each.
  std::string joined;
  // Leaves out the last entry, the done line, and puts back the line breaks that the console lines
  // lack.
  for (size_t i = 0; i + 1 < console.size(); ++i) joined += console[i] + "\n";
  mazegenerator again;
  again.seed(8);
  EXPECT_EQ(joined, again.generate_maze(4, 2));
  // Emptied so that the size line can be compared as the whole output.
  console.clear();
  generator.Imprimeresultado();
  EXPECT_EQ(console, std::vector<std::string>{"Laberinto W:4 H:2"});
}

TEST(MazeGenerator, InvalidSizesAndBadDrawsAreReported) {
  mazegenerator generator;
  EXPECT_THROW(generator.newMaze(0, 5), std::invalid_argument);
  EXPECT_THROW(generator.newMaze(5, -1), std::invalid_argument);
  // One above the allowed range 1..n; the zero further down is one below it. The generator is used
  // again after each throw, so a failed call must not stop the next from reporting its own error.
  generator.external_rand = [](int64_t n) { return n + 1; };
  EXPECT_THROW(generator.newMaze(3, 3), std::out_of_range);
  generator.external_rand = [](int64_t) { return int64_t{0}; };
  EXPECT_THROW(generator.newMaze(3, 3), std::out_of_range);
}

}  // namespace
}  // namespace pimka
