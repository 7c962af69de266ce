// The pictures drawn from emoji wear the house's plum ink outline round their whole silhouette,
// as the drawn art does, so every picture of the game is of one style; and the room objects,
// whose stored positions are their pictures' middles, keep the drawing on that middle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "asset_probe.hpp"
#include "support/ink_rim.hpp"

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

// The solid pixels (alpha of at least half) within `band` steps of the outside: the rim a
// child sees. The soft drop shadow is fainter than half, so it counts as outside.
std::vector<std::size_t> rimPixels(const ImageInfo& img, int band) {
  std::vector<bool> outside(img.alpha.size());
  for (std::size_t i = 0; i < img.alpha.size(); ++i) outside[i] = img.alpha[i] < 128;
  const std::vector<int> d = pimka::testing::stepsFrom(outside, img.width, img.height);
  std::vector<std::size_t> rim;
  for (std::size_t i = 0; i < img.alpha.size(); ++i)
    if (d[i] >= 1 && d[i] <= band) rim.push_back(i);
  return rim;
}

// Within a few levels of the kit's ink, a soft plum (0.30, 0.15, 0.25).
bool isInk(std::uint32_t rgba) {
  const double r = (rgba >> 24 & 0xff) / 255.0, g = (rgba >> 16 & 0xff) / 255.0,
               b = (rgba >> 8 & 0xff) / 255.0;
  return std::hypot(r - 0.30, g - 0.15, b - 0.25) < 0.12;
}

struct EmojiSet {
  const char* what;
  std::vector<std::string> files;
};

std::vector<std::string> numbered(const std::string& stem, int first, int last) {
  std::vector<std::string> files;
  for (int n = first; n <= last; ++n) files.push_back(stem + std::to_string(n) + ".png");
  return files;
}

TEST(EmojiPictures, WearTheInkOutlineRoundTheirWholeSilhouette) {
  std::vector<std::string> critters = numbered("critter/fig", 1, 8);
  critters.push_back("critter/fig10.png");  // the clock
  critters.push_back("critter/fig11.png");  // the bomb
  const EmojiSet sets[] = {
      {"critters", critters},
      {"room objects", numbered("roomobjs/objeto", 1, 96)},
      {"language flags", numbered("f", 1, 7)},
      {"harvest crops", numbered("oneline/obj", 1, 5)},
      {"harvest baskets", numbered("oneline/cesta", 1, 5)},
      {"harvest margins", {"oneline/pollito.png", "oneline/tractor.png", "oneline/cesta.png"}},
  };
  for (const EmojiSet& set : sets)
    for (const std::string& rel : set.files) {
      const ImageInfo img = probeImage(kRoot / rel);
      ASSERT_TRUE(img.decoded) << rel << ": " << img.error;
      // The outline is at least four units wide: its outer three pixels are all ink, save the
      // antialiased corners of the thinnest parts.
      const std::vector<std::size_t> rim = rimPixels(img, 3);
      ASSERT_FALSE(rim.empty()) << rel << " shows nothing";
      std::size_t ink = 0;
      for (std::size_t i : rim) ink += isInk(img.rgba[i]);
      EXPECT_GT(static_cast<double>(ink) / rim.size(), 0.9)
          << set.what << ": " << rel << " has ink on " << ink << " of " << rim.size()
          << " rim pixels";
    }
}

// The room keeps each object's position as its picture's middle: the drawing (without its
// shadow, which falls to the lower right) sits on that middle, two units left and three up.
TEST(EmojiPictures, RoomObjectsSitOnTheMiddleTheRoomStores) {
  for (int n = 1; n <= 96; ++n) {
    const std::string rel = "roomobjs/objeto" + std::to_string(n) + ".png";
    const ImageInfo img = probeImage(kRoot / rel);
    ASSERT_TRUE(img.decoded) << rel;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.alpha[static_cast<std::size_t>(y) * img.width + x] > 200)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0) << rel << " shows nothing";
    EXPECT_NEAR((x0 + x1 + 1) / 2.0 - img.width / 2.0, -2, 1) << rel;
    EXPECT_NEAR((y0 + y1 + 1) / 2.0 - img.height / 2.0, -3, 1) << rel;
  }
}

}  // namespace
}  // namespace pimka::test
