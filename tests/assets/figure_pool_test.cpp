// The figure pool: 99 distinct figures on one canvas with one margin and centre, each hole
// the figure's own silhouette sunk in (darker inside, light rim) and each dotted outline
// running round that silhouette, so a piece dropped on its target lines up exactly. The
// double-density copies ("@2x") keep all of that at twice the pixels, and their dots lie
// where the picture's dots lie.
#include "asset_probe.hpp"
#include "support/ink_rim.hpp"
#include "tools/assetgen/figures/figure_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

// Pixels per unit: 1 for the pictures, 2 for their double-density copies.
constexpr int kDensities[] = {1, 2};

std::string fileName(const std::string& kind, int n, int d = 1) {
  return kind + std::to_string(n) + (d == 1 ? "" : "@" + std::to_string(d) + "x") + ".png";
}

ImageInfo load(const std::string& kind, int n, int d = 1) {
  return probeImage(kRoot / "figuras" / fileName(kind, n, d));
}

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Box inkBox(const ImageInfo& img, int threshold) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.alpha[static_cast<std::size_t>(y) * img.width + x] > threshold) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
  return b;
}

int components(const std::vector<bool>& on, int w, int h) {
  std::vector<bool> seen(on.size(), false);
  int count = 0;
  for (std::size_t s = 0; s < on.size(); ++s) {
    if (!on[s] || seen[s]) continue;
    ++count;
    std::vector<int> stack{static_cast<int>(s)};
    seen[s] = true;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& n : next) {
        const int nx = x + n[0], ny = y + n[1];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int j = ny * w + nx;
        if (on[j] && !seen[j]) seen[j] = true, stack.push_back(j);
      }
    }
  }
  return count;
}

double luminance(std::uint32_t rgba) {
  return (0.299 * (rgba >> 24 & 0xff) + 0.587 * (rgba >> 16 & 0xff) + 0.114 * (rgba >> 8 & 0xff)) / 255.0;
}

// Every figure fills the same box (168 units on its longer side) centred on the canvas of
// 200 units.
void checkMarginAndCentre(int n, int d) {
  const std::string name = fileName("fig", n, d);
  const ImageInfo fig = load("fig", n, d);
  ASSERT_TRUE(fig.decoded) << name << ": " << fig.error;
  ASSERT_EQ(fig.width, 200 * d) << name;
  const Box b = inkBox(fig, 5);
  ASSERT_GE(b.x1, 0) << name << " is empty";
  const int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  EXPECT_NEAR(std::max(w, h), 168 * d, 3 * d) << name << " ink " << w << "x" << h;
  EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, fig.width / 2.0, 1.5 * d) << name;
  EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0, fig.height / 2.0, 1.5 * d) << name;
}

void checkHole(int n, int d) {
  const std::string name = fileName("huec", n, d);
  const ImageInfo fig = load("fig", n, d), hole = load("huec", n, d);
  ASSERT_TRUE(fig.decoded && hole.decoded) << name;
  ASSERT_EQ(fig.width, hole.width);
  ASSERT_EQ(fig.height, hole.height);
  const int w = fig.width, h = fig.height;
  std::vector<bool> solid(fig.alpha.size());
  for (std::size_t i = 0; i < solid.size(); ++i) solid[i] = fig.alpha[i] > 16;
  const auto dist = pimka::testing::stepsFrom(solid, w, h);
  int uncovered = 0, strayed = 0;
  double inside = 0, rim = 0;
  int insideCount = 0, rimCount = 0;
  for (std::size_t i = 0; i < fig.alpha.size(); ++i) {
    if (fig.alpha[i] >= 250 && hole.alpha[i] < 250) ++uncovered;
    if (hole.alpha[i] > 16 && dist[i] > 5 * d) ++strayed;
    if (fig.alpha[i] >= 250) inside += luminance(hole.rgba[i]), ++insideCount;
    if (fig.alpha[i] == 0 && hole.alpha[i] > 128) rim += luminance(hole.rgba[i]), ++rimCount;
  }
  EXPECT_EQ(uncovered, 0) << name << " leaves part of the figure outside the hole";
  EXPECT_EQ(strayed, 0) << name << " reaches more than the rim's width past the figure";
  ASSERT_GT(rimCount, 0) << name << " has no rim";
  EXPECT_LT(inside / insideCount + 0.15, rim / rimCount)
      << name << " is not darker inside than its rim";
}

void checkOutline(int n, int d) {
  const std::string name = fileName("pts", n, d);
  const ImageInfo fig = load("fig", n, d), dots = load("pts", n, d);
  ASSERT_TRUE(fig.decoded && dots.decoded) << name;
  ASSERT_EQ(fig.width, dots.width) << name;
  const int w = fig.width, h = fig.height;
  std::vector<bool> edge(fig.alpha.size(), false), ink(fig.alpha.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto solid = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < w && py < h && fig.alpha[py * w + px] > 127;
      };
      edge[y * w + x] = solid(x, y) && !(solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1));
    }
  const auto dist = pimka::testing::stepsFrom(edge, w, h);
  int far = 0;
  for (std::size_t i = 0; i < ink.size(); ++i) {
    ink[i] = dots.alpha[i] > 128;
    if (dots.alpha[i] > 16 && dist[i] > 12 * d) ++far;
  }
  EXPECT_EQ(far, 0) << name << " has marks away from the figure's edge";
  EXPECT_GE(components(ink, w, h), 12) << name << " is not a line of separate dots";
  const Box f = inkBox(fig, 127), b = inkBox(dots, 16);
  EXPECT_NEAR(b.x0, f.x0, 9 * d) << name;
  EXPECT_NEAR(b.x1, f.x1, 9 * d) << name;
  EXPECT_NEAR(b.y0, f.y0, 9 * d) << name;
  EXPECT_NEAR(b.y1, f.y1, 9 * d) << name;
}

struct Spot {
  double x, y; // in units of the picture
};

// The centres of the dark dots of a dotted outline (its plum cores, not their white halos), in
// units: the mean of each 4-connected patch of dark opaque pixels, a pixel's centre at
// (i + 0.5) / d.
std::vector<Spot> dotCentres(const ImageInfo& img, int d) {
  const int w = img.width, h = img.height;
  std::vector<bool> dark(img.alpha.size());
  for (std::size_t i = 0; i < dark.size(); ++i)
    dark[i] = img.alpha[i] > 200 && luminance(img.rgba[i]) < 0.55;
  std::vector<bool> seen(dark.size(), false);
  std::vector<Spot> spots;
  for (std::size_t s = 0; s < dark.size(); ++s) {
    if (!dark[s] || seen[s]) continue;
    double sx = 0, sy = 0;
    int count = 0;
    std::vector<int> stack{static_cast<int>(s)};
    seen[s] = true;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      sx += x + 0.5, sy += y + 0.5, ++count;
      const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& o : next) {
        const int nx = x + o[0], ny = y + o[1];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int j = ny * w + nx;
        if (dark[j] && !seen[j]) seen[j] = true, stack.push_back(j);
      }
    }
    spots.push_back({sx / count / d, sy / count / d});
  }
  return spots;
}

// How many of `from` have no spot of `to` within `reach` units.
int unmatched(const std::vector<Spot>& from, const std::vector<Spot>& to, double reach) {
  int missing = 0;
  for (const Spot& a : from) {
    bool found = false;
    for (const Spot& b : to) found = found || std::hypot(a.x - b.x, a.y - b.y) <= reach;
    if (!found) ++missing;
  }
  return missing;
}

// One loop over the pool per property and density: the file is named in every message.
TEST(FigurePool, EveryFigureHasTheCommonMarginAndCentre) {
  for (int d : kDensities)
    for (int n = 1; n <= 99; ++n) checkMarginAndCentre(n, d);
}

TEST(FigurePool, EveryHoleIsItsFigureSilhouetteDarkerInsideWithALightRim) {
  for (int d : kDensities)
    for (int n = 1; n <= 99; ++n) checkHole(n, d);
}

TEST(FigurePool, EveryOutlineIsDottedAndRunsRoundItsSilhouette) {
  for (int d : kDensities)
    for (int n = 1; n <= 99; ++n) checkOutline(n, d);
}

// The mean difference, of 255, between the picture's premultiplied channels and its copy's
// averaged over 2 x 2 blocks, over the pixels the picture shows: small when the copy is the
// picture drawn finer, large when an effect measured in pixels (the hole's rim and wall
// shading) was not scaled with the density.
double halvedColourMismatch(const ImageInfo& base, const ImageInfo& copy) {
  double sum = 0;
  std::size_t shown = 0;
  for (int y = 0; y < base.height; ++y)
    for (int x = 0; x < base.width; ++x) {
      const std::uint32_t p = base.rgba[static_cast<std::size_t>(y) * base.width + x];
      if ((p & 0xff) <= 16) continue;
      ++shown;
      // rgba is 0xRRGGBBAA, straight alpha: the colours are weighted by it, alpha is itself.
      auto premultiplied = [](std::uint32_t rgba, int shift) {
        const double a = rgba & 0xff;
        return shift == 0 ? a : (rgba >> shift & 0xff) * a / 255.0;
      };
      for (int shift : {24, 16, 8, 0}) {
        double half = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i)
            half += premultiplied(
                copy.rgba[static_cast<std::size_t>(2 * y + j) * copy.width + 2 * x + i], shift);
        sum += std::abs(half / 4 - premultiplied(p, shift)) / 4;
      }
    }
  return shown ? sum / shown : 0;
}

TEST(FigurePool, EveryDenseCopyHasItsPictureColoursWhenHalved) {
  for (const char* kind : {"fig", "huec", "pts"})
    for (int n = 1; n <= 99; ++n) {
      const ImageInfo one = load(kind, n), two = load(kind, n, 2);
      ASSERT_TRUE(one.decoded && two.decoded) << fileName(kind, n, 2);
      ASSERT_EQ(two.width, 2 * one.width) << fileName(kind, n, 2);
      EXPECT_LT(halvedColourMismatch(one, two), 6.0) << fileName(kind, n, 2);
    }
}

// A dense screen shows the copy where a 1x screen shows the picture: the same dots in the same
// places (a line traced anew on the finer pixels would start elsewhere and space its dots
// otherwise, and the halved copy would still look like a dotted line of the same size).
TEST(FigurePool, EveryDenseOutlineHasItsDotsWhereThePictureHasThem) {
  for (int n = 1; n <= 99; ++n) {
    const ImageInfo one = load("pts", n), two = load("pts", n, 2);
    ASSERT_TRUE(one.decoded && two.decoded) << "pts" << n;
    const std::vector<Spot> a = dotCentres(one, 1), b = dotCentres(two, 2);
    ASSERT_GE(a.size(), 12u) << "pts" << n;
    const std::string copy = fileName("pts", n, 2);
    EXPECT_EQ(a.size(), b.size()) << copy << " has another number of dots";
    EXPECT_EQ(unmatched(a, b, 0.75), 0) << copy << " misses dots of pts" << n;
    EXPECT_EQ(unmatched(b, a, 0.75), 0) << copy << " has dots pts" << n << " lacks";
  }
}

TEST(FigurePoolSet, The99FiguresAreDistinctThings) {
  std::set<std::string> codepoints, names, pictures, silhouettes;
  for (const auto& f : assetgen::kFigures) {
    EXPECT_TRUE(codepoints.insert(f.codepoints).second) << "emoji used twice: " << f.codepoints;
    EXPECT_TRUE(names.insert(f.name).second) << "name used twice: " << f.name;
  }
  for (int n = 1; n <= 99; ++n) {
    EXPECT_TRUE(pictures.insert(readBytes(kRoot / "figuras" / ("fig" + std::to_string(n) + ".png"))).second)
        << "fig" << n << " repeats an earlier figure";
    EXPECT_TRUE(silhouettes.insert(readBytes(kRoot / "figuras" / ("huec" + std::to_string(n) + ".png"))).second)
        << "huec" << n << " repeats an earlier hole";
  }
}

// docs/assets.md lists the pool for whoever picks or restyles a figure; it must say what the
// generator draws.
TEST(FigurePoolSet, TheDocumentedListMatchesTheGeneratorTable) {
  const std::string doc = readBytes(fs::path(PIMKA_SOURCE_DIR) / "docs/assets.md");
  const std::regex row(R"(\n\| (\d+) \| ([^|\n]+) \| ([0-9a-f-]+) \|)");
  std::vector<std::string> mismatches;
  int rows = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator(); ++it) {
    const int n = std::stoi((*it)[1]);
    ++rows;
    if (n < 1 || n > 99) {
      mismatches.push_back("row " + std::to_string(n));
      continue;
    }
    const auto& f = assetgen::kFigures[n - 1];
    if ((*it)[2] != f.name || (*it)[3] != f.codepoints)
      mismatches.push_back(std::to_string(n) + ": doc says " + (*it)[2].str() + " " + (*it)[3].str() +
                           ", table " + f.name + " " + f.codepoints);
  }
  EXPECT_EQ(rows, 99);
  EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " rows differ, first: " << mismatches.front();
}

} // namespace
} // namespace pimka::test
