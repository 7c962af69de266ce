// The word search's board apart from any picture: an 8 x 8 grid of characters with up to six
// words of a list placed along straight lines (crossing words share equal letters), built by
// random attempts in a turning order of directions. The scene fills the empty cells and draws
// it; the list tests build a board from every list that ships.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"

namespace pimka {

struct PlacedWord {
  std::string text;
  std::vector<std::string> chars;  // its characters (UTF-8), in reading order
  int startRow = 0, startCol = 0;  // from 1, row 1 at the top
  int endRow = 0, endCol = 0;
  bool found = false;
};

class WordGrid {
 public:
  static constexpr int kSize = 8;
  static constexpr int kMaxWords = 6;
  static constexpr int kAttempts = 1000;
  static constexpr int kMinLength = 4, kMaxLength = 7;
  using Cells = std::array<std::array<std::string, kSize>, kSize>;  // [row - 1][col - 1]

  // The row and column steps of directions 1..8.
  static int rowStep(int direction);
  static int colStep(int direction);

  // Builds a board from `list` on `random`: clears the cells, calls `beforeShuffle` (the
  // scene shuffles its colours there), shuffles the list, then places its words one by one
  // in directions 1..maxDirection (5 when the round counter is 1), dropping a word that
  // fails every attempt. Up to `maxWords` (at most six) words are kept. Directions 1 and 2
  // are down and across, the two a beginning reader follows.
  void build(const std::vector<std::string>& list, int maxDirection, pk::Random& random,
             const std::function<void()>& beforeShuffle = {}, int maxWords = kMaxWords);

  // One attempt to place `chars` from a random start in `direction`; true when written.
  bool place(const std::vector<std::string>& chars, int direction, pk::Random& random,
             int* startRow, int* startCol);

  const Cells& cells() const { return cells_; }
  const std::string& cell(int row, int col) const;
  void setCell(int row, int col, const std::string& c);
  // The puzzle's words (the first n of the shuffled list that could be placed).
  std::vector<PlacedWord>& words() { return words_; }
  const std::vector<PlacedWord>& words() const { return words_; }
  int wordCount() const { return static_cast<int>(words_.size()); }
  // The words' texts, the first `count` of them (fewer when there are fewer).
  std::vector<std::string> firstWords(int count) const;

 private:
  Cells cells_;  // every cell an empty string (no braces: clang 14 crashes on them here)
  std::vector<PlacedWord> words_;
};

}  // namespace pimka
