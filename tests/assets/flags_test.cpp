// The language flags: flag i selects language i on the options screen (Spanish, English,
// French, Italian, Portuguese, Russian, German), so each file must show its own country's flag, and
// its double-density copy must be the same picture, shadow included.
#include "asset_probe.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace fs = std::filesystem;

namespace pimka::test {
namespace {

enum class Hue { Red, Yellow, Blue, White, Green, Black };

const char* hueName(Hue h) {
  switch (h) {
    case Hue::Red: return "red";
    case Hue::Yellow: return "yellow";
    case Hue::Blue: return "blue";
    case Hue::White: return "white";
    case Hue::Green: return "green";
    case Hue::Black: return "black";
  }
  return "?";
}

bool looksLike(std::uint32_t rgba, Hue h) {
  const int r = rgba >> 24 & 0xff, g = rgba >> 16 & 0xff, b = rgba >> 8 & 0xff, a = rgba & 0xff;
  if (a < 200) return false;
  switch (h) {
    case Hue::Red: return r > 150 && g < 90 && b < 90;
    case Hue::Yellow: return r > 200 && g > 150 && b < 90;
    case Hue::Blue: return b > 110 && r < 90 && g < 110;
    case Hue::White: return r > 200 && g > 200 && b > 200;
    case Hue::Green: return g > 80 && r < 80 && b < 110;
    case Hue::Black: return r < 80 && g < 80 && b < 80;
  }
  return false;
}

struct Sample {
  int x, y; // on the 128 x 104 canvas; the flag spans about x 4..124, y 7..93
  Hue hue;
};

struct FlagCase {
  int number;
  const char* country;
  std::vector<Sample> samples;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << "f" << c.number << " " << c.country; }

class Flags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flags, ShowsItsCountry) {
  const auto img = probeImage(fs::path(PIMKA_TEST_ASSET_DIR) / ("f" + std::to_string(GetParam().number) + ".png"));
  ASSERT_TRUE(img.decoded) << img.error;
  ASSERT_EQ(img.width, 128);
  for (const auto& s : GetParam().samples) {
    const std::uint32_t p = img.rgba[static_cast<std::size_t>(s.y) * img.width + s.x];
    EXPECT_TRUE(looksLike(p, s.hue)) << GetParam().country << " at (" << s.x << ", " << s.y << ") is 0x"
                                     << std::hex << p << ", not " << hueName(s.hue);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Flags,
    ::testing::Values(
        FlagCase{1, "Spain", {{24, 20, Hue::Red}, {64, 50, Hue::Yellow}, {104, 80, Hue::Red}}},
        FlagCase{2, "United Kingdom", {{64, 50, Hue::Red}, {40, 20, Hue::Blue}, {44, 34, Hue::White}}},
        FlagCase{3, "France", {{24, 50, Hue::Blue}, {64, 50, Hue::White}, {104, 50, Hue::Red}}},
        FlagCase{4, "Italy", {{24, 50, Hue::Green}, {64, 50, Hue::White}, {104, 50, Hue::Red}}},
        FlagCase{5, "Portugal", {{24, 50, Hue::Green}, {104, 50, Hue::Red}}},
        FlagCase{6, "Russia", {{64, 20, Hue::White}, {64, 50, Hue::Blue}, {64, 80, Hue::Red}}},
        FlagCase{7, "Germany", {{64, 24, Hue::Black}, {64, 50, Hue::Red}, {64, 76, Hue::Yellow}}}),
    [](const auto& info) { return std::string("f") + std::to_string(info.param.number); });

// How far below the flag its soft shadow reaches, in units, averaged over the middle half of
// the columns: from the last solid pixel of a column to the last one the shadow still darkens.
double shadowReach(const ImageInfo& img, int density) {
  double sum = 0;
  int columns = 0;
  for (int x = img.width / 4; x < 3 * img.width / 4; ++x, ++columns) {
    int solid = -1, faint = -1;
    for (int y = 0; y < img.height; ++y) {
      const int a = img.alpha[static_cast<std::size_t>(y) * img.width + x];
      if (a > 200) solid = y;
      if (a > 8) faint = y;
    }
    sum += faint - solid;
  }
  return sum / columns / density;
}

// The copies for dense screens are drawn from pixels read back (the outline, the shadow): their
// shadow must fall as far below the flag as the picture's does, not half as far.
TEST_P(Flags, CopyCastsTheSameShadow) {
  const fs::path root(PIMKA_TEST_ASSET_DIR);
  const std::string n = "f" + std::to_string(GetParam().number);
  const auto base = probeImage(root / (n + ".png")), copy = probeImage(root / (n + "@2x.png"));
  ASSERT_TRUE(base.decoded) << base.error;
  ASSERT_TRUE(copy.decoded) << copy.error;
  ASSERT_EQ(copy.width, 2 * base.width);
  const double reach = shadowReach(base, 1);
  EXPECT_GT(reach, 3) << "the picture has no shadow below it";
  EXPECT_NEAR(shadowReach(copy, 2), reach, 1.5);
}

} // namespace
} // namespace pimka::test
