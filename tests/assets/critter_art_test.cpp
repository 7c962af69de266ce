// The critter game's cards where the game relies on them: the eight frames are told apart by
// colour alone (a child matches a card to its bin from across the table), each critter wears
// its frame's colour, the frames leave the card's middle light for the critter, and the
// arrow points right (the game turns it round for the left).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "asset_probe.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The mean colour of the opaque pixels inside the rectangle, 0..1 per channel; `chroma`
// keeps only pixels that are not near grey (the critter's body, not its eyes or outline).
Rgb meanColour(const ImageInfo& img, int x0, int y0, int x1, int y1, bool chroma) {
  Rgb sum;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = img.rgba[static_cast<size_t>(y) * img.width + x];
      if ((p & 0xff) < 200) continue;
      const double r = (p >> 24) / 255.0, g = ((p >> 16) & 0xff) / 255.0,
                   b = ((p >> 8) & 0xff) / 255.0;
      const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
      if (chroma && mx - mn < 0.25) continue;
      sum.r += r;
      sum.g += g;
      sum.b += b;
      ++n;
    }
  if (n == 0) return {};
  return {sum.r / n, sum.g / n, sum.b / n};
}

double distance(Rgb a, Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// The band of a frame: its left side, clear of the ink rim and the gloss along the top.
Rgb bandOf(int k) {
  const ImageInfo img = probeImage(kRoot / ("critter/marco" + std::to_string(k) + ".png"));
  EXPECT_TRUE(img.decoded) << k;
  if (!img.decoded) return {};
  return meanColour(img, 8, 60, 16, 140, false);
}

TEST(CritterCards, TheEightFramesAreToldApartByColour) {
  Rgb band[9];
  for (int k = 1; k <= 8; ++k) band[k] = bandOf(k);
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b)
      EXPECT_GT(distance(band[a], band[b]), 0.25) << "frames " << a << " and " << b;
}

TEST(CritterCards, EachCritterWearsTheColourOfItsOwnFrame) {
  Rgb band[9], body[9];
  for (int k = 1; k <= 8; ++k) {
    band[k] = bandOf(k);
    const ImageInfo fig = probeImage(kRoot / ("critter/fig" + std::to_string(k) + ".png"));
    ASSERT_TRUE(fig.decoded);
    body[k] = meanColour(fig, 0, 0, fig.width, fig.height, true);
  }
  // The panda is black and white: its frame is the dark grey one, so it has no hue to match.
  for (int k = 1; k <= 7; ++k) {
    int nearest = 1;
    for (int j = 2; j <= 8; ++j)
      if (distance(body[k], band[j]) < distance(body[k], band[nearest])) nearest = j;
    EXPECT_EQ(nearest, k) << "critter " << k << " looks nearer to frame " << nearest;
  }
}

TEST(CritterCards, FramesLeaveTheMiddleLightAndTheArrowPointsRight) {
  for (int k = 1; k <= 8; ++k) {
    const ImageInfo img = probeImage(kRoot / ("critter/marco" + std::to_string(k) + ".png"));
    ASSERT_TRUE(img.decoded);
    const Rgb middle = meanColour(img, 50, 50, 150, 150, false);
    EXPECT_GT(middle.r + middle.g + middle.b, 2.0) << "frame " << k << " darkens its critter";
  }
  const ImageInfo arrow = probeImage(kRoot / "critter/next.png");
  ASSERT_TRUE(arrow.decoded);
  // The white arrow's point lies right of the button's middle, its tail to the left.
  int left = 0, right = 0;
  for (int y = 0; y < arrow.height; ++y)
    for (int x = 0; x < arrow.width; ++x) {
      const std::uint32_t p = arrow.rgba[static_cast<size_t>(y) * arrow.width + x];
      const bool white = (p >> 24) > 240 && ((p >> 16) & 0xff) > 240 && ((p >> 8) & 0xff) > 240;
      if (!white || std::abs(y - arrow.height / 2) > 40) continue;
      (x > arrow.width / 2 ? right : left) += std::abs(y - arrow.height / 2) > 30;
    }
  EXPECT_GT(right, left) << "the arrow's head (its widest part) is on the right";
}

}  // namespace
}  // namespace pimka::test
