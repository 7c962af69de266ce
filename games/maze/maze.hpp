// One maze generation: the grid of cells with their wall flags, the text drawing, and the
// steps that carve a perfect maze by a randomised depth-first search from the top-left cell.
// A Maze is made by its mazegenerator (mazegenerator::create), which holds the random source
// and the last-result record that rendering fills.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pimka {

class mazegenerator;

// One square cell. A wall flag is true while the wall stands.
struct MazeCell {
  bool left_wall = true;
  bool right_wall = true;
  bool top_wall = true;
  bool bottom_wall = true;
  bool is_visited = false;

  bool operator==(const MazeCell&) const = default;
};

// A maze as a table of wall flags: cells[row - 1][column - 1], rows top to bottom.
struct MazeTable {
  int width = 0;   // columns
  int height = 0;  // rows
  std::vector<std::vector<MazeCell>> cells;

  // The cell at column x, row y, both counted from 1. Throws std::out_of_range outside.
  const MazeCell& cell(int x, int y) const;
  MazeCell& cell(int x, int y);

  bool operator==(const MazeTable&) const = default;
};

class Maze {
 public:
  // A grid position as (column, row), both from 1.
  using Position = std::pair<int, int>;
  // The text drawing: one list of one-character strings per line.
  using Board = std::vector<std::vector<std::string>>;

  int width;
  int height;
  MazeTable cells;  // the cells of this generation, with their is_visited marks
  Board ascii_board;

  // Generates the maze and returns its text drawing (2 * height + 1 lines of 4 * width + 1
  // characters, each line followed by a newline). Fills the owner's last-result record.
  std::string generate();

  // The steps of a generation, public so each can be checked on its own.
  void _init_cells();
  void _init_ascii_board();
  std::string _draw_horizontal_bar() const;
  std::string _draw_vertical_bars() const;
  static std::vector<std::string> _string_to_array(const std::string& text);
  // Carves from (x, y) in depth-first order with an explicit stack, so the depth of the
  // search never touches the call stack, however large the maze.
  void _process_neighbor_cells(int x, int y);
  // The neighbours inside the grid in the order left, right, below, above.
  std::vector<Position> _get_neighbor_cells(int x, int y) const;
  // Swaps two positions drawn with _rand, as many times as the list has entries.
  std::vector<Position>& _shuffle(std::vector<Position>& list);
  // A whole number from 1 to n, from the owner's random source.
  int _rand(int n);
  std::string _render();
  // Each wipe clears the wall on both sides when the neighbour exists (the flags of a shared
  // wall always agree); on the border it clears the one flag.
  void _wipe_left_wall(int x, int y);
  void _wipe_right_wall(int x, int y);
  void _wipe_top_wall(int x, int y);
  void _wipe_bottom_wall(int x, int y);
  static std::string _array_to_string(const std::vector<std::string>& list);

 private:
  friend class mazegenerator;
  Maze(mazegenerator& owner, int width, int height);

  void removeWallBetween(Position from, Position to);

  mazegenerator* owner_;
};

}  // namespace pimka
