// The dot-to-dot levels: the figures the game starts with, and the rules every figure keeps so
// that a finger can draw it in one stroke without touching a dot it does not mean to.
#include "games/dot_to_dot/dot_to_dot_levels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace pimka {
namespace {

using Dots = std::vector<DotPoint>;
using Pairs = std::vector<std::pair<int, int>>;

// Lines keep their listed order and direction, so comparing the result also pins the order in
// which a figure lists them. The resuelto mark is left out.
Pairs pairsOf(const DrawLevel& level) {
  Pairs out;
  for (const GuideLine& l : level.lineas) out.emplace_back(l.a, l.b);
  return out;
}

TEST(DotToDotLevels, FirstFiguresAreTheGivenOnes) {
  const auto levels = creaniveles();
  // An assertion rather than an expectation, since the fixed indexes below would read past the end
  // of a shorter list.
  ASSERT_GE(levels.size(), 40u);
  EXPECT_EQ(levels[0].puntos, (Dots{{480, 210}, {630, 510}, {330, 510}}));
  // Lines number dots from 1 while puntos is indexed from 0, so {3, 1} joins puntos[2] at (330,
  // 510) to puntos[0] at (480, 210).
  EXPECT_EQ(pairsOf(levels[0]), (Pairs{{1, 2}, {2, 3}, {3, 1}}));
  EXPECT_EQ(levels[1].puntos, (Dots{{230, 110}, {730, 110}, {230, 610}, {730, 610}, {480, 360}}));
  EXPECT_EQ(pairsOf(levels[1]), (Pairs{{1, 2}, {2, 4}, {4, 5}, {5, 3}, {3, 1}, {1, 5}, {5, 2}}));
  EXPECT_EQ(levels[4].puntos, (Dots{{480, 110}, {230, 260}, {730, 260}, {680, 560}, {280, 560}}));
  EXPECT_EQ(pairsOf(levels[4]), (Pairs{{1, 4}, {4, 2}, {2, 3}, {3, 5}, {5, 1}}));
  const std::vector<size_t> dots{3, 5, 5, 5, 5, 5, 7, 10, 10};
  const std::vector<size_t> lines{3, 7, 7, 6, 5, 8, 10, 13, 17};
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_EQ(levels[i].puntos.size(), dots[i]) << "level " << i + 1;
    EXPECT_EQ(levels[i].lineas.size(), lines[i]) << "level " << i + 1;
  }
}

// Projects p onto the line through a and b as a fraction t of the way, then measures to that
// point. For p (480, 360), a (230, 110) and b (730, 110), t is 125000 / 250000 = 0.5 and the
// distance is 250.
double distanceToSegment(DotPoint p, DotPoint a, DotPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // When a and b coincide there is no direction to project on, so t stays 0, avoiding a division
  // by zero. The clamp makes points beyond either end measure to that end.
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A stroke over every line once (Hierholzer's walk), or nothing when there is none.
std::optional<std::vector<int>> oneStroke(const DrawLevel& level) {
  const int n = static_cast<int>(level.puntos.size());
  // Slot 0 stays empty because dots count from 1. Both directions of a line carry the same line
  // index, so taking it one way also uses it up the other way.
  std::vector<std::vector<std::pair<int, size_t>>> adjacent(static_cast<size_t>(n) + 1);
  for (size_t i = 0; i < level.lineas.size(); ++i) {
    adjacent[static_cast<size_t>(level.lineas[i].a)].push_back({level.lineas[i].b, i});
    adjacent[static_cast<size_t>(level.lineas[i].b)].push_back({level.lineas[i].a, i});
  }
  // With two dots of odd degree, a stroke has to begin at one of them and end at the other. The
  // second figure has odd dots 1 and 2, so the last found, 2, is the start; with none, dot 1
  // serves.
  int start = 1;
  for (int d = 1; d <= n; ++d) {
    if (adjacent[static_cast<size_t>(d)].size() % 2 == 1) start = d;
  }
  std::vector<bool> used(level.lineas.size(), false);
  std::vector<size_t> next(static_cast<size_t>(n) + 1, 0);
  std::vector<int> stack{start}, stroke;
  while (!stack.empty()) {
    const int d = stack.back();
    auto& list = adjacent[static_cast<size_t>(d)];
    // A reference, so the cursor persists between visits to the dot and used lines are not scanned
    // again.
    size_t& k = next[static_cast<size_t>(d)];
    while (k < list.size() && used[list[k].second]) ++k;
    // A dot with no unused line left is final and moves to the stroke. Backing up this way splices
    // side loops in where they branch off. The order comes out reversed, which is harmless as
    // lines have no direction.
    if (k == list.size()) {
      stroke.push_back(d);
      stack.pop_back();
    } else {
      used[list[k].second] = true;
      stack.push_back(list[k].first);
    }
  }
  // Each line taken adds one dot to the starting one, so a triangle gives 4 dots for 3 lines.
  // Fewer means some line could not be reached from the start.
  if (stroke.size() != level.lineas.size() + 1) return std::nullopt;
  return stroke;
}

TEST(DotToDotLevels, EveryFigureKeepsTheRulesOfTheStroke) {
  const auto levels = creaniveles();
  std::set<std::string> names;
  for (size_t li = 0; li < levels.size(); ++li) {
    const DrawLevel& level = levels[li];
    SCOPED_TRACE("level " + std::to_string(li + 1) + " (" + level.name + ")");
    EXPECT_TRUE(names.insert(level.name).second) << "two figures of one name";
    const int n = static_cast<int>(level.puntos.size());
    ASSERT_GE(n, 3);
    for (const DotPoint& p : level.puntos) {
      EXPECT_TRUE(p.x >= 230 && p.x <= 730 && p.y >= 110 && p.y <= 610) << p.x << "," << p.y;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const DotPoint a = level.puntos[static_cast<size_t>(i)];
        const DotPoint b = level.puntos[static_cast<size_t>(j)];
        // At 110 apart, the touch circles of radius 50 around two dots cannot overlap.
        EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 110.0) << "dots " << i + 1 << ", " << j + 1;
      }
    }
    std::set<std::pair<int, int>> seen;
    std::vector<int> degree(static_cast<size_t>(n) + 1, 0);
    for (const GuideLine& l : level.lineas) {
      // Stops the test on a bad number, because a and b index degree and puntos below.
      ASSERT_TRUE(l.a >= 1 && l.a <= n && l.b >= 1 && l.b <= n) << l.a << "-" << l.b;
      EXPECT_NE(l.a, l.b);
      EXPECT_FALSE(l.resuelto);
      // Ordering the ends makes 1-2 and 2-1 the same line.
      EXPECT_TRUE(seen.insert({std::min(l.a, l.b), std::max(l.a, l.b)}).second)
          << "line " << l.a << "-" << l.b << " twice";
      ++degree[static_cast<size_t>(l.a)];
      ++degree[static_cast<size_t>(l.b)];
      // The finger is on a dot when closer than 50: sliding along this line must never be.
      const DotPoint a = level.puntos[static_cast<size_t>(l.a - 1)];
      const DotPoint b = level.puntos[static_cast<size_t>(l.b - 1)];
      for (int c = 1; c <= n; ++c) {
        if (c == l.a || c == l.b) continue;
        EXPECT_GE(distanceToSegment(level.puntos[static_cast<size_t>(c - 1)], a, b), 50.0)
            << "line " << l.a << "-" << l.b << " passes dot " << c;
      }
    }
    // Counting skips the unused slot 0.
    const auto odd = std::count_if(degree.begin() + 1, degree.end(), [](int d) { return d % 2; });
    EXPECT_TRUE(odd == 0 || odd == 2) << odd << " dots of odd degree";
    for (int d = 1; d <= n; ++d) EXPECT_GT(degree[static_cast<size_t>(d)], 0) << "lone dot " << d;

    // Play the stroke the way the game accepts it: each slide marks an undrawn line joining
    // the two dots; at the end every line is drawn.
    const auto stroke = oneStroke(level);
    ASSERT_TRUE(stroke.has_value()) << "no single stroke draws the figure";
    std::vector<GuideLine> lines = level.lineas;
    for (size_t s = 1; s < stroke->size(); ++s) {
      const int from = (*stroke)[s - 1], to = (*stroke)[s];
      // Skipping lines already drawn makes a second slide along the same line fail.
      auto line = std::find_if(lines.begin(), lines.end(), [&](const GuideLine& l) {
        return !l.resuelto && ((l.a == from && l.b == to) || (l.a == to && l.b == from));
      });
      ASSERT_NE(line, lines.end()) << "slide " << from << "-" << to;
      line->resuelto = true;
    }
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](auto& l) { return l.resuelto; }));
  }
}

TEST(DotToDotLevels, FiguresGrowAfterTheFirstNine) {
  const auto levels = creaniveles();
  // Starts by comparing the eleventh level with the tenth, so the first nine may vary freely.
  for (size_t i = 10; i < levels.size(); ++i) {
    EXPECT_GE(levels[i].puntos.size(), levels[i - 1].puntos.size()) << "level " << i + 1;
  }
  auto meanDots = [&](size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(levels[i].puntos.size());
    return sum / static_cast<double>(to - from);
  };
  const size_t n = levels.size();
  // The upper bound is exclusive: the last ten levels must average over three dots more than
  // levels 10 to 19.
  EXPECT_GT(meanDots(n - 10, n), meanDots(9, 19) + 3);
  EXPECT_GT(levels.back().lineas.size(), levels[9].lineas.size());
}

TEST(DotToDotLevels, EachCallBuildsAFreshList) {
  auto first = creaniveles();
  first[0].lineas[0].resuelto = true;
  first[0].puntos.clear();
  const auto second = creaniveles();
  EXPECT_FALSE(second[0].lineas[0].resuelto);
  EXPECT_EQ(second[0].puntos.size(), 3u);
}

}  // namespace
}  // namespace pimka
