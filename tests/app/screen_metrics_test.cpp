// Letter-box metrics on the screen shapes the game meets, and their console lines.
#include "app/screen_metrics.hpp"

#include <gtest/gtest.h>

namespace pimka {
namespace {

struct MetricsCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int w, h;
  // Expected visible size, then its edges in canvas units, where the canvas spans 0 to 960 by 0 to
  // 720. A negative left or top lies outside the canvas.
  double anchoT, altoT, left, right, top, bottom;
};

class ScreenMetricsTest : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(ScreenMetricsTest, CanvasIsLetterBoxedAndCentred) {
  const MetricsCase& c = GetParam();
  const ScreenMetrics m = computeScreenMetrics(c.w, c.h);
  EXPECT_EQ(m.ANCHO, 960);
  EXPECT_EQ(m.ALTO, 720);
  // The sizes and edges come from divisions that need not be exact, hence the tolerance; the
  // canvas size above is the same for every screen.
  EXPECT_NEAR(m.ANCHOt, c.anchoT, 1e-9);
  EXPECT_NEAR(m.ALTOt, c.altoT, 1e-9);
  EXPECT_NEAR(m.LEFT, c.left, 1e-9);
  EXPECT_NEAR(m.RIGHT, c.right, 1e-9);
  EXPECT_NEAR(m.TOP, c.top, 1e-9);
  EXPECT_NEAR(m.BOTTOM, c.bottom, 1e-9);
  // The visible area has the screen's shape.
  EXPECT_NEAR(m.ANCHOt / m.ALTOt, double(c.w) / c.h, 1e-9);
}

// For 1280x720 the height stays 720 and the width becomes 720 * 1280 / 720 = 1280; the extra 320
// is split evenly, giving -160 and 1120.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMetricsTest,
    ::testing::Values(MetricsCase{"FourByThree", 1024, 768, 960, 720, 0, 960, 0, 720},
                      MetricsCase{"FourByThreeSmall", 640, 480, 960, 720, 0, 960, 0, 720},
                      MetricsCase{"SixteenByNine", 1280, 720, 1280, 720, -160, 1120, 0, 720},
                      MetricsCase{"SixteenByNineLarge", 1920, 1080, 1280, 720, -160, 1120, 0, 720},
                      MetricsCase{"TwentyOneByNine", 2560, 1080, 2560.0 / 1.5, 720,
                                  (960 - 2560.0 / 1.5) / 2, 960 - (960 - 2560.0 / 1.5) / 2, 0, 720},
                      // Narrower than 4:3: the band lies above and below.
                      MetricsCase{"FiveByFour", 1280, 1024, 960, 768, 0, 960, -24, 744}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenMetrics, DegenerateScreenGivesTheBareCanvas) {
  // The last pair has a positive ratio, -5 / -5 = 1, so looking at the ratio alone would not catch
  // it.
  for (auto [w, h] : {std::pair{0, 720}, {1280, 0}, {-5, -5}}) {
    const ScreenMetrics m = computeScreenMetrics(w, h);
    EXPECT_EQ(m.ANCHOt, 960) << w << "x" << h;
    EXPECT_EQ(m.ALTOt, 720) << w << "x" << h;
    EXPECT_EQ(m.LEFT, 0) << w << "x" << h;
  }
}

TEST(ScreenMetrics, ConsoleLinesNameEachValue) {
  EXPECT_EQ(metricsLines(computeScreenMetrics(1280, 720)),
            (std::vector<std::string>{"ANCHO=960", "ALTO=720", "ANCHOt=1280", "ALTOt=720",
                                      "LEFT=-160", "RIGHT=1120", "TOP=0", "BOTTOM=720"}));
  // 2560 / 1.5 does not end, so these lines pin the rounding to 14 significant digits. The indexes
  // rely on the line order checked above.
  const auto wide = metricsLines(computeScreenMetrics(2560, 1080));
  EXPECT_EQ(wide[2], "ANCHOt=1706.6666666667");
  EXPECT_EQ(wide[4], "LEFT=-373.33333333333");
}

TEST(ScreenMetrics, NumbersPrintLikeTheConsoleExpects) {
  // Negative zero must lose its sign, and 1e20 has too many digits for plain notation.
  const std::pair<double, const char*> cases[] = {{960, "960"}, {-160, "-160"}, {0, "0"},
                                                  {-0.0, "0"},  {0.5, "0.5"},   {1e20, "1e+20"}};
  for (auto [v, text] : cases) EXPECT_EQ(formatNumber(v), text) << v;
}

}  // namespace
}  // namespace pimka
