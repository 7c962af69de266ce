// The blocks puzzle table: each puzzle a 6 x 6 board in row-major order (rows top to bottom,
// columns left to right) where 1..9 is the colour code of the piece a cell belongs to and 10
// an empty cell. All cells of one code form one piece. The table itself is generated (see
// tools/levelgen/bloques_puzzles.py); this header is its interface.
#pragma once

#include <array>
#include <span>

namespace pimka::bloques_colores {

inline constexpr int kBoardSize = 6;
inline constexpr int kEmptyCell = 10;
using Puzzle = std::array<int, kBoardSize * kBoardSize>;

// Every puzzle, puzzle 1 first. The game never plays the last row.
extern const std::span<const Puzzle> DOTS;

// Puzzle n, from 1 to nMAXpuzzles(); any other n is a programming error (std::out_of_range).
const Puzzle& puzzlenivel(int n);

// The number of rows of DOTS.
int nMAXpuzzles();

}  // namespace pimka::bloques_colores
