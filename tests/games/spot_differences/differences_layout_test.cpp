// The layout table of the twenty levels and the objects drawn from it: twenty rows a level
// under the right names, centres inside the shipped range, no object covering another, the
// pictures and objects in the asset tree at the sizes the table gives and big enough for a
// finger, and, on screens of several shapes, every copy reachable and clear of the buttons.
#include "games/spot_differences/differences_layout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/display/image_button.hpp"
#include "spot_differences_fixture.hpp"
#include "support/ink_rim.hpp"

namespace pimka::testing {
namespace {

namespace L = difs;

// The file names the game asks for, written out here independently of the table.
std::string nameOf(int level, int number) {
  const char letter = static_cast<char>('a' + level - 1);
  char buf[24];
  if (level <= 4) {
    std::snprintf(buf, sizeof buf, "/%c%02d.png", letter, number);
  } else if (number <= 2) {
    std::snprintf(buf, sizeof buf, "/%c%d_1_.png", letter, number);
  } else {
    std::snprintf(buf, sizeof buf, "/%c%d.png", letter, number);
  }
  return buf;
}

struct Square {
  double x0, y0, x1, y1;
};
Square squareOf(const L::DifsObject& o) {
  return {o.x - o.size / 2.0, o.y - o.size / 2.0, o.x + o.size / 2.0, o.y + o.size / 2.0};
}
double overlap(double a0, double a1, double b0, double b1) {
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

class DifsLevelTable : public ::testing::TestWithParam<int> {
 protected:
  const L::DifsLevel& rows() const {
    return L::kDifsLayout.at(static_cast<size_t>(GetParam() - 1));
  }
};

TEST_P(DifsLevelTable, TwentyRowsNamedTwentyDownToOneInsideTheShippedRange) {
  const int level = GetParam();
  ASSERT_EQ(rows().size(), 20u);
  for (size_t i = 0; i < rows().size(); ++i) {
    const L::DifsObject& o = rows()[i];
    SCOPED_TRACE(o.name);
    EXPECT_EQ(o.name, nameOf(level, 20 - static_cast<int>(i)));
    EXPECT_GE(o.x, 22);
    EXPECT_LE(o.x, 462);
    EXPECT_GE(o.y, 27);
    EXPECT_LE(o.y, 690);
    const Square s = squareOf(o);
    EXPECT_GE(s.x0, 0);
    EXPECT_GE(s.y0, 0);
    EXPECT_LE(s.x1, 480);
    EXPECT_LE(s.y1, 720);
  }
}

TEST_P(DifsLevelTable, NoObjectCoversAnotherOrTheCornersOfTheButtons) {
  constexpr double kMargin = 6;  // the transparent rims of two squares may touch
  for (size_t i = 0; i < rows().size(); ++i) {
    const Square a = squareOf(rows()[i]);
    double covered = 0;
    for (size_t j = 0; j < rows().size(); ++j) {
      if (i == j) continue;
      const Square b = squareOf(rows()[j]);
      const double ox = overlap(a.x0, a.x1, b.x0, b.x1), oy = overlap(a.y0, a.y1, b.y0, b.y1);
      EXPECT_TRUE(ox <= kMargin || oy <= kMargin) << rows()[i].name << " and " << rows()[j].name;
      covered += ox * oy;
    }
    const double area = (a.x1 - a.x0) * (a.y1 - a.y0);
    EXPECT_LT(covered, 0.1 * area) << rows()[i].name << " keeps too little of itself free";
    for (const L::KeepClear& k : L::kKeepClear) {
      EXPECT_TRUE(overlap(a.x0, a.x1, k.x0, k.x1) == 0 || overlap(a.y0, a.y1, k.y0, k.y1) == 0)
          << rows()[i].name << " lies in a button's corner";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DifsLevelTable, ::testing::Range(1, 21),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(DifsLevelOne, HoldsTheThreeRowsGivenForIt) {
  const L::DifsLevel& one = L::kDifsLayout[0];
  const auto at = [&](const std::string& name) {
    for (const auto& o : one) {
      if (name == o.name) return std::pair{o.x, o.y};
    }
    return std::pair{-1, -1};
  };
  EXPECT_EQ(at("/a20.png"), (std::pair{347, 192}));
  EXPECT_EQ(at("/a19.png"), (std::pair{388, 318}));
  EXPECT_EQ(at("/a01.png"), (std::pair{199, 112}));
}

// The pictures and objects of the asset tree, read back as the game would load them.
class DifsLevelAssets : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static SDL_Surface* load(const std::string& rel) {
    SDL_Surface* s = IMG_Load((std::string(PIMKA_TEST_ASSET_DIR) + "/" + rel).c_str());
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
  }
};

TEST_P(DifsLevelAssets, PictureAndObjectsAreThereAtTheirSizesAndBigEnoughForAFinger) {
  const int level = GetParam();
  const std::string folder = "difs/difs" + std::to_string(level);
  SDL_Surface* picture = load(folder + "/fondo.png");
  ASSERT_NE(picture, nullptr) << folder << "/fondo.png";
  EXPECT_EQ(picture->w, 480);
  EXPECT_EQ(picture->h, 720);
  SDL_FreeSurface(picture);
  std::set<std::vector<uint8_t>> distinct;
  for (const L::DifsObject& o : L::kDifsLayout[static_cast<size_t>(level - 1)]) {
    SDL_Surface* s = load(folder + o.name);
    ASSERT_NE(s, nullptr) << folder << o.name;
    EXPECT_EQ(s->w, o.size) << o.name;
    EXPECT_EQ(s->h, o.size) << o.name;
    // The drawn part: at least 56 canvas units across at the game's 0.99, and not so big that
    // it stops being a detail of the picture.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    // The whole picture, colours too: two round things in their ink outlines (a football and
    // a baseball) may share one silhouette and still be two pictures.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t a = px[y * s->pitch + x * 4 + 3];
        pixels.insert(pixels.end(), px + y * s->pitch + x * 4, px + y * s->pitch + x * 4 + 4);
        if (a < 128) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    const int across = std::max(x1 - x0 + 1, y1 - y0 + 1);
    EXPECT_GE(across * 0.99, 56) << o.name;
    EXPECT_LE(across, 96) << o.name;
    // The house's plum ink outline all round, so a white snowman shows on the snow.
    EXPECT_LT(bandLuminance(px, s->w, s->h, s->pitch, 1, 3), 0.3) << o.name << " has no ink rim";
    distinct.insert(pixels);
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(distinct.size(), 20u) << "two objects of the level are the same picture";
}

INSTANTIATE_TEST_SUITE_P(Levels, DifsLevelAssets, ::testing::Range(1, 21),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// The ring round a found difference is one picture: a pink band round the centre at the radius
// the game scales by, a faint veil inside, nothing in the corners, and a smooth edge: where the
// band meets the outside (on the upper left, away from its shadow), part-covered pixels blend
// it in, which a ring drawn without anti-aliasing does not have.
TEST_F(DifsLevelAssets, TheFoundRingIsASmoothPinkBandAtItsRadius) {
  SDL_Surface* s = load(L::kRingImage);
  ASSERT_NE(s, nullptr) << L::kRingImage;
  ASSERT_EQ(s->w, L::kRingPicture);
  ASSERT_EQ(s->h, L::kRingPicture);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  auto at = [&](int x, int y, int channel) { return px[y * s->pitch + x * 4 + channel]; };
  const int c = L::kRingPicture / 2, r = static_cast<int>(L::kRingRadius);
  for (auto [x, y] : {std::pair{c + r, c}, std::pair{c - r, c}, std::pair{c, c - r}}) {
    EXPECT_EQ(at(x, y, 3), 255) << x << "," << y;
    EXPECT_GT(at(x, y, 0), at(x, y, 1) + 60) << "the band is pink at " << x << "," << y;
  }
  EXPECT_LT(at(c, c, 3), 100) << "the found object shows through the ring";
  EXPECT_EQ(at(0, 0, 3), 0);
  EXPECT_EQ(at(L::kRingPicture - 1, L::kRingPicture - 1, 3), 0);
  int blended = 0;
  for (int y = 0; y < c; ++y)
    for (int x = 0; x < c; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const int a = at(x, y, 3);
      if (d > r + 3 && d < r + 6 && a >= 60 && a <= 200) ++blended;
    }
  EXPECT_GE(blended, 20) << "the ring's edge is jagged";
  SDL_FreeSurface(s);
}

// On each screen shape every copy of every level takes its own touch at its centre, lies on
// the screen and clear of the home button and the counter badge.
struct ScreenCase {
  const char* name;
  int width, height;
};

class DifsOnScreen : public SpotDifferencesTest,
                     public ::testing::WithParamInterface<ScreenCase> {};

bool intersects(const pk::Bounds& a, const pk::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST_P(DifsOnScreen, EveryCopyIsReachableOnScreenAndClearOfTheButtons) {
  start(GetParam().width, GetParam().height);
  SpotDifferences& d = openLevel(1);
  const pk::Bounds home = d.homeButton()->contentBounds();
  const pk::Bounds badge = d.badge()->contentBounds();
  for (int level = 1; level <= 20; ++level) {
    g().nEscena = level;
    d.nuevaPartida();
    for (Side side : {Side::Left, Side::Right}) {
      for (int id = SpotDifferences::kFirstId; id <= SpotDifferences::kLastId; ++id) {
        pk::Image* c = d.copy(side, id);
        SCOPED_TRACE("level " + std::to_string(level) + " side " + std::to_string(side) + " " +
                     *c->imagePath());
        EXPECT_FALSE(c->isPlaceholder());
        const auto under = engine().input().dispatcher().candidatesAt(originOf(*c));
        ASSERT_FALSE(under.empty());
        EXPECT_EQ(under.front(), c);
        const pk::Bounds b = c->contentBounds();
        EXPECT_GE(b.xMin, g().LEFT);
        EXPECT_LE(b.xMax, g().RIGHT);
        EXPECT_GE(b.yMin, g().TOP);
        EXPECT_LE(b.yMax, g().BOTTOM);
        EXPECT_FALSE(intersects(b, home));
        EXPECT_FALSE(intersects(b, badge));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DifsOnScreen,
                         ::testing::Values(ScreenCase{"wide_16_9", 1280, 720},
                                           ScreenCase{"tablet_4_3", 1024, 768},
                                           ScreenCase{"tall_phone_20_9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimka::testing
