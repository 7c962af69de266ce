// One maze generation: cells, carving in depth-first order, and the text drawing.
#include "games/maze/maze.hpp"

#include <stdexcept>

#include "games/maze/mazegenerator.hpp"

namespace pimka {

// Carves a maze on two parallel pictures: wall flags in `cells`, and a character board first drawn
// with every wall standing. Carving changes the flags alone; rendering then blanks the characters
// of the cleared walls and copies the flags into the owner's record. generate() resets both
// pictures before it opens the entrance and the exit, so steps called singly need the two _init
// steps first. The owner is held by pointer and supplies the random draws, so it must outlive the
// Maze and stay at its address.
const MazeCell& MazeTable::cell(int x, int y) const {
  if (x < 1 || x > width || y < 1 || y > height) {
    throw std::out_of_range("maze cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width) + " x " + std::to_string(height));
  }
  return cells[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
}

MazeCell& MazeTable::cell(int x, int y) {
  return const_cast<MazeCell&>(static_cast<const MazeTable&>(*this).cell(x, y));
}

Maze::Maze(mazegenerator& owner, int w, int h) : width(w), height(h), owner_(&owner) {
  cells.width = w;
  cells.height = h;
}

std::string Maze::generate() {
  _init_cells();
  _init_ascii_board();
  _wipe_left_wall(1, 1);            // the entrance
  _wipe_right_wall(width, height);  // the exit
  _process_neighbor_cells(1, 1);
  return _render();
}

void Maze::_init_cells() {
  cells.width = width;
  cells.height = height;
  // Replaces the whole table, so a second generate() starts with all walls up and no visited
  // marks; with old marks left, the search would find the start's neighbours visited and carve
  // nothing.
  cells.cells.assign(static_cast<size_t>(height),
                     std::vector<MazeCell>(static_cast<size_t>(width)));
}

void Maze::_init_ascii_board() {
  ascii_board.clear();
  const std::string bar = _draw_horizontal_bar();
  const std::string room = _draw_vertical_bars();
  for (int y = 1; y <= height; ++y) {
    ascii_board.push_back(_string_to_array(bar));
    ascii_board.push_back(_string_to_array(room));
  }
  // Rows share the bar between them, so one closing bar completes the board: a 3 x 2 maze gets 5
  // lines of 13 characters.
  ascii_board.push_back(_string_to_array(bar));
}

std::string Maze::_draw_horizontal_bar() const {
  std::string line;
  for (int x = 0; x < width; ++x) line += "+---";
  return line + "+";
}

std::string Maze::_draw_vertical_bars() const {
  std::string line;
  for (int x = 0; x < width; ++x) line += "|   ";
  return line + "|";
}

std::vector<std::string> Maze::_string_to_array(const std::string& text) {
  std::vector<std::string> list;
  list.reserve(text.size());
  for (char ch : text) list.emplace_back(1, ch);
  return list;
}

std::string Maze::_array_to_string(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& piece : list) text += piece;
  return text;
}

std::vector<Maze::Position> Maze::_get_neighbor_cells(int x, int y) const {
  std::vector<Position> list;
  if (x > 1) list.emplace_back(x - 1, y);
  if (x < width) list.emplace_back(x + 1, y);
  if (y < height) list.emplace_back(x, y + 1);
  if (y > 1) list.emplace_back(x, y - 1);
  return list;
}

std::vector<Maze::Position>& Maze::_shuffle(std::vector<Position>& list) {
  const int length = static_cast<int>(list.size());
  for (int round = 0; round < length; ++round) {
    // Both positions are drawn even when they turn out equal, so a list of 4 takes 8 draws.
    // Changing the number or order of draws changes the maze a given seed produces.
    const int a = _rand(length);
    const int b = _rand(length);
    if (a != b) std::swap(list[static_cast<size_t>(a - 1)], list[static_cast<size_t>(b - 1)]);
  }
  return list;
}

int Maze::_rand(int n) {
  return static_cast<int>(owner_->rand(n));
}

void Maze::removeWallBetween(Position from, Position to) {
  const auto [x, y] = from;
  // The two cells must be adjacent: whatever is not left, right or below is taken as above,
  // without a check.
  if (to.first == x - 1) {
    _wipe_left_wall(x, y);
  } else if (to.first == x + 1) {
    _wipe_right_wall(x, y);
  } else if (to.second == y + 1) {
    _wipe_bottom_wall(x, y);
  } else {
    _wipe_top_wall(x, y);
  }
}

void Maze::_process_neighbor_cells(int x, int y) {
  // Each frame is one cell whose shuffled neighbours are tried in turn, exactly as the
  // recursive search would: a neighbour's own neighbours are all tried before the next one.
  struct Frame {
    Position at;
    std::vector<Position> next;
    size_t tried = 0;
  };
  std::vector<Frame> stack;
  auto enter = [&](Position at) {
    // Marked on entry, not when its frame is popped, so a cell still on the stack cannot be
    // entered again and close a loop.
    cells.cell(at.first, at.second).is_visited = true;
    std::vector<Position> next = _get_neighbor_cells(at.first, at.second);
    _shuffle(next);
    stack.push_back(Frame{at, std::move(next), 0});
  };
  enter({x, y});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.tried == top.next.size()) {
      stack.pop_back();
      continue;
    }
    const Position neighbour = top.next[top.tried++];
    // Tested when the neighbour's turn comes, since a deeper branch may have reached it after the
    // list was made. Skipping it leaves this wall standing.
    if (cells.cell(neighbour.first, neighbour.second).is_visited) continue;
    removeWallBetween(top.at, neighbour);
    enter(neighbour);  // invalidates `top`
  }
}

std::string Maze::_render() {
  MazeTable& last = owner_->last_;
  // The sizes go in before the loop because last.cell() checks its bounds against them.
  last.width = width;
  last.height = height;
  last.cells.assign(static_cast<size_t>(height), std::vector<MazeCell>(static_cast<size_t>(width)));
  // Lines and characters counted from 1, as in the drawing's description.
  auto blank = [this](int line, int from, int to) {
    auto& chars = ascii_board[static_cast<size_t>(line - 1)];
    for (int i = from; i <= to; ++i) chars[static_cast<size_t>(i - 1)] = " ";
  };
  for (int y = 1; y <= height; ++y) {
    for (int x = 1; x <= width; ++x) {
      const MazeCell& c = cells.cell(x, y);
      const int left = 4 * (x - 1) + 1;
      if (!c.left_wall) blank(2 * y, left, left);
      if (!c.right_wall) blank(2 * y, 4 * x + 1, 4 * x + 1);
      if (!c.top_wall) blank(2 * (y - 1) + 1, left + 1, left + 3);
      if (!c.bottom_wall) blank(2 * y + 1, left + 1, left + 3);
      MazeCell& record = last.cell(x, y);
      record = c;
      // Table equality compares this mark too, so clearing it lets records be compared by size and
      // walls.
      record.is_visited = false;
    }
  }
  std::string text;
  for (const auto& line : ascii_board) text += _array_to_string(line) + "\n";
  return text;
}

void Maze::_wipe_left_wall(int x, int y) {
  cells.cell(x, y).left_wall = false;
  // Without the guard, opening the entrance at (1, 1) would ask cell() for column 0 and throw.
  if (x > 1) cells.cell(x - 1, y).right_wall = false;
}

void Maze::_wipe_right_wall(int x, int y) {
  cells.cell(x, y).right_wall = false;
  if (x < width) cells.cell(x + 1, y).left_wall = false;
}

void Maze::_wipe_top_wall(int x, int y) {
  cells.cell(x, y).top_wall = false;
  if (y > 1) cells.cell(x, y - 1).bottom_wall = false;
}

void Maze::_wipe_bottom_wall(int x, int y) {
  cells.cell(x, y).bottom_wall = false;
  if (y < height) cells.cell(x, y + 1).top_wall = false;
}

}  // namespace pimka
