// The CPU rasteriser drawing only what changed since the last frame: after every kind of change
// (moved, added, removed, re-tinted, re-ordered, clipped, another picture) the target is byte
// for byte the frame drawn whole, the damage reported covers what changed and little else, a
// frame with no change draws nothing, and frames it cannot compare are drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image_data.hpp"
#include "engine/render/software_rasterizer.hpp"

namespace pk {
namespace {

using Blend = SoftwareRasterizer::Blend;

SDL_Surface* newTarget(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Rows of the two surfaces that differ (-1: none).
int firstDifferentRow(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, 4 * a->w) != 0)
      return y;
  return -1;
}

std::shared_ptr<ImageData> gradient(int w, int h, int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x;
      const int dx = x - w / 2, dy = y - h / 2;
      p[0] = static_cast<Uint8>(x * 9 + seed);
      p[1] = static_cast<Uint8>(y * 7 + seed * 3);
      p[2] = static_cast<Uint8>((x * y + seed) % 256);
      p[3] =
          static_cast<Uint8>(dx * dx + dy * dy > w * h / 4 ? 0 : 255 - (dx * dx + dy * dy) % 200);
    }
  return std::make_shared<ImageData>("gradient " + std::to_string(seed), s);
}

// One thing on screen; a frame is a list of them drawn in order.
struct Thing {
  enum Kind { Picture, Triangle, Fill } kind = Picture;
  float x = 0, y = 0, size = 30, turn = 0;
  SDL_Color tint{255, 255, 255, 255};
  Blend mode = Blend::Blend;
  int picture = 0;
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
};

struct Frame {
  SDL_Color background{10, 40, 70, 255};
  bool opaqueStart = true;  // the frame starts with a clear
  std::vector<Thing> things;
};

class Scene {
 public:
  Scene() : pictures_{gradient(40, 30, 1), gradient(23, 41, 2), gradient(64, 64, 3)} {}
  void draw(SoftwareRasterizer& r, SDL_Surface* target, const Frame& f) const {
    r.begin(target);
    if (f.opaqueStart) r.clear(f.background);
    for (const Thing& t : f.things) {
      r.setClip(t.clipped ? &t.clip : nullptr);
      const float c = std::cos(t.turn) * t.size, s = std::sin(t.turn) * t.size;
      const Vec2 o{t.x, t.y};
      if (t.kind == Thing::Triangle) {
        r.triangle(o, {o.x + c, o.y + s}, {o.x - s, o.y + c}, t.tint, t.mode);
      } else if (t.kind == Thing::Fill) {
        r.fillRect(t.x, t.y, t.x + t.size, t.y + t.size * 0.6f, t.tint, t.mode);
      } else {
        const auto& img = pictures_[static_cast<size_t>(t.picture)];
        const Vec2 p[4] = {o,
                           {o.x + c, o.y + s},
                           {o.x + c - s * 0.8f, o.y + s + c * 0.8f},
                           {o.x - s * 0.8f, o.y + c * 0.8f}};
        const float part[4] = {0, 0, static_cast<float>(img->width),
                               static_cast<float>(img->height)};
        r.quad(p, img, part, t.tint, t.mode);
      }
    }
    r.setClip(nullptr);
    r.finish();
  }

 private:
  std::vector<std::shared_ptr<ImageData>> pictures_;
};

// A busy frame: pictures, shapes and fills over the whole target, in every blend mode.
Frame busyFrame() {
  Frame f;
  const Blend modes[] = {Blend::Blend, Blend::Add, Blend::Multiply, Blend::Blend};
  for (int i = 0; i < 60; ++i) {
    Thing t;
    t.kind = i % 9 == 4 ? Thing::Triangle : i % 13 == 6 ? Thing::Fill : Thing::Picture;
    t.x = static_cast<float>((i * 53) % 300) - 12.3f;
    t.y = static_cast<float>((i * 31) % 190) - 8.6f;
    t.size = 18.0f + (i * 7) % 50;
    t.turn = i * 0.41f;
    t.tint = {static_cast<Uint8>(255 - i * 3), 255, static_cast<Uint8>(i * 4),
              static_cast<Uint8>(120 + i * 2)};
    t.mode = modes[i % 4];
    t.picture = i % 3;
    f.things.push_back(t);
  }
  return f;
}

struct DamageCase {
  const char* name;
  std::function<void(Frame&)> change;
  bool nothingDrawn = false;  // the change leaves every pixel as it was
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class RasterDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RasterDamage, TheTargetIsTheWholeFrameAndOnlyTheChangeIsDrawn) {
  constexpr int kW = 290, kH = 180;
  const Scene scene;
  Frame frame = busyFrame();
  SDL_Surface* tracked = newTarget(kW, kH);
  SDL_Surface* whole = newTarget(kW, kH);
  for (int threads : {1, 3}) {
    SoftwareRasterizer r(threads), reference(threads);
    r.setDamageTracking(true);
    scene.draw(r, tracked, frame);
    const SDL_Rect all{0, 0, kW, kH};
    ASSERT_EQ(r.damage().size(), 1u) << "the first frame is drawn whole";
    EXPECT_TRUE(SDL_RectEquals(&r.damage()[0], &all));
    Frame next = frame;
    GetParam().change(next);
    scene.draw(r, tracked, next);
    scene.draw(reference, whole, next);
    EXPECT_EQ(firstDifferentRow(tracked, whole), -1) << threads << " threads";
    int drawn = 0;
    for (const SDL_Rect& d : r.damage()) drawn += d.w * d.h;
    if (GetParam().nothingDrawn) {
      EXPECT_EQ(drawn, 0);
    } else {
      EXPECT_GT(drawn, 0);
      EXPECT_LT(drawn, kW * kH / 2) << "a small change draws a small part";
    }
    // The same frame again draws nothing and changes nothing.
    scene.draw(r, tracked, next);
    EXPECT_TRUE(r.damage().empty());
    EXPECT_EQ(firstDifferentRow(tracked, whole), -1);
  }
  SDL_FreeSurface(tracked);
  SDL_FreeSurface(whole);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RasterDamage,
    ::testing::Values(
        DamageCase{"nothing", [](Frame&) {}, true},
        DamageCase{"moved", [](Frame& f) { f.things[20].x += 3.3f; }},
        DamageCase{"turned", [](Frame& f) { f.things[7].turn += 0.2f; }},
        DamageCase{"retinted", [](Frame& f) { f.things[33].tint.g = 90; }},
        DamageCase{"faded", [](Frame& f) { f.things[12].tint.a = 40; }},
        DamageCase{"another picture", [](Frame& f) { f.things[30].picture = 1; }},
        DamageCase{"another mode", [](Frame& f) { f.things[41].mode = Blend::Multiply; }},
        DamageCase{"removed", [](Frame& f) { f.things.erase(f.things.begin() + 25); }},
        DamageCase{"two removed far apart",
                   [](Frame& f) {
                     f.things.erase(f.things.begin() + 50);
                     f.things.erase(f.things.begin() + 3);
                   }},
        DamageCase{"added",
                   [](Frame& f) {
                     Thing t;
                     t.x = 140;
                     t.y = 60;
                     f.things.insert(f.things.begin() + 17, t);
                   }},
        DamageCase{"added on top", [](Frame& f) { f.things.push_back(f.things[5]); }},
        DamageCase{"order swapped", [](Frame& f) { std::swap(f.things[10], f.things[11]); }},
        DamageCase{"clipped",
                   [](Frame& f) {
                     f.things[44].clipped = true;
                     f.things[44].clip = {
                         f.things[44].x > 20 ? static_cast<int>(f.things[44].x) : 20, 0, 25, 180};
                   }},
        DamageCase{"a shape moved",
                   [](Frame& f) {
                     for (Thing& t : f.things)
                       if (t.kind == Thing::Triangle) {
                         t.y += 1.5f;
                         break;
                       }
                   }},
        DamageCase{"drawn off the target", [](Frame& f) { f.things[2].x = -400; }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// Frames the rasteriser cannot compare with the last are drawn whole, and so are right.
TEST(RasterDamageWhole, FramesThatCannotBeComparedAreDrawnWhole) {
  constexpr int kW = 200, kH = 120;
  const Scene scene;
  const Frame frame = busyFrame();
  SDL_Surface* tracked = newTarget(kW, kH);
  SDL_Surface* whole = newTarget(kW, kH);
  SoftwareRasterizer r(2), reference(2);
  r.setDamageTracking(true);
  auto drawnWhole = [&] {
    return r.damage().size() == 1 && r.damage()[0].w == kW && r.damage()[0].h == kH;
  };
  scene.draw(r, tracked, frame);
  scene.draw(r, tracked, frame);
  ASSERT_TRUE(r.damage().empty());

  // Someone else wrote into the target and said so.
  SDL_FillRect(tracked, nullptr, 0);
  r.invalidate();
  scene.draw(r, tracked, frame);
  EXPECT_TRUE(drawnWhole());
  scene.draw(reference, whole, frame);
  EXPECT_EQ(firstDifferentRow(tracked, whole), -1);

  // Another target: nothing of the last frame is in it.
  SDL_Surface* other = newTarget(kW, kH);
  scene.draw(r, other, frame);
  EXPECT_TRUE(drawnWhole());
  EXPECT_EQ(firstDifferentRow(other, whole), -1);
  SDL_FreeSurface(other);

  // A frame that does not start opaque over the whole target depends on what was there: it is
  // drawn whole every time, as without tracking.
  Frame open = frame;
  open.opaqueStart = false;
  scene.draw(r, tracked, open);
  EXPECT_TRUE(drawnWhole());
  scene.draw(r, tracked, open);
  EXPECT_TRUE(drawnWhole());
  SDL_Surface* twice = newTarget(kW, kH);
  scene.draw(reference, twice, frame);
  scene.draw(reference, twice, open);
  scene.draw(reference, twice, open);
  EXPECT_EQ(firstDifferentRow(tracked, twice), -1);
  SDL_FreeSurface(twice);

  // Most of the frame changed: drawn whole (cheaper than in pieces), and right.
  Frame moved = frame;
  for (Thing& t : moved.things) t.x += 2;
  scene.draw(r, tracked, frame);
  scene.draw(r, tracked, moved);
  EXPECT_TRUE(drawnWhole());
  scene.draw(reference, whole, moved);
  EXPECT_EQ(firstDifferentRow(tracked, whole), -1);

  // Tracking off: every frame whole.
  r.setDamageTracking(false);
  scene.draw(r, tracked, moved);
  EXPECT_TRUE(drawnWhole());
  SDL_FreeSurface(tracked);
  SDL_FreeSurface(whole);
}

}  // namespace
}  // namespace pk
