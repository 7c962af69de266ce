// The easing curves: exact ends, the shapes the in / out / inOut / outIn families promise, and
// the lookup by name.
#include "engine/tween/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace pk {
namespace {

class EveryCurve : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryCurve, EndsExactlyAtZeroAndOneAndStaysThereOutside) {
  EasingFn f = easing::byName(GetParam());
  EXPECT_EQ(f(0.0), 0.0);
  EXPECT_EQ(f(1.0), 1.0);
  EXPECT_EQ(f(-0.5), 0.0);
  EXPECT_EQ(f(1.5), 1.0);
  EXPECT_EQ(f(std::nan("")), 0.0);
}

TEST_P(EveryCurve, HasNoJumpsInside) {
  // A wrong constant in a piecewise formula shows as a step between neighbouring samples.
  EasingFn f = easing::byName(GetParam());
  double prev = f(0.0);
  for (int i = 1; i <= 2000; ++i) {
    const double v = f(i / 2000.0);
    ASSERT_TRUE(std::isfinite(v)) << "t=" << i / 2000.0;
    ASSERT_LT(std::fabs(v - prev), 0.05) << "t=" << i / 2000.0;
    prev = v;
  }
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, ::testing::ValuesIn(easing::names()),
                         [](const auto& info) { return std::string(info.param); });

TEST(Easing, KnowsEveryFamilyInEveryDirection) {
  for (const char* family :
       {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"})
    for (const char* dir : {"in", "out", "inOut", "outIn"})
      EXPECT_NO_THROW(easing::byName(std::string(dir) + family)) << dir << family;
  EXPECT_EQ(easing::names().size(), 41u);
}

TEST(Easing, OutIsInMirroredAndInOutIsSymmetric) {
  for (const char* family :
       {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"}) {
    EasingFn in = easing::byName(std::string("in") + family);
    EasingFn out = easing::byName(std::string("out") + family);
    EasingFn inOut = easing::byName(std::string("inOut") + family);
    for (double t = 0.05; t < 1; t += 0.05) {
      // The circle curves are steep near the middle, hence the looser bound.
      EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-7) << family << " t=" << t;
      EXPECT_NEAR(inOut(t) + inOut(1 - t), 1.0, 1e-7) << family << " t=" << t;
    }
    EXPECT_NEAR(inOut(0.5), 0.5, 1e-9) << family;
  }
}

TEST(Easing, KnownValues) {
  struct Case {
    const char* name;
    double t, expected;
  } cases[] = {
      {"linear", 0.25, 0.25},
      {"inQuad", 0.5, 0.25},
      {"outQuad", 0.5, 0.75},
      {"inOutQuad", 0.25, 0.125},
      {"outInQuad", 0.25, 0.375},
      {"inCubic", 0.5, 0.125},
      {"outExpo", 0.5, 1 - std::pow(2.0, -5)},
      {"outBounce", 0.5, 0.765625},
      {"inSine", 0.5, 1 - std::cos(3.14159265358979323846 / 4)},
      {"outCirc", 0.5, std::sqrt(0.75)},
  };
  for (const auto& c : cases) EXPECT_NEAR(easing::byName(c.name)(c.t), c.expected, 1e-9) << c.name;
}

TEST(Easing, OvershootingCurvesLeaveTheRangeAndComeBack) {
  // Back and elastic curves are meant to overshoot; a clamp inside would flatten them.
  double maxBack = 0, minElastic = 0;
  for (double t = 0.01; t < 1; t += 0.01) {
    maxBack = std::max(maxBack, easing::outBack(t));
    minElastic = std::min(minElastic, easing::inElastic(t));
  }
  EXPECT_GT(maxBack, 1.05);
  EXPECT_LT(minElastic, -0.05);
}

TEST(Easing, UnknownNameIsAnErrorNamingIt) {
  try {
    easing::byName("outQaud");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("outQaud"), std::string::npos);
  }
}

}  // namespace
}  // namespace pk
