// Placing words on the word search's board: random starts pulled back inside the board by two
// clamps, the turning direction counter, and the drop of a word no attempt could place.
#include "games/word_search/word_grid.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"
#include "frame/shuffle_table.hpp"

namespace pimka {
namespace {

// Both tables are indexed by direction and must be read as pairs, with slot 0 a filler that goes
// nowhere. Direction 4, for example, is row -1 and column 1, up and to the right, while 8 is row 0
// and column -1, right to left.
constexpr int kRowStep[9] = {0, 1, 0, 1, -1, -1, 1, -1, 0};
constexpr int kColStep[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

// A direction outside 1 to 8 yields 0 instead of reading past the table.
int WordGrid::rowStep(int direction) {
  return direction >= 1 && direction <= 8 ? kRowStep[direction] : 0;
}
int WordGrid::colStep(int direction) {
  return direction >= 1 && direction <= 8 ? kColStep[direction] : 0;
}

// Rows and columns count from 1. A 0 turns into a huge index after the subtraction, so at() throws
// rather than reading outside the board.
const std::string& WordGrid::cell(int row, int col) const {
  return cells_.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
}

void WordGrid::setCell(int row, int col, const std::string& c) {
  cells_.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1)) = c;
}

// The start cell is written back only on success.
bool WordGrid::place(const std::vector<std::string>& chars, int direction, pk::Random& random,
                     int* startRow, int* startCol) {
  const int length = static_cast<int>(chars.size());
  const int dr = rowStep(direction), dc = colStep(direction);
  // Both draws come before the length test, so a word of unfit length still uses up random
  // numbers. Moving that test up would change the boards a given random state produces.
  int r = static_cast<int>(random.between(1, kSize));
  int c = static_cast<int>(random.between(1, kSize));
  // The two clamps pull the start back so the word ends inside the board.
  if (r + length > kSize + dr) r = kSize + dr - length;
  // This catches words running upwards. Five letters from row 6 are first pulled to row 2, then
  // moved here to row 5, and so end at row 1. Downwards, row 7 becomes 8 + 1 - 5 = 4 and the word
  // ends at row 8.
  if (r + length * dr < 1) r = length;
  if (c + length > kSize + dc) c = kSize + dc - length;
  if (c + length * dc < 1) c = length;
  if (length >= kMaxLength + 1 || length < kMinLength) return false;
  // The whole path is checked before anything is written, so a failed attempt leaves the board as
  // it was.
  for (int i = 0; i < length; ++i) {
    const int rr = r + dr * i, cc = c + dc * i;
    if (rr < 1 || rr > kSize || cc < 1 || cc > kSize) return false;
    const std::string& here = cell(rr, cc);
    if (!here.empty() && here != chars[static_cast<size_t>(i)]) return false;
  }
  for (int i = 0; i < length; ++i) setCell(r + dr * i, c + dc * i, chars[static_cast<size_t>(i)]);
  *startRow = r;
  *startCol = c;
  return true;
}

void WordGrid::build(const std::vector<std::string>& source, int maxDirection, pk::Random& random,
                     const std::function<void()>& beforeShuffle, int maxWords) {
  std::vector<std::string> list = source;
  // A maxWords of 0 or less still asks for one word.
  int n = std::clamp(maxWords, 1, kMaxWords);
  for (auto& row : cells_)
    for (auto& c : row) c.clear();
  words_.clear();
  if (beforeShuffle) beforeShuffle();
  shuffleTable(random, &list);

  // The counter carries over from word to word and steps before each attempt. With a maxDirection
  // of 5 the first attempt uses 2, then 3, 4, 5, 1.
  int direction = 1;
  std::vector<PlacedWord> placed;
  size_t w = 0;
  while (static_cast<int>(w) < n && w < list.size()) {
    PlacedWord word;
    word.text = list[w];
    word.chars = pk::utf8Chars(list[w]);
    bool done = false;
    for (int attempt = 0; attempt < kAttempts && !done; ++attempt) {
      direction = direction >= maxDirection ? 1 : direction + 1;
      done = place(word.chars, direction, random, &word.startRow, &word.startCol);
      if (done) {
        const int length = static_cast<int>(word.chars.size());
        word.endRow = word.startRow + (length - 1) * rowStep(direction);
        word.endCol = word.startCol + (length - 1) * colStep(direction);
      }
    }
    if (done) {
      placed.push_back(std::move(word));
      ++w;
    } else {
      // Erasing moves the next word into index w, so w stays put and keeps matching the number of
      // words placed.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(w));
    }
  }
  if (static_cast<int>(list.size()) < n) n = static_cast<int>(list.size());
  placed.resize(std::min(placed.size(), static_cast<size_t>(n)));
  words_ = std::move(placed);
}

std::vector<std::string> WordGrid::firstWords(int count) const {
  std::vector<std::string> out;
  for (int i = 0; i < count && i < wordCount(); ++i)
    out.push_back(words_[static_cast<size_t>(i)].text);
  return out;
}

}  // namespace pimka
