// The double-density copies ("name@2x.png") the generator draws beside the pictures of the
// groups made from vectors: each is exactly twice its picture, drawn in the same place (its
// alpha and its colours, halved, are the picture's), and two runs give the same bytes.
#include "asset_probe.hpp"
#include "assetgen_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

const fs::path kRoot = PIMKA_TEST_ASSET_DIR;

bool isCopy(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.size() > 7 && name.compare(name.size() - 7, 7, "@2x.png") == 0;
}

fs::path baseOf(const fs::path& copy) {
  std::string name = copy.filename().string();
  name.erase(name.size() - 7);
  return copy.parent_path() / (name + ".png");
}

// The mean difference, of 255, between the picture's alpha and its copy's alpha averaged
// over 2 x 2 blocks: small when both are the same drawing, large when the copy is shifted,
// drawn at the wrong scale or is another picture.
double alphaMismatch(const ImageInfo& base, const ImageInfo& copy) {
  double sum = 0;
  for (int y = 0; y < base.height; ++y) {
    for (int x = 0; x < base.width; ++x) {
      auto a = [&](int cx, int cy) { return copy.alpha[static_cast<std::size_t>(cy) * copy.width + cx]; };
      const double half = (a(2 * x, 2 * y) + a(2 * x + 1, 2 * y) + a(2 * x, 2 * y + 1) +
                           a(2 * x + 1, 2 * y + 1)) / 4.0;
      sum += std::abs(half - base.alpha[static_cast<std::size_t>(y) * base.width + x]);
    }
  }
  return sum / (static_cast<double>(base.width) * base.height);
}

// The same for the colours (premultiplied, the largest channel difference of each pixel), as
// the worst mean over tiles of 8 x 8 pixels: the alpha of an opaque picture (a backdrop, a
// panorama) is the same everywhere, so only its colours show a detail of it drawn in the wrong
// place or at the wrong size in the copy, and a detail is small beside the whole picture.
double colourMismatch(const ImageInfo& base, const ImageInfo& copy) {
  constexpr int kTile = 8;
  auto channel = [](std::uint32_t rgba, int shift) {
    return static_cast<double>(rgba >> shift & 0xff) * (rgba & 0xff) / 255.0;
  };
  const int tx = (base.width + kTile - 1) / kTile, ty = (base.height + kTile - 1) / kTile;
  std::vector<double> sum(static_cast<std::size_t>(tx) * ty, 0.0), count(sum.size(), 0.0);
  for (int y = 0; y < base.height; ++y) {
    for (int x = 0; x < base.width; ++x) {
      auto c = [&](int cx, int cy) {
        return copy.rgba[static_cast<std::size_t>(cy) * copy.width + cx];
      };
      const std::uint32_t b = base.rgba[static_cast<std::size_t>(y) * base.width + x];
      double worst = 0;
      for (int shift : {24, 16, 8}) {
        const double half =
            (channel(c(2 * x, 2 * y), shift) + channel(c(2 * x + 1, 2 * y), shift) +
             channel(c(2 * x, 2 * y + 1), shift) + channel(c(2 * x + 1, 2 * y + 1), shift)) /
            4.0;
        worst = std::max(worst, std::abs(half - channel(b, shift)));
      }
      const std::size_t t = static_cast<std::size_t>(y / kTile) * tx + x / kTile;
      sum[t] += worst;
      count[t] += 1;
    }
  }
  double worstTile = 0;
  for (std::size_t t = 0; t < sum.size(); ++t) worstTile = std::max(worstTile, sum[t] / count[t]);
  return worstTile;
}

TEST(DenseCopies, EachCopyIsTwiceItsPictureAndDrawnInTheSamePlace) {
  std::vector<fs::path> copies;
  for (const auto& e : fs::recursive_directory_iterator(kRoot))
    if (e.is_regular_file() && isCopy(e.path())) copies.push_back(e.path());
  // The menus, the interface, the backdrops and the games' pictures are drawn dense at least.
  ASSERT_GT(copies.size(), 100u);
  for (const char* rel :
       {"menus/fondo1@2x.png", "bback@2x.png", "difs/difs1/a01@2x.png", "difs/aro@2x.png",
        "sticks/stick1/fondo@2x.png", "sticks/stick1/01_1_@2x.png", "find/fondo1@2x.png"})
    if (!fs::exists(kRoot / rel)) ADD_FAILURE() << "no copy " << rel;
  std::vector<std::string> faults;
  for (const auto& copy : copies) {
    const std::string rel = fs::relative(copy, kRoot).generic_string();
    const fs::path base = baseOf(copy);
    if (!fs::exists(base)) {
      faults.push_back(rel + ": no picture beside it");
      continue;
    }
    const ImageInfo b = probeImage(base), c = probeImage(copy);
    if (!b.decoded || !c.decoded) {
      faults.push_back(rel + ": does not decode " + b.error + c.error);
      continue;
    }
    if (c.width != 2 * b.width || c.height != 2 * b.height) {
      faults.push_back(rel + ": " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                       " for " + std::to_string(b.width) + " x " + std::to_string(b.height));
      continue;
    }
    const double m = alphaMismatch(b, c);
    if (m > 6) faults.push_back(rel + ": alpha differs by " + std::to_string(m) + " on average");
    // Sharp corners and hairlines differ by up to about 75 in a tile between the two
    // densities; a detail of a panorama drawn 3 units off in its copy differs by 180.
    const double k = colourMismatch(b, c);
    if (k > 120) faults.push_back(rel + ": colours differ by " + std::to_string(k) + " in a tile");
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

std::map<std::string, std::string> treeOf(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = readBytes(e.path());
  return files;
}

TEST(DenseCopies, TwoRunsWriteTheSameBytes) {
  TempDir a("dense-a"), b("dense-b");
  auto args = [](const TempDir& d) {
    return std::vector<std::string>{"--out", (d.path() / "assets").string(), "--repo",
                                    repoRoot().string(), "--npm", npmRoot().string(),
                                    "--stamps", (d.path() / "stamps").string(), "--only",
                                    "ui,room-buttons", "--jobs", "2", "--force", "--quiet"};
  };
  const auto ra = runAssetgen(args(a));
  ASSERT_EQ(ra.exitCode, 0) << ra.errors;
  const auto rb = runAssetgen(args(b));
  ASSERT_EQ(rb.exitCode, 0) << rb.errors;
  const auto ta = treeOf(a.path() / "assets"), tb = treeOf(b.path() / "assets");
  std::size_t copies = 0;
  for (const auto& [rel, bytes] : ta) {
    if (isCopy(rel)) ++copies;
    EXPECT_TRUE(tb.count(rel) && tb.at(rel) == bytes) << rel << " differs";
    EXPECT_EQ(readBytes(kRoot / rel), bytes) << rel << " differs from the build tree";
  }
  EXPECT_EQ(ta.size(), tb.size());
  EXPECT_EQ(2 * copies, ta.size()) << "every picture of these groups has its copy";
}

}  // namespace
}  // namespace pimka::test
