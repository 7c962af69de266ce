// The figures of the shape games are shown small on pale backdrops: every figure's rim must be
// dark enough to stand out against them (a pale sheep, chick or cloud carries a plum outline),
// and a figure the games show as a half must have ink on both halves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_probe.hpp"
#include "support/ink_rim.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

double luminanceOf(std::uint32_t rgba) {
  return (0.299 * (rgba >> 24 & 0xff) + 0.587 * (rgba >> 16 & 0xff) + 0.114 * (rgba >> 8 & 0xff)) /
         255.0;
}

// Mean luminance of the figure's outer band: solid pixels within `band` steps of the outside.
double rimLuminance(const ImageInfo& img, int band) {
  std::vector<bool> outside(img.alpha.size());
  for (std::size_t i = 0; i < img.alpha.size(); ++i) outside[i] = img.alpha[i] < 128;
  const std::vector<int> d = pimka::testing::stepsFrom(outside, img.width, img.height);
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < img.alpha.size(); ++i)
    if (d[i] >= 1 && d[i] <= band) sum += luminanceOf(img.rgba[i]), ++count;
  return count ? sum / count : 1.0;
}

// The game backdrops are pale (luminance about 0.8 to 0.9); a rim this dark reads on them.
constexpr double kDarkestPaleRim = 0.62;

TEST(FigureEdges, EveryFigureRimStandsOutOnAPaleBackdrop) {
  for (int n = 1; n <= 99; ++n) {
    const ImageInfo fig = probeImage(kRoot / "figuras" / ("fig" + std::to_string(n) + ".png"));
    ASSERT_TRUE(fig.decoded) << "fig" << n << ": " << fig.error;
    EXPECT_LT(rimLuminance(fig, 3), kDarkestPaleRim) << "fig" << n << " fades into a pale backdrop";
  }
}

// Symmetry shows each figure as its left or right half: both halves must hold enough ink to
// be recognised and dragged.
TEST(FigureEdges, BothHalvesOfEveryFigureHoldInk) {
  for (int n = 1; n <= 99; ++n) {
    const ImageInfo fig = probeImage(kRoot / "figuras" / ("fig" + std::to_string(n) + ".png"));
    ASSERT_TRUE(fig.decoded) << "fig" << n;
    std::size_t left = 0, right = 0;
    for (int y = 0; y < fig.height; ++y)
      for (int x = 0; x < fig.width; ++x)
        if (fig.alpha[static_cast<std::size_t>(y) * fig.width + x] > 128)
          (x < fig.width / 2 ? left : right)++;
    EXPECT_GT(left, (left + right) / 5) << "fig" << n << " has almost nothing on its left half";
    EXPECT_GT(right, (left + right) / 5) << "fig" << n << " has almost nothing on its right half";
  }
}

}  // namespace
}  // namespace pimka::test
