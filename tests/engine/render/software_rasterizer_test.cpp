// The CPU rasteriser on its own: exact coverage (the top-left rule between neighbours), the
// blend arithmetic, sampling that stays inside a picture's part, clipping, and a picture that
// does not depend on how many threads drew it.
#include "engine/render/software_rasterizer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image_data.hpp"
#include "engine/render/raster_span.hpp"

namespace pk {
namespace {

using Blend = SoftwareRasterizer::Blend;

struct Px {
  int r, g, b, a;
};

class Target {
 public:
  Target(int w, int h) : s_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
  ~Target() { SDL_FreeSurface(s_); }
  SDL_Surface* get() const { return s_; }
  Px at(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }
  bool same(const Target& o) const {
    for (int y = 0; y < s_->h; ++y)
      if (std::memcmp(static_cast<const Uint8*>(s_->pixels) + y * s_->pitch,
                      static_cast<const Uint8*>(o.s_->pixels) + y * o.s_->pitch, 4 * s_->w) != 0)
        return false;
    return true;
  }

 private:
  SDL_Surface* s_;
};

// A picture of w x h straight-alpha pixels given by `colour`.
std::shared_ptr<ImageData> picture(int w, int h, const std::function<Px(int, int)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Px c = colour(x, y);
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x;
      p[0] = static_cast<Uint8>(c.r);
      p[1] = static_cast<Uint8>(c.g);
      p[2] = static_cast<Uint8>(c.b);
      p[3] = static_cast<Uint8>(c.a);
    }
  return std::make_shared<ImageData>("test picture", s);
}

std::shared_ptr<ImageData> solidPicture(Px c) {
  return picture(4, 4, [c](int, int) { return c; });
}

// The whole picture on the parallelogram with corners o, o + e1, o + e1 + e2, o + e2.
void drawQuad(SoftwareRasterizer& r, const std::shared_ptr<ImageData>& img, Vec2 o, Vec2 e1,
              Vec2 e2, SDL_Color tint, Blend mode) {
  Vec2 p[4] = {o, {o.x + e1.x, o.y + e1.y}, {o.x + e1.x + e2.x, o.y + e1.y + e2.y},
               {o.x + e2.x, o.y + e2.y}};
  float part[4] = {0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
  r.quad(p, img, part, tint, mode);
}

// How many times each pixel was blended: each layer of white at alpha 64 over black adds a
// known step, so 0, 1 or 2 layers read as 0, 64 or 112 in red.
int layers(Px p) {
  if (p.r == 0) return 0;
  if (std::abs(p.r - 64) <= 1) return 1;
  if (std::abs(p.r - 112) <= 2) return 2;
  return 99;
}

constexpr SDL_Color kFaint{255, 255, 255, 64};
constexpr SDL_Color kBlack{0, 0, 0, 255};

struct CoverageCase {
  const char* name;
  // Draws the pieces (each once) and, into the second rasteriser, the whole shape.
  std::function<void(SoftwareRasterizer&)> pieces;
  std::function<void(SoftwareRasterizer&)> whole;
};

class Coverage : public ::testing::TestWithParam<CoverageCase> {};

// Pieces that together make one shape cover exactly the shape's pixels, each once: no gap and
// no double blend along shared edges, whatever their slope.
TEST_P(Coverage, PiecesCoverTheWholeShapeOnceEach) {
  const CoverageCase& c = GetParam();
  Target a(64, 64), b(64, 64);
  SoftwareRasterizer ra(1), rb(1);
  ra.begin(a.get());
  ra.clear(kBlack);
  c.pieces(ra);
  ra.finish();
  rb.begin(b.get());
  rb.clear(kBlack);
  c.whole(rb);
  rb.finish();
  int covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int la = layers(a.at(x, y)), lb = layers(b.at(x, y));
      ASSERT_LE(la, 1) << c.name << " pixel " << x << "," << y << " blended twice";
      ASSERT_EQ(la, lb) << c.name << " pixel " << x << "," << y;
      covered += la;
    }
  EXPECT_GT(covered, 100) << c.name;
}

const auto kWhite = solidPicture({255, 255, 255, 255});

INSTANTIATE_TEST_SUITE_P(
    SharedEdges, Coverage,
    ::testing::Values(
        CoverageCase{"two triangles on a square's diagonal",
                     [](SoftwareRasterizer& r) {
                       r.triangle({10, 10}, {40, 10}, {40, 40}, kFaint, Blend::Blend);
                       r.triangle({10, 10}, {40, 40}, {10, 40}, kFaint, Blend::Blend);
                     },
                     [](SoftwareRasterizer& r) {
                       r.fillRect(10, 10, 40, 40, kFaint, Blend::Blend);
                     }},
        CoverageCase{"a fan of triangles round an off-grid centre",
                     [](SoftwareRasterizer& r) {
                       Vec2 c{25.37f, 31.71f};
                       Vec2 ring[] = {{5.2f, 7.9f}, {50.1f, 4.4f}, {58.6f, 40.3f}, {30.5f, 60.2f},
                                      {3.3f, 45.5f}};
                       for (int i = 0; i < 5; ++i)
                         r.triangle(c, ring[i], ring[(i + 1) % 5], kFaint, Blend::Blend);
                     },
                     [](SoftwareRasterizer& r) {
                       Vec2 ring[] = {{5.2f, 7.9f}, {50.1f, 4.4f}, {58.6f, 40.3f}, {30.5f, 60.2f},
                                      {3.3f, 45.5f}};
                       for (int i = 1; i < 4; ++i)
                         r.triangle(ring[0], ring[i], ring[i + 1], kFaint, Blend::Blend);
                     }},
        CoverageCase{"two axis-aligned quads side by side at a fractional edge",
                     [](SoftwareRasterizer& r) {
                       drawQuad(r, kWhite, {10.25f, 10.5f}, {20.5f, 0}, {0, 30}, kFaint,
                                Blend::Blend);
                       drawQuad(r, kWhite, {30.75f, 10.5f}, {20, 0}, {0, 30}, kFaint,
                                Blend::Blend);
                     },
                     [](SoftwareRasterizer& r) {
                       r.fillRect(10.25f, 10.5f, 50.75f, 40.5f, kFaint, Blend::Blend);
                     }},
        CoverageCase{"two turned quads sharing a slanted edge",
                     [](SoftwareRasterizer& r) {
                       // One parallelogram cut in two along its middle.
                       // (Quarters add up exactly, so both halves share their edge's ends.)
                       drawQuad(r, kWhite, {20.25f, 4.125f}, {14.25f, 9.75f}, {-11.5f, 17.25f},
                                kFaint, Blend::Blend);
                       drawQuad(r, kWhite, {8.75f, 21.375f}, {14.25f, 9.75f}, {-11.5f, 17.25f},
                                kFaint, Blend::Blend);
                     },
                     [](SoftwareRasterizer& r) {
                       drawQuad(r, kWhite, {20.25f, 4.125f}, {14.25f, 9.75f}, {-23.0f, 34.5f},
                                kFaint, Blend::Blend);
                     }},
        CoverageCase{"a mirrored quad covers what the unmirrored one does",
                     [](SoftwareRasterizer& r) {
                       // Corners listed the other way round.
                       drawQuad(r, kWhite, {45.5f, 12.25f}, {-30.25f, 3.25f}, {2.25f, 33.75f},
                                kFaint, Blend::Blend);
                     },
                     [](SoftwareRasterizer& r) {
                       drawQuad(r, kWhite, {15.25f, 15.5f}, {30.25f, -3.25f}, {2.25f, 33.75f},
                                kFaint, Blend::Blend);
                     }}),
    [](const ::testing::TestParamInfo<CoverageCase>& i) { return std::to_string(i.index); });

// An axis-aligned quad covers the pixels whose centres it holds; a centre on its left or top
// edge is in, on its right or bottom edge out.
TEST(SoftwareRasterizerCoverage, AxisAlignedQuadCoversExactlyItsPixelCentres) {
  struct Case {
    float x0, y0, x1, y1;
    int px0, py0, px1, py1;  // covered pixels, exclusive ends
  };
  for (Case c : {Case{4, 6, 20, 11, 4, 6, 20, 11}, Case{4.5f, 6.5f, 20.5f, 11.5f, 4, 6, 20, 11},
                 Case{4.49f, 6.51f, 20.51f, 11.49f, 4, 7, 21, 11},
                 Case{4.51f, 6.49f, 20.49f, 11.51f, 5, 6, 20, 12}}) {
    Target t(32, 16);
    SoftwareRasterizer r(1);
    r.begin(t.get());
    r.clear(kBlack);
    drawQuad(r, kWhite, {c.x0, c.y0}, {c.x1 - c.x0, 0}, {0, c.y1 - c.y0}, kFaint, Blend::Blend);
    r.finish();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        bool in = x >= c.px0 && x < c.px1 && y >= c.py0 && y < c.py1;
        ASSERT_EQ(layers(t.at(x, y)), in ? 1 : 0) << "quad from " << c.x0 << "," << c.y0
                                                  << " pixel " << x << "," << y;
      }
  }
}

struct BlendCase {
  const char* name;
  Px dst;
  Px src;  // straight colour of the picture or the fill
  SDL_Color tint;
  Blend mode;
  bool textured;
  Px want;
};

class BlendArithmetic : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendArithmetic, GivesTheModesResult) {
  const BlendCase& c = GetParam();
  Target t(8, 8);
  SoftwareRasterizer r(1);
  r.begin(t.get());
  r.clear({static_cast<Uint8>(c.dst.r), static_cast<Uint8>(c.dst.g), static_cast<Uint8>(c.dst.b),
           static_cast<Uint8>(c.dst.a)});
  if (c.textured) {
    drawQuad(r, solidPicture(c.src), {0, 0}, {8, 0}, {0, 8}, c.tint, c.mode);
  } else {
    SDL_Color col{static_cast<Uint8>(c.src.r), static_cast<Uint8>(c.src.g),
                  static_cast<Uint8>(c.src.b), static_cast<Uint8>(c.src.a)};
    r.fillRect(0, 0, 8, 8, col, c.mode);
  }
  r.finish();
  Px got = t.at(3, 4);
  EXPECT_NEAR(got.r, c.want.r, 1) << c.name;
  EXPECT_NEAR(got.g, c.want.g, 1) << c.name;
  EXPECT_NEAR(got.b, c.want.b, 1) << c.name;
  EXPECT_NEAR(got.a, c.want.a, 1) << c.name;
}

constexpr SDL_Color kNoTint{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendArithmetic,
    ::testing::Values(
        BlendCase{"blend half red over blue", {0, 0, 255, 255}, {255, 0, 0, 128}, kNoTint,
                  Blend::Blend, false, {128, 0, 127, 255}},
        BlendCase{"blend picture faded by the tint", {0, 0, 255, 255}, {255, 0, 0, 255},
                  {255, 255, 255, 128}, Blend::Blend, true, {128, 0, 127, 255}},
        BlendCase{"blend over a clear target keeps alpha", {0, 0, 0, 0}, {255, 255, 0, 128},
                  kNoTint, Blend::Blend, false, {128, 128, 0, 128}},
        BlendCase{"black tint is a silhouette", {255, 0, 0, 255}, {0, 255, 0, 255},
                  {0, 0, 0, 255}, Blend::Blend, true, {0, 0, 0, 255}},
        BlendCase{"tint colours a white picture", {0, 0, 0, 255}, {255, 255, 255, 255},
                  {255, 128, 0, 255}, Blend::Blend, true, {255, 128, 0, 255}},
        BlendCase{"clear texels leave the target", {10, 20, 30, 255}, {255, 255, 255, 0},
                  kNoTint, Blend::Blend, true, {10, 20, 30, 255}},
        BlendCase{"add saturates", {100, 100, 100, 255}, {200, 50, 0, 255}, kNoTint,
                  Blend::Add, true, {255, 150, 100, 255}},
        BlendCase{"add weighs by alpha", {100, 100, 100, 255}, {200, 50, 0, 128}, kNoTint,
                  Blend::Add, false, {200, 125, 100, 255}},
        BlendCase{"multiply", {200, 100, 50, 255}, {128, 128, 128, 255}, kNoTint,
                  Blend::Multiply, true, {100, 50, 25, 255}},
        BlendCase{"multiply by a clear source changes nothing", {200, 100, 50, 255},
                  {0, 0, 0, 0}, kNoTint, Blend::Multiply, false, {200, 100, 50, 255}},
        BlendCase{"opaque copy replaces", {1, 2, 3, 255}, {9, 80, 200, 255}, kNoTint,
                  Blend::None, true, {9, 80, 200, 255}},
        BlendCase{"opaque copy of a fill keeps its alpha", {1, 2, 3, 255}, {9, 80, 200, 40},
                  kNoTint, Blend::None, false, {9, 80, 200, 40}}),
    [](const ::testing::TestParamInfo<BlendCase>& i) { return std::to_string(i.index); });

// A part of an atlas, enlarged and turned, never shows the texels next to it.
TEST(SoftwareRasterizerSampling, APartNeverBleedsIntoItsNeighbours) {
  auto atlas = picture(8, 4, [](int x, int) { return x < 4 ? Px{255, 0, 0, 255} : Px{0, 255, 0, 255}; });
  for (float turn : {0.0f, 0.3f, 1.1f}) {
    Target t(160, 160);
    SoftwareRasterizer r(1);
    r.begin(t.get());
    r.clear(kBlack);
    float c = std::cos(turn) * 60, s = std::sin(turn) * 60;
    Vec2 o{70, 10}, e1{c, s}, e2{-s, c};
    Vec2 p[4] = {o, {o.x + e1.x, o.y + e1.y}, {o.x + e1.x + e2.x, o.y + e1.y + e2.y},
                 {o.x + e2.x, o.y + e2.y}};
    float part[4] = {0, 0, 4, 4};
    r.quad(p, atlas, part, kNoTint, Blend::Blend);
    r.finish();
    int red = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        Px q = t.at(x, y);
        ASSERT_EQ(q.g, 0) << "turn " << turn << " pixel " << x << "," << y;
        red += q.r == 255;
      }
    EXPECT_GT(red, 3000) << "turn " << turn;
  }
}

// Enlarged pictures are filtered: between a black and a white texel the pixels step smoothly.
TEST(SoftwareRasterizerSampling, EnlargedPicturesAreFiltered) {
  auto two = picture(2, 1, [](int x, int) { return x == 0 ? Px{0, 0, 0, 255} : Px{255, 255, 255, 255}; });
  Target t(64, 8);
  SoftwareRasterizer r(1);
  r.begin(t.get());
  r.clear({255, 0, 0, 255});
  drawQuad(r, two, {0, 0}, {64, 0}, {0, 8}, kNoTint, Blend::Blend);
  r.finish();
  EXPECT_EQ(t.at(0, 4).g, 0);
  EXPECT_EQ(t.at(63, 4).g, 255);
  int previous = -1, between = 0;
  for (int x = 0; x < 64; ++x) {
    int g = t.at(x, 4).g;
    EXPECT_GE(g, previous) << x;
    between += g > 0 && g < 255;
    previous = g;
  }
  EXPECT_GT(between, 20);
}

// A picture drawn texel for pixel (the fast path for backgrounds and most of the interface),
// or at nearly its own size (nearest texels), tinted or not, blends every texel exactly as the
// formula says (premultiplied texel, times the premultiplied tint, over the pixel, each step
// rounded), whether it is opaque, clear or in between, at any offset into the row.
TEST(SoftwareRasterizerSampling, TexelForPixelBlendsEachTexel) {
  auto alphaOf = [](int x) { return (x / 4) % 3 == 0 ? 255 : (x / 4) % 3 == 1 ? 0 : 40 + 9 * x; };
  auto img = picture(23, 3, [&](int x, int y) {
    return Px{(x * 37 + y) % 256, (x * 11) % 256, 200 - x, alphaOf(x)};
  });
  auto div255 = [](int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; };
  const Px background{10, 100, 200, 255};
  for (SDL_Color tint : {kNoTint, SDL_Color{200, 255, 120, 180}})
    for (float width : {23.0f, 23.3f})
      for (float left : {0.0f, 1.0f, 5.0f}) {
        Target t(32, 4);
        SoftwareRasterizer r(1);
        r.begin(t.get());
        r.clear({10, 100, 200, 255});
        drawQuad(r, img, {left, 0}, {width, 0}, {0, 3}, tint, Blend::Blend);
        r.finish();
        const int pixels = static_cast<int>(std::floor(width + 0.5f));
        const int factor[3] = {div255(tint.r * tint.a), div255(tint.g * tint.a),
                               div255(tint.b * tint.a)};
        for (int y = 0; y < 3; ++y)
          for (int px = 0; px < pixels; ++px) {
            const double at = (px + 0.5) * 23 / width;
            if (at - std::floor(at) < 0.01 || at - std::floor(at) > 0.99) continue;  // a tie
            const int x = static_cast<int>(at), a = alphaOf(x);
            const int straight[3] = {(x * 37 + y) % 256, (x * 11) % 256, 200 - x};
            const int back[3] = {background.r, background.g, background.b};
            const int srcA = div255(a * tint.a);
            const Px got = t.at(static_cast<int>(left) + px, y);
            const int channel[3] = {got.r, got.g, got.b};
            for (int k = 0; k < 3; ++k) {
              const int src = div255(div255(straight[k] * a) * factor[k]);
              ASSERT_EQ(channel[k], src + div255(back[k] * (255 - srcA)))
                  << "tint alpha " << int{tint.a} << ", width " << width << ", left " << left
                  << ", pixel " << px << "," << y << ", channel " << k;
            }
          }
      }
}

// An opaque fill over the whole target hides what came before it, and only that.
TEST(SoftwareRasterizerClip, AnOpaqueFillOverEverythingHidesOnlyWhatCameBefore) {
  Target t(16, 16);
  SoftwareRasterizer r(1);
  r.begin(t.get());
  r.clear({255, 255, 255, 255});
  r.fillRect(0, 0, 8, 8, {255, 0, 0, 255}, Blend::Blend);
  r.fillRect(-2, -2, 20, 20, {0, 0, 255, 255}, Blend::Blend);
  r.fillRect(4, 10, 8, 14, {0, 255, 0, 128}, Blend::Blend);
  SDL_Rect clip{0, 0, 16, 8};
  r.setClip(&clip);
  // Over the top half only: it hides nothing.
  r.fillRect(-2, -2, 20, 20, {0, 0, 0, 255}, Blend::None);
  r.setClip(nullptr);
  r.finish();
  EXPECT_EQ(t.at(1, 1).b, 0);  // the clipped black
  EXPECT_EQ(t.at(1, 12).b, 255);
  EXPECT_EQ(t.at(1, 12).r, 0);  // the red is hidden
  Px green = t.at(5, 12);  // drawn after the blue, so still there
  EXPECT_NEAR(green.g, 128, 1);
  EXPECT_NEAR(green.b, 127, 1);
}

TEST(SoftwareRasterizerClip, DrawsOnlyInsideTheClip) {
  struct Case {
    SDL_Rect clip;
    SDL_Rect inside;  // the part of the target that changes
  };
  for (Case c : {Case{{5, 3, 10, 7}, {5, 3, 10, 7}}, Case{{-10, -10, 20, 15}, {0, 0, 10, 5}},
                 Case{{20, 10, 100, 100}, {20, 10, 12, 6}}, Case{{8, 8, 0, 5}, {0, 0, 0, 0}}}) {
    Target t(32, 16);
    SoftwareRasterizer r(1);
    r.begin(t.get());
    r.clear(kBlack);
    r.setClip(&c.clip);
    r.fillRect(-5, -5, 40, 40, {255, 0, 0, 255}, Blend::Blend);
    r.triangle({-50, -50}, {100, -50}, {-50, 100}, {0, 255, 0, 128}, Blend::Blend);
    drawQuad(r, kWhite, {-3, -3}, {40, 0}, {0, 30}, {255, 255, 255, 100}, Blend::Add);
    r.setClip(nullptr);
    r.finish();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        bool in = x >= c.inside.x && x < c.inside.x + c.inside.w && y >= c.inside.y &&
                  y < c.inside.y + c.inside.h;
        Px p = t.at(x, y);
        ASSERT_EQ(p.r != 0 || p.g != 0 || p.b != 0, in)
            << "clip " << c.clip.x << "," << c.clip.y << " pixel " << x << "," << y;
      }
  }
}

// Coordinates that are not numbers, or far off the target, draw nothing and read nothing
// outside the picture.
TEST(SoftwareRasterizerClip, BrokenAndFarOffGeometryIsHarmless) {
  Target t(16, 16);
  SoftwareRasterizer r(1);
  r.begin(t.get());
  r.clear(kBlack);
  float nan = std::nanf("");
  r.triangle({nan, 0}, {10, 0}, {0, 10}, {255, 0, 0, 255}, Blend::Blend);
  drawQuad(r, kWhite, {nan, nan}, {10, 0}, {0, 10}, kNoTint, Blend::Blend);
  drawQuad(r, kWhite, {1e9f, 1e9f}, {10, 0}, {0, 10}, kNoTint, Blend::Blend);
  drawQuad(r, kWhite, {3, 3}, {0, 0}, {0, 10}, kNoTint, Blend::Blend);  // no area
  r.fillRect(-1e30f, 20, 1e30f, 30, {255, 0, 0, 255}, Blend::Blend);  // below the target
  r.finish();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(t.at(x, y).r, 0) << x << "," << y;
  // A huge quad still fills the target.
  r.begin(t.get());
  drawQuad(r, kWhite, {-1e6f, -1e6f}, {3e6f, 0}, {0, 3e6f}, kNoTint, Blend::Blend);
  r.finish();
  EXPECT_EQ(t.at(0, 0).r, 255);
  EXPECT_EQ(t.at(15, 15).r, 255);
}

// The same frame drawn by 1 to 4 threads is the same to the byte.
TEST(SoftwareRasterizerThreads, PictureDoesNotDependOnTheThreadCount) {
  auto gradient = picture(37, 23, [](int x, int y) {
    return Px{x * 7 % 256, y * 11 % 256, (x * y) % 256, (x + y) % 3 == 0 ? 0 : 90 + x * 4};
  });
  auto drawScene = [&](SoftwareRasterizer& r, SDL_Surface* s) {
    r.begin(s);
    r.clear({20, 30, 40, 255});
    const Blend modes[] = {Blend::Blend, Blend::Add, Blend::Multiply, Blend::Blend, Blend::None};
    for (int i = 0; i < 300; ++i) {
      if (i % 50 == 10) {
        SDL_Rect clip{i % 70, i % 40, 150, 90};
        r.setClip(&clip);
      }
      if (i % 50 == 40) r.setClip(nullptr);
      float a = i * 0.37f, size = 10.0f + (i * 13) % 60;
      Vec2 o{static_cast<float>((i * 47) % 220) - 10.3f, static_cast<float>((i * 29) % 140) - 7.7f};
      Vec2 e1{std::cos(a) * size, std::sin(a) * size}, e2{-std::sin(a) * size * 0.7f, std::cos(a) * size * 0.7f};
      SDL_Color tint{static_cast<Uint8>(255 - i % 100), 255, static_cast<Uint8>(i % 256),
                     static_cast<Uint8>(60 + i % 196)};
      Blend m = modes[i % 5];
      if (i % 7 == 0) {
        r.triangle(o, {o.x + e1.x, o.y + e1.y}, {o.x + e2.x, o.y + e2.y}, tint, m);
      } else if (i % 11 == 0) {
        r.fillRect(o.x, o.y, o.x + size, o.y + size * 0.5f, tint, m);
      } else {
        drawQuad(r, gradient, o, e1, e2, tint, m == Blend::None ? Blend::Blend : m);
      }
    }
    r.finish();
  };
  Target one(211, 133);
  SoftwareRasterizer single(1);
  drawScene(single, one.get());
  for (int threads : {2, 3, 4}) {
    Target many(211, 133);
    SoftwareRasterizer r(threads);
    ASSERT_EQ(r.threads(), threads);
    drawScene(r, many.get());
    EXPECT_TRUE(many.same(one)) << threads << " threads";
    // A second frame on the same workers is the same again.
    drawScene(r, many.get());
    EXPECT_TRUE(many.same(one)) << threads << " threads, second frame";
  }
}

// Quads are cut down to the texels that are not clear; the cut must never lose a pixel that a
// faint texel at the edge of the lit area reaches, at any scale, turn, mirror, part of a sheet
// or blend mode. The same scene is drawn with and without the cut and must be the same.
TEST(SoftwareRasterizerSampling, CuttingClearMarginsChangesNoPixel) {
  // A lit blob with faint (alpha 1..3) texels at its border, in wide clear margins, and a
  // sheet of two such frames side by side.
  auto blob = [](int x, int y, int cx, int cy) {
    const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
    if (d2 > 81) return Px{0, 0, 0, 0};
    if (d2 > 64) return Px{255, 255, 255, 1 + (x + y) % 3};
    return Px{200, 40 + x * 3, 90, 120 + d2};
  };
  auto single = picture(40, 32, [&](int x, int y) { return blob(x, y, 26, 11); });
  auto sheet = picture(64, 24, [&](int x, int y) { return x < 32 ? blob(x, y, 9, 12) : blob(x, y, 50, 16); });
  auto drawScene = [&](bool cut, SDL_Surface* s) {
    SoftwareRasterizer r(1);
    r.setCutClearMargins(cut);
    r.begin(s);
    r.clear({30, 60, 90, 255});
    const Blend modes[] = {Blend::Blend, Blend::Add, Blend::Multiply};
    for (int i = 0; i < 120; ++i) {
      const float a = i * 0.61f, size = 6.0f + (i * 17) % 90;
      const float mirror = i % 4 == 3 ? -1.0f : 1.0f;
      Vec2 o{static_cast<float>((i * 53) % 230) - 20.25f, static_cast<float>((i * 31) % 150) - 15.5f};
      // Every third quad unturned (the common case), the rest turned.
      const float turn = i % 3 == 0 ? 0.0f : a;
      Vec2 e1{std::cos(turn) * size * mirror, std::sin(turn) * size * mirror};
      Vec2 e2{-std::sin(turn) * size * 0.8f, std::cos(turn) * size * 0.8f};
      Vec2 p[4] = {o, {o.x + e1.x, o.y + e1.y}, {o.x + e1.x + e2.x, o.y + e1.y + e2.y},
                   {o.x + e2.x, o.y + e2.y}};
      SDL_Color tint{255, static_cast<Uint8>(255 - i), 255, static_cast<Uint8>(80 + i)};
      if (i % 2 == 0) {
        float part[4] = {0, 0, 40, 32};
        r.quad(p, single, part, tint, modes[i % 3]);
      } else {
        float part[4] = {i % 4 == 1 ? 0.0f : 32.0f, 0, 32, 24};
        r.quad(p, sheet, part, tint, modes[i % 3]);
      }
    }
    r.finish();
  };
  Target whole(260, 170), cut(260, 170);
  drawScene(false, whole.get());
  drawScene(true, cut.get());
  EXPECT_TRUE(cut.same(whole));
}

// Filtered spans drawn four pixels at a time (AVX2, where the processor has it) give the same
// bytes as the SSE2 spans: pictures enlarged, shrunk, turned and mirrored, tinted and not, over
// a background with translucent texels, rows of every length (so every tail is drawn).
TEST(SoftwareRasterizerSampling, WideSpansGiveTheSameBytes) {
  if (!SoftwareRasterizer::wideSpansAvailable()) GTEST_SKIP() << "no AVX2 on this processor";
  auto img = picture(29, 21, [](int x, int y) {
    return Px{x * 9 % 256, y * 12 % 256, (x * y * 5) % 256, (x + 2 * y) % 5 == 0 ? 0 : 30 + x * 7};
  });
  auto drawScene = [&](bool wide, SDL_Surface* s) {
    SoftwareRasterizer r(1);
    r.setWideSpans(wide);
    EXPECT_EQ(r.wideSpans(), wide);
    r.begin(s);
    r.clear({90, 40, 20, 255});
    for (int i = 0; i < 200; ++i) {
      const float a = i * 0.43f, size = 3.0f + (i * 19) % 150;
      const float mirror = i % 5 == 2 ? -1.0f : 1.0f;
      const float turn = i % 4 == 0 ? 0.0f : a;
      Vec2 o{static_cast<float>((i * 37) % 240) - 30.5f,
             static_cast<float>((i * 23) % 160) - 20.25f};
      Vec2 e1{std::cos(turn) * size * mirror, std::sin(turn) * size * mirror};
      Vec2 e2{-std::sin(turn) * size * 0.6f, std::cos(turn) * size * 0.6f};
      const bool tinted = i % 3 != 0;
      SDL_Color tint = tinted ? SDL_Color{static_cast<Uint8>(255 - i), 200, static_cast<Uint8>(i),
                                          static_cast<Uint8>(40 + i)}
                              : SDL_Color{255, 255, 255, 255};
      drawQuad(r, img, o, e1, e2, tint, Blend::Blend);
    }
    r.finish();
  };
  Target narrow(280, 190), wide(280, 190);
  drawScene(false, narrow.get());
  drawScene(true, wide.get());
  EXPECT_TRUE(wide.same(narrow));
}

// A pixel samples the same texels wherever its row's span starts: a picture drawn under a clip
// shows, inside the clip, exactly what it shows without one.
TEST(SoftwareRasterizerSampling, AClipMovesNoSample) {
  auto img = picture(19, 13, [](int x, int y) { return Px{x * 13 % 256, y * 19 % 256, 128, 60 + x * 10}; });
  auto drawScene = [&](const SDL_Rect* clip, SDL_Surface* s) {
    SoftwareRasterizer r(1);
    r.begin(s);
    r.clear({0, 0, 0, 255});
    r.setClip(clip);
    drawQuad(r, img, {3.3f, 2.1f}, {101.7f, 23.9f}, {-20.2f, 71.3f}, {255, 200, 255, 230},
             Blend::Blend);
    r.finish();
  };
  Target free(128, 100), clipped(128, 100);
  drawScene(nullptr, free.get());
  const SDL_Rect clip{37, 5, 61, 90};
  drawScene(&clip, clipped.get());
  int compared = 0;
  for (int y = clip.y; y < clip.y + clip.h; ++y)
    for (int x = clip.x; x < clip.x + clip.w; ++x) {
      const Px a = free.at(x, y), b = clipped.at(x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
      compared += a.r != 0 || a.g != 0;
    }
  EXPECT_GT(compared, 1000);
}

TEST(SoftwareRasterizerPictures, PremultipliedCopyIsMadeOnceAndRounded) {
  auto img = picture(3, 1, [](int x, int) {
    return x == 0 ? Px{255, 128, 0, 128} : x == 1 ? Px{200, 100, 50, 255} : Px{77, 88, 99, 0};
  });
  EXPECT_FALSE(img->hasPremultiplied());
  const std::span<const uint32_t> first = img->premultipliedPixels();
  ASSERT_EQ(first.size(), 3u);
  const uint32_t* data = first.data();
  EXPECT_EQ(img->premultipliedPixels().data(), data);
  auto bytes = [&](int i) {
    const Uint8* p = reinterpret_cast<const Uint8*>(data + i);
    return Px{p[0], p[1], p[2], p[3]};
  };
  Px a = bytes(0), b = bytes(1), c = bytes(2);
  EXPECT_EQ(a.r, 128);
  EXPECT_EQ(a.g, 64);
  EXPECT_EQ(a.b, 0);
  EXPECT_EQ(a.a, 128);
  EXPECT_EQ(b.r, 200);
  EXPECT_EQ(b.a, 255);
  EXPECT_EQ(c.r + c.g + c.b + c.a, 0);
  EXPECT_NE(static_cast<const void*>(data), img->surface->pixels);  // a copy of its own
}

// An opaque picture needs no premultiplied copy: the rasteriser reads its own pixels, and draws
// it exactly as it drew a copy.
TEST(SoftwareRasterizerPictures, AnOpaquePictureIsItsOwnPremultipliedCopy) {
  auto img = picture(9, 7, [](int x, int y) { return Px{x * 29 % 256, y * 31 % 256, 77, 255}; });
  ASSERT_TRUE(img->opaque);
  EXPECT_EQ(static_cast<const void*>(img->premultipliedPixels().data()), img->surface->pixels);
  EXPECT_EQ(img->premultipliedPixels().size(), 63u);
  EXPECT_FALSE(img->litBox().empty());
  // The same picture with one texel a level short of opaque gets a copy; drawn enlarged and
  // turned, every pixel but those that texel reaches is the same.
  auto almost = picture(9, 7, [](int x, int y) {
    return Px{x * 29 % 256, y * 31 % 256, 77, x == 8 && y == 6 ? 254 : 255};
  });
  ASSERT_FALSE(almost->opaque);
  EXPECT_NE(static_cast<const void*>(almost->premultipliedPixels().data()),
            almost->surface->pixels);
  Target a(80, 80), b(80, 80);
  for (auto [pic, t] : {std::pair{img, &a}, std::pair{almost, &b}}) {
    SoftwareRasterizer r(1);
    r.begin(t->get());
    r.clear({0, 90, 0, 255});
    float part[4] = {0, 0, 8, 6};  // the last row and column left out
    Vec2 p[4] = {{10, 5}, {70, 15}, {62, 60}, {2, 50}};
    r.quad(p, pic, part, kNoTint, Blend::Blend);
    r.finish();
  }
  EXPECT_TRUE(a.same(b));
}

// Straight pixels made back from a premultiplied copy (for a texture wanted after a copy's
// pixels were let go): exact where alpha is 255 or 0, within a level where it is above 85.
TEST(SoftwareRasterizerPictures, StraightPixelsComeBackFromThePremultipliedCopy) {
  auto img = picture(16, 16, [](int x, int y) {
    return Px{x * 16, y * 16, 255 - x * 8, x < 2 ? 255 : y < 2 ? 0 : 64 + x * 12};
  });
  ASSERT_EQ(img->surfaceFromPremultiplied(), nullptr);  // nothing to make it from yet
  img->premultipliedPixels();
  SDL_Surface* back = img->surfaceFromPremultiplied();
  ASSERT_NE(back, nullptr);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Uint8* o =
          static_cast<const Uint8*>(img->surface->pixels) + y * img->surface->pitch + 4 * x;
      const Uint8* n = static_cast<const Uint8*>(back->pixels) + y * back->pitch + 4 * x;
      ASSERT_EQ(n[3], o[3]) << x << "," << y;
      const int tolerance = o[3] == 255 ? 0 : 1;
      for (int k = 0; k < 3; ++k) {
        if (o[3] == 0) {
          ASSERT_EQ(n[k], 0) << x << "," << y;
        } else {
          ASSERT_NEAR(n[k], o[k], tolerance) << x << "," << y << " channel " << k;
        }
      }
    }
  SDL_FreeSurface(back);
}

// Copies (opaque pictures drawn without blending) have kernels of their own for rows read
// texel for pixel and for the filtered run inside the part: they must give the plain copy's
// bytes, filtered or not, tinted or not, inside the part and clamped at its edges.
TEST(SoftwareRasterizerSampling, CopyKernelsMatchThePlainCopy) {
  constexpr int kW = 23, kH = 17;
  std::vector<Uint32> texels(kW * kH);
  for (int i = 0; i < kW * kH; ++i) {
    // Mostly opaque, as copied pictures are; some clear and see-through texels too.
    const Uint32 alpha = i % 11 == 0 ? 0u : i % 7 == 0 ? 90u : 255u;
    texels[static_cast<size_t>(i)] =
        alpha == 0 ? 0u : (static_cast<Uint32>(i * 2654435761u) & 0x00FFFFFFu) | (alpha << 24);
  }
  const SDL_Color tints[] = {{255, 255, 255, 255}, {200, 90, 30, 255}};
  std::vector<bool> wides{false};
  if (SoftwareRasterizer::wideSpansAvailable()) wides.push_back(true);
  int spans = 0, whole = 0;
  for (bool wide : wides)
    for (bool bilinear : {false, true})
      for (const SDL_Color& c : tints)
        for (int i = 0; i < 600; ++i) {
          const bool white = c.r == 255 && c.g == 255 && c.b == 255;
          const raster::Tint t = white ? raster::Tint::Identity : raster::Tint::General;
          const raster::TintFactors f{c.r, c.g, c.b, 255};
          const bool unscaled = !bilinear && i % 3 == 0;
          const int64_t dudx =
              unscaled ? 65536 : 9000 + (i * 7919) % 140000 - (i % 5 == 1 ? 160000 : 0);
          const int64_t dvdx = unscaled ? 0 : (i * 104729) % 50000 - 25000;
          const int count = 1 + (i * 13) % 60;
          // Starts inside and outside the part; some unscaled rows lie wholly inside it.
          const int64_t u = unscaled && i % 2 == 0 ? ((i % 5) << 16) + 32768 + 3 * 65536
                                                   : (i * 48611) % (kW * 65536) - 3 * 65536;
          raster::Span s{nullptr,
                         unscaled && i % 2 == 0 ? std::min(count, 14) : count,
                         u,
                         (i * 7727) % (kH * 65536) - 2 * 65536,
                         dudx,
                         dvdx,
                         texels.data(),
                         kW,
                         i % 3,
                         i % 2,
                         kW - 1 - i % 4,
                         kH - 1 - i % 3};
          if (unscaled && i % 2 == 0) {
            s.v = ((3 + i % 9) << 16) + 12345;
            whole += (s.u >> 16) >= s.sx0 && (s.u >> 16) + s.count - 1 <= s.sx1;
          }
          std::vector<Uint32> plain(80), kernels(80);
          for (size_t k = 0; k < plain.size(); ++k) plain[k] = kernels[k] = 0x11223344u * (k + 1);
          s.dst = plain.data();
          raster::scalarSpan(Blend::None, t, bilinear)(s, f);
          const raster::SpanKernels k =
              raster::pickSpanKernels(Blend::None, t, bilinear, unscaled, wide);
          s.dst = kernels.data();
          k.row(k, s, f);
          ASSERT_EQ(plain, kernels) << "span " << i << (bilinear ? ", filtered" : ", nearest")
                                    << (white ? "" : ", tinted") << (unscaled ? ", unscaled" : "")
                                    << (wide ? ", wide" : "");
          ++spans;
        }
  EXPECT_GT(spans, 2000);
  EXPECT_GT(whole, 50) << "rows copied whole";
}

}  // namespace
}  // namespace pk
