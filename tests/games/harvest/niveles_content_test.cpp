// The shipped harvest levels, read through the level reader: 224 fields the game can show,
// each with a way through all its plants, growing harder through the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "games/harvest/leecsv.hpp"

namespace pimka {
namespace {

constexpr int kLevels = 224;

// A level as the game sees it: rows x columns of -1 (bare), 0 (hedge), 1 (plant), 2 (start).
struct Field {
  int rows = 0;
  int columns = 0;
  std::vector<int> value;
  int at(int r, int c) const { return value[static_cast<size_t>(r * columns + c)]; }
};

Field fieldOf(const LevelMatrix& level) {
  Field f;
  f.rows = level.rowCount();
  f.columns = level.columnCount();
  for (int r = 1; r <= f.rows; ++r) {
    for (int c = 1; c <= f.columns; ++c) {
      const auto cell = level.at(r, c);
      f.value.push_back(cell ? static_cast<int>(*cell) : -1);
    }
  }
  return f;
}

// Depth-first search for a path from the start over every plant, trying first the neighbour
// with the fewest onward neighbours (ties: up, down, left, right), and cutting a branch when
// the plants left fall apart or more than one of them could only be the path's end. The level
// generator uses the same search, so its cost here is bounded by what the generator saw.
class PathSolver {
 public:
  explicit PathSolver(const Field& f) : left_(f.value.size(), false), stamp_(f.value.size(), 0) {
    const std::array<std::pair<int, int>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    around_.resize(f.value.size());
    for (int r = 0; r < f.rows; ++r) {
      for (int c = 0; c < f.columns; ++c) {
        const int i = r * f.columns + c;
        if (f.at(r, c) == 1) {
          left_[static_cast<size_t>(i)] = true;
          ++count_;
        }
        if (f.at(r, c) == 2) start_ = i;
        for (auto [dr, dc] : steps) {
          const int nr = r + dr, nc = c + dc;
          if (nr < 0 || nr >= f.rows || nc < 0 || nc >= f.columns) continue;
          around_[static_cast<size_t>(i)].push_back(nr * f.columns + nc);
        }
      }
    }
  }

  int start() const { return start_; }

  std::optional<std::vector<int>> solve() {
    std::vector<int> path{start_};
    return solveFrom(path);
  }

  // Forks along a path and the moves off it after which no complete harvest exists.
  std::pair<int, int> wrongTurns(const std::vector<int>& path) {
    int forks = 0, wrong = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const std::vector<int> options = neighbours(path[i]);
      if (options.size() > 1) ++forks;
      for (int n : options) {
        if (n == path[i + 1]) continue;
        std::vector<int> trial(path.begin(), path.begin() + static_cast<long>(i) + 1);
        trial.push_back(n);
        take(n);
        if (!solveFrom(trial)) ++wrong;
        give(n);
      }
      take(path[i + 1]);
    }
    for (size_t i = 1; i < path.size(); ++i) give(path[i]);
    return {forks, wrong};
  }

 private:
  void take(int i) {
    left_[static_cast<size_t>(i)] = false;
    --count_;
  }
  void give(int i) {
    left_[static_cast<size_t>(i)] = true;
    ++count_;
  }
  bool isLeft(int i) const { return left_[static_cast<size_t>(i)]; }
  const std::vector<int>& around(int i) const { return around_[static_cast<size_t>(i)]; }

  // Neighbours among the plants left, in the order up, down, left, right.
  std::vector<int> neighbours(int i) const {
    std::vector<int> out;
    for (int n : around(i)) {
      if (isLeft(n)) out.push_back(n);
    }
    return out;
  }
  int countLeft(int i, int extra) const {
    int k = 0;
    for (int n : around(i)) k += (isLeft(n) || n == extra) ? 1 : 0;
    return k;
  }

  bool hopeless(int current) {
    if (count_ == 0) return false;
    ++round_;
    todo_.clear();
    int reached = 0;
    for (int n : around(current)) {
      if (isLeft(n)) {
        stamp_[static_cast<size_t>(n)] = round_;
        todo_.push_back(n);
        ++reached;
      }
    }
    while (!todo_.empty()) {
      const int cell = todo_.back();
      todo_.pop_back();
      for (int n : around(cell)) {
        if (isLeft(n) && stamp_[static_cast<size_t>(n)] != round_) {
          stamp_[static_cast<size_t>(n)] = round_;
          ++reached;
          todo_.push_back(n);
        }
      }
    }
    if (reached != count_) return true;
    int ends = 0;
    for (size_t i = 0; i < left_.size(); ++i) {
      if (left_[i] && countLeft(static_cast<int>(i), current) < 2 && ++ends > 1) return true;
    }
    return false;
  }

  std::optional<std::vector<int>> solveFrom(std::vector<int>& path) {
    if (++nodes_ > 2'000'000) throw std::runtime_error("harvest solver ran away");
    const int current = path.back();
    if (count_ == 0) return path;
    if (hopeless(current)) return std::nullopt;
    std::vector<int> options = neighbours(current);
    std::stable_sort(options.begin(), options.end(),
                     [&](int a, int b) { return countLeft(a, -1) < countLeft(b, -1); });
    for (int n : options) {
      take(n);
      path.push_back(n);
      auto found = solveFrom(path);
      path.pop_back();
      give(n);
      if (found) return found;
    }
    return std::nullopt;
  }

  std::vector<std::vector<int>> around_;
  std::vector<bool> left_;
  std::vector<int> stamp_;
  std::vector<int> todo_;
  int round_ = 0;
  int count_ = 0;
  int start_ = -1;
  long nodes_ = 0;
};

class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> console;
    leecsv reader(leecsv::fileUnder(PIMKA_SOURCE_DIR "/assets"),
                  [&](const std::string& line) { console.push_back(line); });
    reader.csvread();
    lines_ = new std::vector<std::string>(reader.lines());
    levels_ = new std::vector<LevelMatrix>();
    for (int n = 1; n <= kLevels + 1; ++n) levels_->push_back(leecsv::levelOf(*lines_, n));
    console_ = new std::vector<std::string>(console);
  }
  static void TearDownTestSuite() {
    delete lines_;
    delete levels_;
    delete console_;
  }
  static const LevelMatrix& level(int n) { return (*levels_)[static_cast<size_t>(n - 1)]; }

  static std::vector<std::string>* lines_;
  static std::vector<LevelMatrix>* levels_;
  static std::vector<std::string>* console_;
};
std::vector<std::string>* ShippedLevels::lines_ = nullptr;
std::vector<LevelMatrix>* ShippedLevels::levels_ = nullptr;
std::vector<std::string>* ShippedLevels::console_ = nullptr;

TEST_F(ShippedLevels, FileHoldsExactly224Levels) {
  EXPECT_TRUE(console_->empty()) << console_->front();
  EXPECT_EQ(leecsv::levelCount(*lines_), kLevels);
  for (int n = 1; n <= kLevels; ++n) EXPECT_FALSE(level(n).empty()) << "level " << n;
  EXPECT_TRUE(level(kLevels + 1).empty());
  // Every line is a separator or a row; none is lost to the rules for damaged lines.
  for (const std::string& line : *lines_) {
    EXPECT_GE(leecsv::ParseCSVLine(line).size(), 2u) << line;
  }
}

TEST_F(ShippedLevels, EveryLevelIsAFieldTheGameCanShow) {
  for (int n = 1; n <= kLevels; ++n) {
    const LevelMatrix& m = level(n);
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_GE(m.rowCount(), 4);
    ASSERT_LE(m.rowCount(), 10);
    // The cell size depends on the rows; the field stays clear of the counter (top right)
    // and the home button (bottom left).
    const double cell = 80.0 / (0.4 + 0.6 * m.rowCount() / 8.0);
    EXPECT_LE(m.columnCount() * cell, 700.0);
    EXPECT_LE(m.rowCount() * cell, 700.0);
    int starts = 0, plants = 0;
    for (const auto& row : m.rows) {
      for (size_t c = 0; c < row.size(); ++c) {
        if (!row[c]) continue;
        const double v = *row[c];
        EXPECT_TRUE(v == 0 || v == 1 || v == 2) << v;
        EXPECT_LT(c, static_cast<size_t>(m.columnCount())) << "a number past the last column";
        if (v == 1) ++plants;
        if (v == 2) ++starts;
      }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_GE(plants, 3);
  }
}

TEST_F(ShippedLevels, EveryLevelHasAPathThroughAllItsPlants) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Field f = fieldOf(level(n));
    PathSolver solver(f);
    const auto path = solver.solve();
    ASSERT_TRUE(path.has_value());
    // Check the path on its own terms: from the start, orthogonal steps, plants only, each
    // once, all of them.
    const int plants = static_cast<int>(std::count(f.value.begin(), f.value.end(), 1));
    ASSERT_EQ(static_cast<int>(path->size()), plants + 1);
    EXPECT_EQ(path->front(), solver.start());
    std::vector<bool> used(f.value.size(), false);
    for (size_t i = 1; i < path->size(); ++i) {
      const int a = (*path)[i - 1], b = (*path)[i];
      const int dr = std::abs(a / f.columns - b / f.columns);
      const int dc = std::abs(a % f.columns - b % f.columns);
      EXPECT_EQ(dr + dc, 1);
      EXPECT_EQ(f.value[static_cast<size_t>(b)], 1);
      EXPECT_FALSE(used[static_cast<size_t>(b)]);
      used[static_cast<size_t>(b)] = true;
    }
  }
}

TEST_F(ShippedLevels, DifficultyRisesThroughTheFile) {
  std::vector<int> plants, rows, wrong;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Field f = fieldOf(level(n));
    PathSolver solver(f);
    const auto path = solver.solve();
    ASSERT_TRUE(path.has_value());
    const auto [forks, wrongTurns] = solver.wrongTurns(*path);
    plants.push_back(static_cast<int>(path->size()) - 1);
    rows.push_back(f.rows);
    wrong.push_back(wrongTurns);
    if (n <= 24) {
      EXPECT_EQ(forks, 0) << "the first fields offer no choice";
      EXPECT_LE(f.rows, 5);
    } else {
      EXPECT_GE(wrongTurns, 1) << "a later field has a branch into a dead end";
    }
    if (n > 1) {
      EXPECT_GE(f.rows, rows[rows.size() - 2]) << "fields never shrink";
    }
  }
  EXPECT_EQ(rows.front(), 4);
  EXPECT_EQ(rows.back(), 10);
  // More plants and more dead ends, group after group.
  auto mean = [](const std::vector<int>& v, int from, int to) {
    return std::accumulate(v.begin() + from, v.begin() + to, 0.0) / (to - from);
  };
  for (int g = 1; g < 8; ++g) {
    EXPECT_GT(mean(plants, g * 28, (g + 1) * 28), mean(plants, (g - 1) * 28, g * 28)) << g;
  }
  EXPECT_GT(mean(wrong, 168, 224), 2 * mean(wrong, 24, 80));
}

}  // namespace
}  // namespace pimka
