// The layout tables the games share with the asset generator, against the generated pictures:
// each picture has the size its table gives, the magnifier's ring lies round the lens centre
// the table gives, the dot-to-dot card starts where its table says, and the screen frame's
// corner sweets stand where the menu keeps its buttons clear of them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "frame/screen_frame_layout.hpp"
#include "games/dot_to_dot/dot_to_dot_layout.hpp"
#include "games/find_figure/find_figure_layout.hpp"
#include "games/harvest/harvest_layout.hpp"
#include "games/maze/maze_layout.hpp"
#include "games/png_size.hpp"

namespace pimka::testing {
namespace {

const std::string kRoot = PIMKA_TEST_ASSET_DIR;

struct SizeCase {
  const char* path;
  int width, height;
};

class LayoutTablePictures : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LayoutTablePictures, ThePictureHasTheSizeItsTableGives) {
  const SizeCase c = GetParam();
  EXPECT_EQ(pngSize(kRoot + "/" + c.path), std::make_pair(c.width, c.height)) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LayoutTablePictures,
    ::testing::Values(
        SizeCase{"images/lupa.png", find_figure_layout::kLupaSize, find_figure_layout::kLupaSize},
        SizeCase{"drawline/marco.png", dot_to_dot_layout::kFrameSize,
                 dot_to_dot_layout::kFrameSize},
        SizeCase{"oneline/marco.png", harvest_layout::kFrameW, harvest_layout::kFrameH},
        SizeCase{"maze/top1.png", maze_layout::kWallPictureW, maze_layout::kWallPictureH},
        SizeCase{"maze/top6.png", maze_layout::kWallPictureW, maze_layout::kWallPictureH},
        SizeCase{"maze/fondo1.png", maze_layout::kTile, maze_layout::kTile}),
    [](const auto& info) {
      std::string name = info.param.path;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A picture as RGBA bytes, freed with it.
struct Picture {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};
  int alpha(double x, double y) const {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= s->w || iy >= s->h) return 0;
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    return px[iy * s->pitch + ix * 4 + 3];
  }
};

Picture load(const std::string& path) {
  IMG_Init(IMG_INIT_PNG);
  Picture p;
  SDL_Surface* raw = IMG_Load((kRoot + "/" + path).c_str());
  if (!raw) return p;
  p.s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(raw);
  return p;
}

TEST(LayoutTablePictures, TheMagnifiersRingLiesRoundTheLensCentreItsTableGives) {
  namespace L = find_figure_layout;
  const Picture p = load("images/lupa.png");
  ASSERT_TRUE(p.s);
  const double cx = L::kLupaSize / 2.0 + L::kLensDX, cy = L::kLupaSize / 2.0 + L::kLensDY;
  const double mid = (L::kRingInner + L::kRingOuter) / 2;
  // Solid all round the ring's middle (the handle leaves the ring whole), clear in the lens
  // (half-way in, clear of the glints drawn on the glass near the ring).
  for (int deg = 0; deg < 360; deg += 15) {
    const double a = deg * 3.14159265358979323846 / 180;
    EXPECT_GT(p.alpha(cx + mid * std::cos(a), cy + mid * std::sin(a)), 200) << deg;
    EXPECT_LT(
        p.alpha(cx + (L::kRingInner / 2) * std::cos(a), cy + (L::kRingInner / 2) * std::sin(a)), 40)
        << deg;
  }
}

TEST(LayoutTablePictures, TheDotToDotCardStartsWhereItsTableSays) {
  namespace L = dot_to_dot_layout;
  const Picture p = load("drawline/marco.png");
  ASSERT_TRUE(p.s);
  SDL_LockSurface(p.s.get());
  const auto* px = static_cast<const std::uint8_t*>(p.s->pixels);
  const auto rgb = [&](int x, int y) {
    const std::uint8_t* q = px + y * p.s->pitch + x * 4;
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  // Along the middle row: the pink rim just outside the card's edge, the lilac card (blue
  // above red) just inside, on both sides.
  const int y = L::kFrameSize / 2;
  const int left = static_cast<int>(L::kCardAt),
            right = static_cast<int>(L::kCardAt + L::kCardSide);
  for (const auto& [outside, inside] :
       {std::pair{left - 4, left + 3}, std::pair{right + 3, right - 4}}) {
    const auto rim = rgb(outside, y), card = rgb(inside, y);
    EXPECT_GT(rim[0], rim[2]) << "x " << outside << " is the pink rim";
    EXPECT_GT(card[2], card[0]) << "x " << inside << " is the lilac card";
  }
}

TEST(LayoutTablePictures, TheFramesCornerSweetsStandWhereTheTableSays) {
  namespace L = screen_frame_layout;
  const Picture p = load("menus/marcol.png");
  ASSERT_TRUE(p.s);
  // The top-left sweet: solid through its reach along the diagonal away from the corner, and
  // the frame's clear inside a little beyond it.
  const double at = L::kCornerSweetAt, r = L::kCornerSweetReach;
  const double d = 1 / std::sqrt(2.0);
  EXPECT_GT(p.alpha(at, at), 200);
  EXPECT_GT(p.alpha(at + (r - 2) * d, at + (r - 2) * d), 200);
  EXPECT_LT(p.alpha(at + (r + 4) * d, at + (r + 4) * d), 40);
}

}  // namespace
}  // namespace pimka::testing
