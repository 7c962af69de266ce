// The maze generator module: makes random perfect mazes for the tilt maze, keeps the record of
// the most recent maze, and writes each maze's text drawing to the console as a diagnostic.
// The app owns one for the whole run; tests make their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "games/maze/maze.hpp"

namespace pimka {

class mazegenerator {
 public:
  using Sink = std::function<void(const std::string&)>;
  using RandFunction = std::function<int64_t(int64_t)>;

  // console receives the diagnostic lines; it may be empty (nothing printed).
  explicit mazegenerator(Sink console = {});

  // When set, every draw of a generation comes from it: given n it must return a whole number
  // in 1..n (anything else is a programming error and throws std::out_of_range). Lets a caller
  // make generation repeatable; the game leaves it empty.
  RandFunction external_rand;

  // Seeds the generator's own random source. Without a call, it is seeded from the clock (in
  // seconds) the first time a number is drawn.
  void seed(uint64_t value);

  // Generates a maze of width columns and height rows (both at least 1, else
  // std::invalid_argument), prints its drawing and "Laberinto Generado", and returns a table
  // the caller owns: later generations never change it. Every is_visited is false.
  MazeTable newMaze(int width, int height);

  // Generates a maze and returns its text drawing.
  std::string generate_maze(int width, int height);

  // Prints "Laberinto W:<width> H:<height>" of the most recent maze.
  void Imprimeresultado() const;

  // A fresh maze object (the module's `new`): records width and height in the last-result
  // record and returns the object with empty cells and drawing.
  Maze create(int width, int height);

  // A whole number in 1..n (n >= 1): external_rand when set, else the own random source.
  int64_t rand(int64_t n);

  // The most recent maze: sizes from `create`, wall flags from the rendering step.
  const MazeTable& lastResult() const { return last_; }

 private:
  friend class Maze;
  void print(const std::string& line) const;

  Sink console_;
  std::optional<std::mt19937_64> generator_;
  MazeTable last_;
};

}  // namespace pimka
