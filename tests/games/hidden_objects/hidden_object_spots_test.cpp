// The hidden-object spot lists, the ones the game makes its discs and close-ups from and the
// asset generator draws its details at: the counts of the first ten levels and their known
// rows, similar counts for the rest, every spot inside its panorama, every close-up showing a
// detail of its own, and the generated panoramas agreeing with the table.
#include "games/hidden_objects/hidden_object_spots.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "games/png_size.hpp"

namespace pimka::testing {
namespace {

namespace F = hidden_objects;

bool lists(int level, int x, int y) {
  const auto spots = F::kSpots[static_cast<size_t>(level - 1)];
  return std::any_of(spots.begin(), spots.end(),
                     [&](const F::Spot& s) { return s.x == x && s.y == y; });
}

TEST(HiddenObjectsSpots, TheFirstTenLevelsHaveTheirCountsAndTheRestSimilarOnes) {
  constexpr int kCounts[] = {52, 53, 52, 44, 44, 88, 78, 83, 76, 67};
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(F::kSpots[static_cast<size_t>(level - 1)].size(),
              static_cast<size_t>(kCounts[level - 1]))
        << "level " << level;
  for (int level = 11; level <= F::kLevels; ++level) {
    const size_t n = F::kSpots[static_cast<size_t>(level - 1)].size();
    EXPECT_GE(n, 44u) << "level " << level;
    EXPECT_LE(n, 88u) << "level " << level;
  }
}

TEST(HiddenObjectsSpots, TheKnownRowsAreListed) {
  EXPECT_TRUE(lists(1, 1854, 560));
  EXPECT_TRUE(lists(1, 1396, 42));
  EXPECT_TRUE(lists(1, 907, 301));
  const auto ten = F::kSpots[9];
  EXPECT_EQ(std::count_if(ten.begin(), ten.end(),
                          [](const F::Spot& s) { return s.x == 1816 && s.y == 191; }),
            2);
}

TEST(HiddenObjectsSpots, EverySpotLiesInsideTheDetailsRange) {
  for (int level = 1; level <= F::kLevels; ++level) {
    for (const F::Spot& s : F::kSpots[static_cast<size_t>(level - 1)]) {
      EXPECT_GE(s.x, F::kMinX) << "level " << level;
      EXPECT_LE(s.x, F::kMaxX) << "level " << level;
      EXPECT_GE(s.y, F::kMinY) << "level " << level;
      EXPECT_LE(s.y, F::kMaxY) << "level " << level;
      // Its whole close-up window lies inside the panorama's height.
      EXPECT_GE(s.y - F::kDetailBox / 2, 0);
      EXPECT_LE(s.y + F::kDetailBox / 2, F::kPanoramaHeight);
    }
  }
}

TEST(HiddenObjectsSpots, NoTwoCloseUpsOfALevelShowTheSameDetail) {
  for (int level = 1; level <= F::kLevels; ++level) {
    const auto spots = F::kSpots[static_cast<size_t>(level - 1)];
    std::map<std::pair<int, int>, int> listings;
    for (size_t i = 0; i < spots.size(); ++i) {
      ++listings[{spots[i].x, spots[i].y}];
      for (size_t j = 0; j < i; ++j) {
        const double d = std::hypot(spots[i].x - spots[j].x, spots[i].y - spots[j].y);
        if (d == 0) continue;  // the same place listed twice
        EXPECT_GE(d, F::kMinSpacing) << "level " << level << " spots " << j + 1 << " and " << i + 1;
      }
    }
    // Only level 10 lists a place twice, and only one.
    int twice = 0;
    for (const auto& [place, n] : listings) {
      EXPECT_LE(n, 2);
      twice += n == 2;
    }
    EXPECT_EQ(twice, level == 10 ? 1 : 0) << "level " << level;
  }
}

TEST(HiddenObjectsPictures, EveryPanoramaIsAsBigAsTheTableSaysAndTheMaskIsThere) {
  const std::string root = PIMKA_TEST_ASSET_DIR;
  for (int level = 1; level <= F::kLevels; ++level) {
    const auto size = pngSize(root + "/find/fondo" + std::to_string(level) + ".png");
    EXPECT_EQ(size, std::make_pair(F::kPanoramaWidth, F::kPanoramaHeight)) << "level " << level;
    EXPECT_GE(size.first, 1900);
  }
  const auto mask = pngSize(root + "/find/circlemask.png");
  EXPECT_GE(mask.first, 2 * F::kCloseUpRadius);
  EXPECT_GE(mask.second, 2 * F::kCloseUpRadius);
}

}  // namespace
}  // namespace pimka::testing
