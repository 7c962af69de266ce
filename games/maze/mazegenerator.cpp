// The maze generator module: random source, last-result record, console diagnostics.
#include "games/maze/mazegenerator.hpp"

#include <ctime>
#include <stdexcept>
#include <utility>

namespace pimka {

// Supplies the random draws for carving and keeps the record that rendering fills. newMaze runs a
// whole generation through generate_maze, prints the returned text, then copies the record into a
// table for the caller. Each new maze overwrites the record, so that copy is made before another
// generation can start.
mazegenerator::mazegenerator(Sink console) : console_(std::move(console)) {}

void mazegenerator::seed(uint64_t value) {
  generator_.emplace(value);
}

int64_t mazegenerator::rand(int64_t n) {
  if (n < 1) throw std::invalid_argument("mazegenerator::rand: n must be at least 1");
  // Takes precedence even after seed(), and the own source does not advance meanwhile. The range
  // check matters because shuffling uses the value less one as a list index.
  if (external_rand) {
    const int64_t value = external_rand(n);
    if (value < 1 || value > n) {
      throw std::out_of_range("external_rand(" + std::to_string(n) + ") returned " +
                              std::to_string(value) + ", outside 1.." + std::to_string(n));
    }
    return value;
  }
  if (!generator_) generator_.emplace(static_cast<uint64_t>(std::time(nullptr)));
  std::uniform_int_distribution<int64_t> pick(1, n);
  return pick(*generator_);
}

Maze mazegenerator::create(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("a maze needs at least one column and one row, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
  // The cells still belong to the previous maze until rendering replaces them, so wall flags must
  // not be read from the record in between.
  last_.width = width;
  last_.height = height;
  return Maze(*this, width, height);
}

std::string mazegenerator::generate_maze(int width, int height) {
  Maze maze = create(width, height);
  return maze.generate();
}

MazeTable mazegenerator::newMaze(int width, int height) {
  const std::string text = generate_maze(width, height);
  // One console line per drawing line, so the drawing reads the same in any log.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    print(text.substr(start, end - start));
    // Steps past the newline; as the drawing ends with one, the loop stops there without printing
    // an empty line.
    start = end + 1;
  }
  MazeTable fresh;
  fresh.width = last_.width;
  fresh.height = last_.height;
  fresh.cells.assign(static_cast<size_t>(fresh.height),
                     std::vector<MazeCell>(static_cast<size_t>(fresh.width)));
  for (int y = 1; y <= fresh.height; ++y) {
    for (int x = 1; x <= fresh.width; ++x) {
      MazeCell flags = last_.cell(x, y);
      flags.is_visited = false;
      fresh.cell(x, y) = flags;
    }
  }
  print("Laberinto Generado");
  return fresh;
}

void mazegenerator::Imprimeresultado() const {
  print("Laberinto W:" + std::to_string(last_.width) + " H:" + std::to_string(last_.height));
}

void mazegenerator::print(const std::string& line) const {
  // Calling an empty std::function throws, so this test is what makes a missing console silent.
  if (console_) console_(line);
}

}  // namespace pimka
